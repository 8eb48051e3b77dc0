#pragma once
// What the mesher switches of solvers/triangle.ini make of an area's own
// maximum triangle area: the switches persist between projects and runs, so
// the areas panel says under the area's value which bound the next mesh keeps.
#include <string>

namespace morvis {

struct MesherBoundNote {
  std::string text;
  bool overrides = false;  // the area's own value is not the bound kept
};

/// `own`: the area's maximum triangle area (0: none of its own); `unit`: the
/// project's length unit as the window shows it ("мм").
MesherBoundNote MesherBoundNoteFor(double own, const std::string& unit);

}  // namespace morvis
