#include "preprocessing/triangle/mesher_geometry.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

using Point = std::array<double, 2>;

std::string PointText(const Point& p) { return "(" + FloatToStr(p[0]) + "; " + FloatToStr(p[1]) + ")"; }

struct ClosestPair {
  double distance = INFINITY;
  Point a{}, b{};
};

// Closest pair of distinct points by a sweep in x: the points within the
// current best distance to the left of the sweep line are kept ordered by y,
// and only those within that distance in y are compared.
ClosestPair FindClosestPair(std::vector<Point> points) {
  std::sort(points.begin(), points.end());
  ClosestPair best;
  std::set<std::pair<double, double>> window;  // (y, x) of points in the strip
  size_t left = 0;
  for (const Point& p : points) {
    while (left < points.size() && p[0] - points[left][0] > best.distance) {
      window.erase({points[left][1], points[left][0]});
      ++left;
    }
    const double reach = best.distance;
    for (auto it = window.lower_bound({p[1] - reach, -INFINITY}); it != window.end() && it->first <= p[1] + reach;
         ++it) {
      const double d = std::hypot(p[0] - it->second, p[1] - it->first);
      if (d > 0 && d < best.distance) best = {d, {it->second, it->first}, p};
    }
    window.insert({p[1], p[0]});
  }
  return best;
}

}  // namespace

std::string CheckMesherGeometry(const std::vector<std::array<double, 2>>& points) {
  double low_x = INFINITY, high_x = -INFINITY, low_y = INFINITY, high_y = -INFINITY;
  for (const Point& p : points) {
    if (!(std::fabs(p[0]) <= kMesherMaxCoordinate && std::fabs(p[1]) <= kMesherMaxCoordinate))
      return FormatText("Точка %s лежит дальше %s от начала координат: триангулятор не может работать с такими "
                        "числами",
                        {PointText(p), FloatToStr(kMesherMaxCoordinate)});
    low_x = std::min(low_x, p[0]);
    high_x = std::max(high_x, p[0]);
    low_y = std::min(low_y, p[1]);
    high_y = std::max(high_y, p[1]);
  }
  if (points.size() < 2) return {};
  const double size = std::max(high_x - low_x, high_y - low_y);
  if (!(size <= kMesherMaxCoordinate))
    return FormatText("Размер модели %s больше %s: триангулятор не может работать с такими числами",
                      {FloatToStr(size), FloatToStr(kMesherMaxCoordinate)});
  const ClosestPair closest = FindClosestPair(points);
  if (!std::isfinite(closest.distance)) return {};  // all points coincide: nothing to mesh, the mesher says so
  if (closest.distance < kMesherMinSpacing || closest.distance < size * kMesherMinRelativeSpacing)
    return FormatText("Точки %s и %s отстоят друг от друга всего на %s при размере модели %s: триангулятор не "
                      "различает такие точки (наименьшее расстояние - %s размера модели и не меньше %s)",
                      {PointText(closest.a), PointText(closest.b), FloatToStr(closest.distance), FloatToStr(size),
                       FloatToStr(kMesherMinRelativeSpacing), FloatToStr(kMesherMinSpacing)});
  return {};
}

}  // namespace morvis
