#pragma once
// Picking on pixel points for the view ports: distances, rectangles, Bezier
// sampling and the "is the cursor near this line or curve" tests.
#include <cstdint>
#include <vector>

namespace morvis {

struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

/// Nearest integer to the Euclidean distance.
std::int32_t PixelDistance(const PixelPoint& p, const PixelPoint& q);
/// Distance of P from the line through A and B, built on integers like
/// PointLineDistanceExt: |P.y − A.y| for a horizontal line, |P.x − A.x| for a
/// vertical one.
std::int32_t PointLineDistance(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b);
/// left <= x <= right and top <= y <= bottom.
bool PointInRect(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom);
bool PointInRectExt(long double x, long double y, long double left, long double top, long double right,
                    long double bottom);
/// n + 1 points of the cubic Bezier curve from P0 to P3 with the inner control
/// points C1 and C2, at t = i/n, each coordinate rounded; none for n <= 0.
std::vector<PixelPoint> BezierPoints(const PixelPoint& p0, const PixelPoint& p3, const PixelPoint& c1,
                                     const PixelPoint& c2, int n);
/// (x, y) within `tolerance` pixels of the line through A and B and inside
/// the segment's box (widened by the tolerance when vertical or horizontal).
bool IsPointNearLine(std::int32_t x, std::int32_t y, std::int32_t tolerance, const PixelPoint& a,
                     const PixelPoint& b);
/// P near the Bezier curve from A to B sampled in steps + 1 pieces; steps < 1
/// is the straight test between A and B.
bool IsPointNearBezier(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b, const PixelPoint& c1,
                       const PixelPoint& c2, int steps, std::int32_t tolerance);

}  // namespace morvis
