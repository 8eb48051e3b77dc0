#pragma once
// A corner of a screen triangle carrying a result value, and the rules that
// give the value of a pixel between two such points (an edge, or the two ends
// of one pixel row of a triangle). Each rule returns
// A.Value + (B.Value - A.Value)·r for its own fraction r:
//   0 "SQRT"     r = sqrt(q / D)
//   1 "Linear"   r = q / D
//   2 "Bilinear" r = q² / D²
//   3 "Cubic"    r = q³ / D³
//   4 "Newton"   r = signed fraction along the one axis A and B differ in
// with D the extent of A-B along the longer axis and q the pixel's distance
// from A along it (the square and cube rules take x unless A and B share it).
#include <cstdint>

namespace morvis {

struct TShadePoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  long double Value = 0;
};

enum class InterpolationRule : std::uint8_t { Sqrt = 0, Linear = 1, Square = 2, Cube = 3, Newton = 4 };

long double InterpSqrt(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y);
/// Ties between the axes stay on x; an extent below the geometric tolerance gives A's value.
long double InterpLinear(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y);
long double InterpSquare(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y);
long double InterpCube(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y);
long double InterpNewton(const TShadePoint& a, const TShadePoint& b, std::int32_t x, std::int32_t y);

/// The rule of `ViewOptions.InterpolationRule`; a number outside 0..4 is the linear rule.
long double InterpolateAlongSpan(std::uint8_t rule, const TShadePoint& a, const TShadePoint& b, std::int32_t x,
                                 std::int32_t y);

}  // namespace morvis
