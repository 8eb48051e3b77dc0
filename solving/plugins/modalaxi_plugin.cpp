// Solver plug-in of the natural-frequency task (task kind 3), solved by the
// console program modalaxi. Its options are the eigenvalue solver's
// parameters; TaskType and Scheme here are those of "\data19.ini".
#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

namespace morvis::plugin {

const PluginIdentity& ThisPlugin() {
  static const PluginIdentity identity{true, false, 3, 2, 8, 0,
                                       "Собственные частоты и формы колебаний пьезоэлектрического тела (modalaxi)"};
  return identity;
}

const std::vector<OptionRef>& ThisPluginOptions() {
  static const std::vector<OptionRef> options{
      {kData19SubKey, "TaskType"},   {kData19SubKey, "EquNum"},   {kData19SubKey, "MaxEigenNum"},
      {kData19SubKey, "MaxIterNum"}, {kData19SubKey, "Nev"},      {kData19SubKey, "Shear"},
      {kData19SubKey, "EigenNum"},   {kData19SubKey, "NeedVector"}, {kData19SubKey, "Scheme"},
      {kData19SubKey, "w1"},         {kData19SubKey, "w2"}};
  return options;
}

}  // namespace morvis::plugin
