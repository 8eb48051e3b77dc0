#pragma once
// The kernel's point and vector: three extended reals. Two-dimensional
// routines use x and y and keep z.
#include <optional>

namespace morvis {

struct Point3 {
  long double x = 0;
  long double y = 0;
  long double z = 0;
  friend bool operator==(const Point3&, const Point3&) = default;
};

inline Point3 MakePoint3(long double x, long double y, long double z) { return {x, y, z}; }

/// Intersection of line AB with line CD in the x-y plane, z taken from A.
/// Comparisons are exact. Parallel or coinciding lines, and a degenerate line
/// (two equal points), have no single intersection: the result is empty and
/// the caller decides.
std::optional<Point3> IntersectLines2D(const Point3& a, const Point3& b, const Point3& c, const Point3& d);

}  // namespace morvis
