// Solver plug-in of the axisymmetric static and single-frequency task (task
// kind 2), solved by the console program piezoaxi.
#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{
      true, false, 2, 2, 8, 0,
      "Пьезоэлектрическое тело, осесимметричная задача: статика и колебания на одной частоте (piezoaxi)"};
  return identity;
}

const std::vector<OptionRef>& ThisPluginOptions() {
  static const std::vector<OptionRef> options{
      {kData1SubKey, "TaskType"}, {kData1SubKey, "Scheme"}, {kData1SubKey, "Omega"}};
  return options;
}

}  // namespace morvis::plugin
