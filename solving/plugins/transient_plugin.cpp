// Solver plug-in of the time-response task with an acoustic medium (task
// kind 5: one ".tm" step file per output step), solved by the console
// programs tranplane and tranaxi. Gamma and BetaNew steer their Newmark scheme.
#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{
      true, false, 5, 2, 8, 0,
      "Нестационарная задача для пьезоэлектрического тела в акустической среде по интервалам времени (tranplane, tranaxi)"};
  return identity;
}

const std::vector<OptionRef>& ThisPluginOptions() {
  static const std::vector<OptionRef> options{{kData1SubKey, "TaskType"}, {kData1SubKey, "Scheme"},
                                              {kData1SubKey, "Omega"},    {kData17SubKey, "BetaPhi"},
                                              {kData18SubKey, "Gamma"},   {kData18SubKey, "BetaNew"}};
  return options;
}

}  // namespace morvis::plugin
