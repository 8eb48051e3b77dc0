#include "ui/viewport/shading/result_units.h"

#include <string_view>

#include "kernel/document/project/model_units.h"
#include "kernel/global/result_names.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

struct UnitOfNames {
  const char* unit;
  std::initializer_list<std::string_view> names;  // result names in lower case
};

// Names as kResultNames spells them, compared in lower case. e1..e3, ee, ei
// are principal strains and their intensities; ex, ey, er, ez the electric
// field; s.. strains, t.. stresses; d.. the electric induction.
const UnitOfNames kUnits[] = {
    {"В", {"phi", "imphi"}},
    {"м²/с", {"psi", "impsi"}},
    {"Па", {"p", "t1", "t2", "t3", "te", "ti", "txx", "txy", "tyy", "trr", "too", "tzz", "trz"}},
    {"Кл/м²", {"dx", "dy", "dr", "dz"}},
    {"В/м", {"ex", "ey", "er", "ez"}},
    {"Дж/м³", {"ehelast", "ehelech", "ehmix", "emelast", "emelech", "emix", "emmix"}},
    {"м/с", {"vr", "vz"}},
};

}  // namespace

std::string ResultUnit(int slot, const std::string& length_unit) {
  if (slot < 0 || slot >= kResultCount) return {};
  if (IsLengthResult(slot)) return length_unit;
  const std::string name = AsciiLower(kResultNames[static_cast<size_t>(slot)]);
  for (const UnitOfNames& entry : kUnits)
    for (std::string_view known : entry.names)
      if (name == known) return entry.unit;
  return {};
}

std::string ResultCaption(int slot, const std::string& length_unit, bool mode_shape) {
  if (slot < 0 || slot >= kResultCount) return {};
  const std::string unit = ResultUnit(slot, length_unit);
  const std::string name = kResultNames[static_cast<size_t>(slot)];
  if (mode_shape) return name + " — форма моды (отн. ед.)";
  return unit.empty() ? name : name + ", " + unit;
}

}  // namespace morvis
