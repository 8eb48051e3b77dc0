/*
 * Boils the switch tokens down to two flags and a number, then keeps the smaller of the overall
 * maximum and the area's own.
 */
#include "preprocessing/triangle/area_bound.h"

#include <algorithm>

namespace morvis {

AreaTriangleBound AreaBoundOf(bool area_switch, bool own_bounds, double overall, double own) {
  using Source = AreaTriangleBound::Source;
  if (!area_switch) return {};
  const bool has_own = own_bounds && own > 0;  // read from the .pol file only with a bare a
  if (overall <= 0) return has_own ? AreaTriangleBound{Source::kOwn, own} : AreaTriangleBound{};
  // With overall 0.5 and own 0.2 this test fails and kOwn 0.2 is returned; equal values also end
  // there.
  if (!has_own || overall < own) return {Source::kOverall, overall};
  return {Source::kOwn, own};
}

AreaTriangleBound AreaBoundOf(const SwitchLineCheck& line, double own) {
  const auto a = [&](bool bare) {
    return std::any_of(line.tokens.begin(), line.tokens.end(),
                       [&](const SwitchToken& t) { return t.letter == 'a' && (!bare || t.number.empty()); });
  };
  return AreaBoundOf(a(false), a(true), line.max_area.value_or(0), own);
}

}  // namespace morvis
