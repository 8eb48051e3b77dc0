#include "kernel/global/point3.h"

namespace morvis {

std::optional<Point3> IntersectLines2D(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  // Both lines as y = k·x + ..., when neither is vertical.
  if (a.x != b.x && c.x != d.x) {
    const long double k1 = (a.y - b.y) / (a.x - b.x);
    const long double k2 = (c.y - d.y) / (c.x - d.x);
    if (k1 == k2) return std::nullopt;
    const long double x = (k1 * b.x - k2 * d.x - b.y + d.y) / (k1 - k2);
    return Point3{x, k1 * (x - b.x) + b.y, a.z};
  }
  // Both lines as x = m·y + ..., when neither is horizontal.
  if (a.y != b.y && c.y != d.y) {
    const long double m1 = (a.x - b.x) / (a.y - b.y);
    const long double m2 = (c.x - d.x) / (c.y - d.y);
    if (m1 == m2) return std::nullopt;
    const long double y = (m1 * b.y - m2 * d.y - b.x + d.x) / (m1 - m2);
    return Point3{m1 * (y - b.y) + b.x, y, a.z};
  }
  const bool ab_point = a.x == b.x && a.y == b.y;
  const bool cd_point = c.x == d.x && c.y == d.y;
  if (ab_point || cd_point) return std::nullopt;
  if (a.y == b.y && c.x == d.x) return Point3{c.x, a.y, a.z};  // AB horizontal, CD vertical
  if (a.x == b.x && c.y == d.y) return Point3{a.x, c.y, a.z};  // AB vertical, CD horizontal
  return std::nullopt;
}

}  // namespace morvis
