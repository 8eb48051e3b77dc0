#include "preprocessing/triangle/area_bound.h"

#include <algorithm>

namespace morvis {

AreaTriangleBound AreaBoundOf(const SwitchLineCheck& line, double own) {
  using Source = AreaTriangleBound::Source;
  const bool area_switch =
      std::any_of(line.tokens.begin(), line.tokens.end(), [](const SwitchToken& t) { return t.letter == 'a'; });
  if (!area_switch) return {};
  const bool has_own = own > 0;
  if (!line.max_area) return has_own ? AreaTriangleBound{Source::kOwn, own} : AreaTriangleBound{};
  if (!has_own || *line.max_area < own) return {Source::kOverall, *line.max_area};
  return {Source::kOwn, own};
}

}  // namespace morvis
