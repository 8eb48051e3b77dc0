/*
 * Decides whether a pixel position hits a line or a Bézier curve, and supplies the distance,
 * rectangle and curve-point helpers for it. A curve is cut into straight chords, and each chord
 * goes through the same line test, which combines a rounded distance with a bounding box. Results
 * are whole pixels, so tolerances are too.
 */
#include "kernel/lists/geometry/picking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kernel/lists/geometry/rounding.h"

namespace morvis {
namespace {

// s^k as exp(k·ln s), 0 for s <= 0.
long double Power(long double s, int k) { return s <= 0 ? 0 : std::exp(k * std::log(s)); }

// The narrowing is unchecked, so the value must fit in 32 bits.
std::int32_t Round32(long double value) { return static_cast<std::int32_t>(RoundHalfEven(value)); }

}  // namespace

std::int32_t PixelDistance(const PixelPoint& p, const PixelPoint& q) {
  // Converting before subtracting keeps distant coordinates from overflowing 32-bit arithmetic.
  const long double dx = static_cast<long double>(p.X) - q.X;
  const long double dy = static_cast<long double>(p.Y) - q.Y;
  return Round32(std::sqrt(dx * dx + dy * dy));
}

std::int32_t PointLineDistance(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b) {
  if (a.Y == b.Y) return std::abs(p.Y - a.Y);
  if (a.X == b.X) return std::abs(p.X - a.X);
  // The cast forces a real quotient; integer division would lose the fraction. For A = (0, 0), B =
  // (30, 40) and P = (30, 0), x is 0, y is 40 and l is 50, giving 30 · 40 / 50 = 24.
  const std::int32_t x = Round32(static_cast<long double>(p.Y - a.Y) / (b.Y - a.Y) * (b.X - a.X) + a.X);
  const std::int32_t y = Round32((b.Y - a.Y) * (static_cast<long double>(p.X - a.X) / (b.X - a.X)) + a.Y);
  const std::int32_t l = PixelDistance({p.X, y}, {x, p.Y});
  if (l == 0) return 0;
  return Round32(static_cast<long double>(std::abs(p.X - x)) * std::abs(p.Y - y) / l);
}

bool PointInRect(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom) {
  // Edges are included. Bounds given in reverse order match nothing, so callers must sort them
  // first.
  return left <= x && x <= right && top <= y && y <= bottom;
}

bool PointInRectExt(long double x, long double y, long double left, long double top, long double right,
                    long double bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

std::vector<PixelPoint> BezierPoints(const PixelPoint& p0, const PixelPoint& p3, const PixelPoint& c1,
                                     const PixelPoint& c2, int n) {
  std::vector<PixelPoint> points;
  if (n <= 0) return points;
  points.reserve(static_cast<size_t>(n) + 1);
  // n chords need n + 1 points. At t = 0 and t = 1 one weight is 1 and the others 0, so the curve
  // starts at p0 and ends at p3. At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8.
  for (int i = 0; i <= n; ++i) {
    const long double t = static_cast<long double>(i) / n;
    const long double b0 = Power(1 - t, 3);
    const long double b1 = 3 * t * Power(1 - t, 2);
    const long double b2 = 3 * Power(t, 2) * (1 - t);
    const long double b3 = Power(t, 3);
    points.push_back({Round32(b0 * p0.X + b1 * c1.X + b2 * c2.X + b3 * p3.X),
                      Round32(b0 * p0.Y + b1 * c1.Y + b2 * c2.Y + b3 * p3.Y)});
  }
  return points;
}

bool IsPointNearLine(std::int32_t x, std::int32_t y, std::int32_t tolerance, const PixelPoint& a,
                     const PixelPoint& b) {
  const std::int32_t d = PointLineDistance({x, y}, b, a);
  std::int32_t x1 = a.X, x2 = b.X, y1 = a.Y, y2 = b.Y;
  if (x1 == x2) {  // a vertical segment has a box of zero width
    x1 -= tolerance;
    x2 += tolerance;
  }
  if (y1 == y2) {
    y1 -= tolerance;
    y2 += tolerance;
  }
  // Sorting follows the widening, because PointInRect needs ordered bounds.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return d <= tolerance && PointInRect(x, y, x1, y1, x2, y2);
}

bool IsPointNearBezier(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b, const PixelPoint& c1,
                       const PixelPoint& c2, int steps, std::int32_t tolerance) {
  if (steps < 1) return IsPointNearLine(p.X, p.Y, tolerance, a, b);
  // steps counts the points between the ends, so steps = 1 tests two chords; below 1 the curve is
  // treated as the straight line from a to b.
  const std::vector<PixelPoint> points = BezierPoints(a, b, c1, c2, steps + 1);
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (IsPointNearLine(p.X, p.Y, tolerance, points[i], points[i + 1])) return true;
  return false;
}

}  // namespace morvis
