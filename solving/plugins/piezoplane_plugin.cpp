// Solver plug-in of the plane static and single-frequency task (task kind 1),
// solved by the console program piezoplane.
#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{
      true, false, 1, 2, 8, 0,
      "Пьезоэлектрическое тело, плоская задача: статика и колебания на одной частоте (piezoplane)"};
  return identity;
}

const std::vector<OptionRef>& ThisPluginOptions() {
  static const std::vector<OptionRef> options{
      {kData1SubKey, "TaskType"}, {kData1SubKey, "Scheme"}, {kData1SubKey, "Omega"}};
  return options;
}

}  // namespace morvis::plugin
