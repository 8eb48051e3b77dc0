// The solver plug-ins differ only in their identity and the solver parameters
// they offer: one table of them, and each module built from this file with
// MORVIS_TASK_KIND naming its row.
//   kind 1, 2: static and single-frequency (piezoplane, piezoaxi);
//   kind 3: natural frequencies (modalaxi), whose TaskType and Scheme are
//           those of "\data19.ini";
//   kind 4: frequency response in an acoustic medium, one ".eg" step file per
//           output frequency (acouplane, acouaxi);
//   kind 5: time response in an acoustic medium, one ".tm" step file per
//           output step (tranplane, tranaxi); Gamma and BetaNew steer their
//           Newmark scheme.
#include "solving/config/solver_parameter_table.h"
#include "solving/plugins/kit/plugin_kit.h"

#ifndef MORVIS_TASK_KIND
#error "a solver plug-in is built with MORVIS_TASK_KIND"
#endif

namespace morvis::plugin {
namespace {

struct SolverPlugin {
  PluginIdentity identity;
  const std::vector<OptionRef>* options;
};

const std::vector<OptionRef> kSingleFrequencyOptions{
    {kData1SubKey, "TaskType"}, {kData1SubKey, "Scheme"}, {kData1SubKey, "Omega"}};

const std::vector<OptionRef> kModalOptions{
    {kData19SubKey, "TaskType"},   {kData19SubKey, "EquNum"},   {kData19SubKey, "MaxEigenNum"},
    {kData19SubKey, "MaxIterNum"}, {kData19SubKey, "Nev"},      {kData19SubKey, "Shear"},
    {kData19SubKey, "EigenNum"},   {kData19SubKey, "NeedVector"}, {kData19SubKey, "Scheme"},
    {kData19SubKey, "w1"},         {kData19SubKey, "w2"}};

const std::vector<OptionRef> kAcousticMediumOptions{{kData1SubKey, "TaskType"}, {kData1SubKey, "Scheme"},
                                                    {kData1SubKey, "Omega"},    {kData17SubKey, "BetaPhi"},
                                                    {kData18SubKey, "Gamma"},   {kData18SubKey, "BetaNew"}};

const SolverPlugin kSolverPlugins[] = {
    {{true, false, 1, 2, 8, 0,
      "Пьезоэлектрическое тело, плоская задача: статика и колебания на одной частоте (piezoplane)"},
     &kSingleFrequencyOptions},
    {{true, false, 2, 2, 8, 0,
      "Пьезоэлектрическое тело, осесимметричная задача: статика и колебания на одной частоте (piezoaxi)"},
     &kSingleFrequencyOptions},
    {{true, false, 3, 2, 8, 0, "Собственные частоты и формы колебаний пьезоэлектрического тела (modalaxi)"},
     &kModalOptions},
    {{true, false, 4, 2, 8, 0,
      "Установившиеся колебания пьезоэлектрического тела в акустической среде по интервалам частот (acouplane, "
      "acouaxi)"},
     &kAcousticMediumOptions},
    {{true, false, 5, 2, 8, 0,
      "Нестационарная задача для пьезоэлектрического тела в акустической среде по интервалам времени (tranplane, "
      "tranaxi)"},
     &kAcousticMediumOptions},
};

constexpr int kRow = MORVIS_TASK_KIND - 1;
static_assert(kRow >= 0 && kRow < static_cast<int>(std::size(kSolverPlugins)), "no such solver plug-in");

}  // namespace

const PluginIdentity& ThisPlugin() { return kSolverPlugins[kRow].identity; }

const std::vector<OptionRef>& ThisPluginOptions() { return *kSolverPlugins[kRow].options; }

}  // namespace morvis::plugin
