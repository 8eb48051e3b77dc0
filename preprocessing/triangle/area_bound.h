#pragma once
// The bound on the triangles of one area that a mesh made with a switch line
// keeps: the mesher is given the line's overall maximum (switch a with its
// number) and each area's own maximum (the .pol file's areas, read only
// while switch a is on) and keeps both, so the smaller one holds.
#include "preprocessing/triangle/switch_line.h"

namespace morvis {

struct AreaTriangleBound {
  enum class Source {
    kNone,     // switch a off: no area is bounded, its own maximum unused
    kOwn,      // the area's own maximum
    kOverall,  // the line's overall maximum, smaller than the area's own or in place of none
  };
  Source source = Source::kNone;
  double area = 0;  // the bound kept; 0 with kNone
};

/// `own` is the area's maximum triangle area (0 or less: none of its own);
/// `line` a line that passed CheckSwitchLine.
AreaTriangleBound AreaBoundOf(const SwitchLineCheck& line, double own);

/// The same rule from the switches as the mesher is given them: `area_switch`
/// any a, `own_bounds` a bare a (the areas' own maxima read), `overall` the
/// number of a (0: none).
AreaTriangleBound AreaBoundOf(bool area_switch, bool own_bounds, double overall, double own);

}  // namespace morvis
