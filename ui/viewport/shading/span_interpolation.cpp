/*
 * Gives the value at a pixel between two valued points under a rule chosen by number.
 * InterpolateAlongSpan picks the rule, which turns the pixel's position into a fraction of the way
 * from a to b and blends the two values by it, or returns a's value where it finds no usable
 * extent. Nothing is kept between calls.
 */
#include "ui/viewport/shading/span_interpolation.h"

#include <cmath>

#include "kernel/lists/geometry/tolerance.h"

namespace morvis {
namespace {

// Distances as reals: pixel differences may exceed 32 bits.
long double Extent(std::int32_t from, std::int32_t to) {
  return std::fabs(static_cast<long double>(to) - static_cast<long double>(from));
}

long double Blend(const TShadePoint& a, const TShadePoint& b, long double r) { return a.Value + (b.Value - a.Value) * r; }

// The x axis unless A and B share their x (the square and cube rules).
long double PowerRule(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y, int power) {
  // The x axis is used even when y is much longer: between (0, 0) and (1, 100) every pixel with x
  // = 0 gets a's value.
  long double d = Extent(a.X, b.X);
  long double q = Extent(a.X, x);
  if (d == 0) {
    d = Extent(a.Y, b.Y);
    q = Extent(a.Y, y);
  }
  if (d == 0) return a.Value;
  return Blend(a, b, std::pow(q / d, static_cast<long double>(power)));
}

}  // namespace

// From value 0 at (0, 0) to value 8 at (16, 4), the pixel at x = 4 has r = sqrt(4 / 16) = 0.5 and
// gets 4.
long double InterpSqrt(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y) {
  long double d = Extent(a.X, b.X);
  long double q = Extent(a.X, x);
  if (Extent(a.Y, b.Y) > d) {
    d = Extent(a.Y, b.Y);
    q = Extent(a.Y, y);
  }
  if (d == 0) return a.Value;
  return Blend(a, b, std::sqrt(q / d));
}

long double InterpLinear(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y) {
  long double d = Extent(a.X, b.X);
  long double q = Extent(a.X, x);
  if (Extent(a.Y, b.Y) > d) {  // strictly longer: ties stay on x
    d = Extent(a.Y, b.Y);
    q = Extent(a.Y, y);
  }
  if (std::fabs(d) < GeometryTolerance()) return a.Value;
  return Blend(a, b, q / d);
}

long double InterpSquare(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y) {
  return PowerRule(a, b, x, y, 2);
}

long double InterpCube(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y) {
  return PowerRule(a, b, x, y, 3);
}

// The fraction keeps its sign, so a pixel before a extrapolates: with a.X = 0, b.X = 10 and x =
// -5, r is -0.5, where the distance-based linear rule gives +0.5. Points that differ in both axes,
// or in neither, give a's value.
long double InterpNewton(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y) {
  const long double ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
  if (a.X == b.X && a.Y != b.Y) return Blend(a, b, (static_cast<long double>(y) - ay) / (by - ay));
  if (a.Y == b.Y && a.X != b.X) return Blend(a, b, (static_cast<long double>(x) - ax) / (bx - ax));
  return a.Value;
}

long double InterpolateAlongSpan(std::uint8_t rule, const TShadePoint& a, const TShadePoint& b, std::int32_t x,
                                 std::int32_t y) {
  switch (static_cast<InterpolationRule>(rule)) {
    case InterpolationRule::Sqrt: return InterpSqrt(a, b, x, y);
    case InterpolationRule::Square: return InterpSquare(a, b, x, y);
    case InterpolationRule::Cube: return InterpCube(a, b, x, y);
    case InterpolationRule::Newton: return InterpNewton(a, b, x, y);
    case InterpolationRule::Linear:
    default: return InterpLinear(a, b, x, y);
  }
}

}  // namespace morvis
