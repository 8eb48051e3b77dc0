#pragma once
// PlanBox: an axis-parallel box in the plan (x, y), the region a drawing
// operation looks at.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/global/point3.h"

namespace morvis {

struct PlanBox {
  long double x0 = std::numeric_limits<long double>::infinity();
  long double y0 = std::numeric_limits<long double>::infinity();
  long double x1 = -std::numeric_limits<long double>::infinity();
  long double y1 = -std::numeric_limits<long double>::infinity();

  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
  /// Grows the box to hold p (a point with a coordinate that is not finite is left out).
  void Add(const Point3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  /// The box of segment ab.
  static PlanBox Of(const Point3& a, const Point3& b) {
    PlanBox box;
    box.Add(a);
    box.Add(b);
    return box;
  }
  /// The boxes overlap once this one is widened by `pad` on every side.
  bool Meets(const PlanBox& other, long double pad) const {
    return !Empty() && !other.Empty() && other.x0 <= x1 + pad && x0 - pad <= other.x1 && other.y0 <= y1 + pad &&
           y0 - pad <= other.y1;
  }
  bool Holds(const Point3& p, long double pad) const { return Meets(Of(p, p), pad); }
};

}  // namespace morvis
