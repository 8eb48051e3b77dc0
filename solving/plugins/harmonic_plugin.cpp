// Solver plug-in of the frequency-response task with an acoustic medium (task
// kind 4: one ".eg" step file per output frequency), solved by the console
// programs acouplane and acouaxi.
#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{
      true, false, 4, 2, 8, 0,
      "Установившиеся колебания пьезоэлектрического тела в акустической среде по интервалам частот (acouplane, acouaxi)"};
  return identity;
}

const std::vector<OptionRef>& ThisPluginOptions() {
  static const std::vector<OptionRef> options{{kData1SubKey, "TaskType"}, {kData1SubKey, "Scheme"},
                                              {kData1SubKey, "Omega"},    {kData17SubKey, "BetaPhi"},
                                              {kData18SubKey, "Gamma"},   {kData18SubKey, "BetaNew"}};
  return options;
}

}  // namespace morvis::plugin
