// Picking on pixels: distances, Bezier sampling and the near-line tests.
#include <gtest/gtest.h>

#include "kernel/lists/geometry/picking.h"
#include "kernel/lists/geometry/rounding.h"

namespace morvis {
namespace {

// Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2; other values go to
// the nearest integer.
TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  const std::pair<long double, long double> cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0},
                                                       {-1.5L, -2}, {2.4L, 2}, {2.6L, 3}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << static_cast<double>(value);
}

TEST(PickingTest, DistancesOnPixels) {
  EXPECT_EQ(PixelDistance({0, 0}, {3, 4}), 5);
  // Distances are rounded to whole pixels, so sqrt(2) = 1.41 becomes 1.
  EXPECT_EQ(PixelDistance({0, 0}, {1, 1}), 1);
  EXPECT_EQ(PointLineDistance({5, 7}, {0, 2}, {10, 2}), 5);   // horizontal
  EXPECT_EQ(PointLineDistance({5, 7}, {1, 0}, {1, 10}), 4);   // vertical
  EXPECT_EQ(PointLineDistance({0, 10}, {0, 0}, {10, 10}), 7); // 10/sqrt(2) = 7.07
  EXPECT_EQ(PointLineDistance({3, 3}, {0, 0}, {10, 10}), 0);  // on the line
  // The rectangle's borders count as inside: (1, 1) and (3, 3) are corners of it.
  EXPECT_TRUE(PointInRect(1, 1, 1, 1, 3, 3));
  EXPECT_FALSE(PointInRect(4, 1, 1, 1, 3, 3));
  EXPECT_TRUE(PointInRectExt(3, 3, 1, 1, 3, 3));
}

TEST(PickingTest, BezierPointsFollowTheBernsteinForm) {
  EXPECT_TRUE(BezierPoints({0, 0}, {30, 0}, {10, 30}, {20, 30}, 0).empty());
  // The two ends come first, then the two control points. Two steps yield three points because
  // both ends are included, while zero steps yield none.
  const auto points = BezierPoints({0, 0}, {30, 0}, {10, 20}, {20, 20}, 2);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], (PixelPoint{0, 0}));
  EXPECT_EQ(points[1], (PixelPoint{15, 15}));  // t = 1/2: 0.375·20 + 0.375·20
  EXPECT_EQ(points[2], (PixelPoint{30, 0}));
  // Control points on the chord give a straight line.
  for (const PixelPoint& p : BezierPoints({0, 0}, {30, 30}, {10, 10}, {20, 20}, 6)) EXPECT_EQ(p.X, p.Y);
}

TEST(PickingTest, NearLineUsesTheDistanceAndTheWidenedBox) {
  struct Case {
    int x, y;
    bool near;
  };
  // The limit is inclusive, as (7, 10) is exactly 3 away. (10, 52) is only 2 past the end but is
  // refused, so the tolerance does not stretch the line lengthways.
  const Case cases[] = {{12, 30, true}, {14, 30, false}, {10, 52, false}, {7, 10, true}, {10, 50, true}};
  for (const Case& c : cases)
    EXPECT_EQ(IsPointNearLine(c.x, c.y, 3, {10, 10}, {10, 50}), c.near) << c.x << "," << c.y;
  EXPECT_TRUE(IsPointNearLine(20, 21, 2, {0, 0}, {40, 40}));
  EXPECT_FALSE(IsPointNearLine(50, 50, 2, {0, 0}, {40, 40}));
}

TEST(PickingTest, NearBezier) {
  const PixelPoint a{0, 0}, b{60, 0}, c1{20, 60}, c2{40, 60};
  // steps 0: the straight test between the ends.
  EXPECT_TRUE(IsPointNearBezier({30, 1}, a, b, c1, c2, 0, 2));
  // The point is 1 pixel from the chord but far from the curve, so sampling the curve reverses the
  // answer.
  EXPECT_FALSE(IsPointNearBezier({30, 1}, a, b, c1, c2, 8, 2));
  EXPECT_TRUE(IsPointNearBezier({30, 45}, a, b, c1, c2, 8, 2));  // the apex is at y = 45
  // Between chord and curve, 15 below the apex: only the curve itself counts, not the area beneath
  // it.
  EXPECT_FALSE(IsPointNearBezier({30, 30}, a, b, c1, c2, 8, 2));
}

}  // namespace
}  // namespace morvis
