// The view transform and the grid step table against values worked out by
// hand from their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kernel/lists/containers/vertex_list.h"
#include "ui/viewport/canvas/grid_steps.h"
#include "ui/viewport/canvas/pixel_round.h"
#include "ui/viewport/canvas/view_transform.h"

namespace morvis {
namespace {

ViewTransform Transform(long double sx, long double sy, long double ox, long double oy, int hx, int hy) {
  ViewTransform t;
  t.ScaleX = sx;
  t.ScaleY = sy;
  t.OriginX = ox;
  t.OriginY = oy;
  t.ShiftX = hx;
  t.ShiftY = hy;
  return t;
}

TEST(ViewTransform, PixelsAndWorldPointsMapBothWays) {
  const ViewTransform t = Transform(0.5L, 0.25L, 10, 20, 4, -6);
  EXPECT_DOUBLE_EQ(static_cast<double>(t.PixelToWorldX(6)), 15.0);   // (6 + 4)·0.5 + 10
  EXPECT_DOUBLE_EQ(static_cast<double>(t.PixelToWorldY(10)), 19.0);  // 20 - (10 - 6)·0.25
  EXPECT_EQ(t.WorldToPixelX(15), 6);                                 // (15 - 10)/0.5 - 4
  EXPECT_EQ(t.WorldToPixelY(19), 10);                                // (20 - 19)/0.25 + 6
  // World Y grows upwards: a higher point is a smaller row.
  EXPECT_LT(t.WorldToPixelY(21), t.WorldToPixelY(19));
}

TEST(ViewTransform, HalfPixelsRoundToTheEvenNeighbour) {
  const ViewTransform t = Transform(0.5L, 0.5L, 10, 0, 4, 0);
  EXPECT_EQ(t.WorldToPixelX(13.25L), 2);  // 6.5 - 4 = 2.5 -> 2
  EXPECT_EQ(t.WorldToPixelX(13.75L), 4);  // 3.5 -> 4
  EXPECT_EQ(t.WorldToPixelY(-1.25L), 2);  // 2.5 -> 2
}

// Pixel rounding: to the nearest integer, halves to the even neighbour, on
// both sides of zero and at both ends of the 32-bit range.
TEST(ViewTransform, PixelRoundingTakesTheNearestAndHalvesToEven) {
  constexpr long double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHigh = std::numeric_limits<std::int32_t>::max();
  const struct {
    long double value;
    std::int32_t pixel;
  } cases[] = {
      {0, 0},
      {0.4999999L, 0},
      {0.5L, 0},
      {0.5000001L, 1},
      {1.5L, 2},
      {2.5L, 2},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {-2.6L, -3},
      {7.49L, 7},
      {-7.51L, -8},
      {kHigh, 2147483647},
      {kHigh + 0.49L, 2147483647},
      {kLow, std::numeric_limits<std::int32_t>::min()},
      {kLow - 0.5L, std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundPixel(c.value), c.pixel) << static_cast<double>(c.value);
  for (long double outside :
       {kHigh + 0.5L, kLow - 0.51L, std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity()})
    EXPECT_THROW(RoundPixel(outside), std::range_error) << static_cast<double>(outside);
}

TEST(ViewTransform, UnusableScalesAndFarPointsGivePixelZero) {
  EXPECT_EQ(Transform(1e-12L, 1, 0, 0, 0, 0).WorldToPixelX(5), 0);
  EXPECT_EQ(Transform(1, 0, 0, 0, 0, 0).WorldToPixelY(5), 0);
  const ViewTransform t = Transform(1e-3L, 1e-3L, 0, 0, 0, 0);
  EXPECT_EQ(t.WorldToPixelX(1e9L), 0);  // 1e12 pixels does not fit 32 bits
  EXPECT_EQ(t.WorldToPixelY(-1e9L), 0);
}

TEST(ViewTransform, ZoomKeepsThePointAThirdOfTheWayInAndZoomOutUndoesIt) {
  const ViewTransform start = Transform(1, 1, 0, 0, 0, 0);
  const ViewTransform in = ZoomedIn(start, 600, 300);
  EXPECT_DOUBLE_EQ(static_cast<double>(in.ScaleX), 1 / 1.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(in.OriginX), 100 / 1.5);   // pixel Round(600/6) under the new scale
  EXPECT_DOUBLE_EQ(static_cast<double>(in.OriginY), -50 / 1.5);
  // The world point of pixel (2·100, 2·50) stays where it was.
  EXPECT_NEAR(static_cast<double>(in.PixelToWorldX(200)), 200.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(in.PixelToWorldY(100)), -100.0, 1e-12);

  const ViewTransform back = ZoomedOut(in, 600, 300);
  EXPECT_NEAR(static_cast<double>(back.ScaleX), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.ScaleY), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.OriginX), 0.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(back.OriginY), 0.0, 1e-12);
}

TEST(ViewTransform, ZoomAbsorbsTheScrollPositionIntoTheOrigin) {
  const ViewTransform in = ZoomedIn(Transform(2, 2, 5, 7, 30, -12), 300, 120);
  EXPECT_EQ(in.ShiftX, 0);
  EXPECT_EQ(in.ShiftY, 0);
  // Ox = (Round(50) + 30)·(2/1.5) + 5, Oy = 7 - (20 - 12)·(2/1.5).
  EXPECT_NEAR(static_cast<double>(in.OriginX), 80 * 2 / 1.5 + 5, 1e-12);
  EXPECT_NEAR(static_cast<double>(in.OriginY), 7 - 8 * 2 / 1.5, 1e-12);
}

TEST(ViewTransform, FitAllCentresTheModelWithRoomForConditionLabels) {
  Vertex_List vertices;
  vertices.AddVertex(0, 0, 0);  // the placeholder does not count
  vertices.AddVertex(-3, 1, 0);
  vertices.AddVertex(7, 6, 2);  // other heights count
  struct Case {
    int width, height;
    long double scale;  // world units per pixel
  };
  const Case cases[] = {
      {400, 300, 10.0L / (400 - 2 * 66.666666666666667L)},  // a narrow view: margins of a sixth
      {1200, 800, 10.0L / (1200 - 2 * 90)},                 // dx decides: 90 px beside the drawing
      {1200, 200, 5.0L / (200 - 2 * 30)},                   // dy decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const auto fitted = FittedTo(Transform(1, 1, 0, 0, 9, 9), vertices, c.width, c.height);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_NEAR(static_cast<double>(fitted->ScaleX), static_cast<double>(c.scale), 1e-12);
    EXPECT_EQ(fitted->ScaleY, fitted->ScaleX);
    EXPECT_EQ(fitted->ShiftX, 0);
    EXPECT_EQ(fitted->ShiftY, 0);
    // Centred: as much room left as right, above as below (within a pixel).
    const int left = fitted->WorldToPixelX(-3), right = c.width - fitted->WorldToPixelX(7);
    const int top = fitted->WorldToPixelY(6), bottom = c.height - fitted->WorldToPixelY(1);
    EXPECT_NEAR(left, right, 1);
    EXPECT_NEAR(top, bottom, 1);
    EXPECT_GE(std::min(left, right), std::min(90, c.width / 6) - 1);
    EXPECT_GE(std::min(top, bottom), std::min(30, c.height / 6) - 1);
  }
}

TEST(ViewTransform, FitAllLeavesTheViewWhenThereIsNothingToFit) {
  Vertex_List placeholder_only;
  placeholder_only.AddVertex(0, 0, 0);
  Vertex_List one_point;
  one_point.AddVertex(0, 0, 0);
  one_point.AddVertex(4, 4, 0);
  one_point.AddVertex(4, 4, 0);
  Vertex_List two_points;
  two_points.AddVertex(0, 0, 0);
  two_points.AddVertex(0, 0, 0);
  two_points.AddVertex(4, 4, 0);
  const ViewTransform t;
  EXPECT_FALSE(FittedTo(t, placeholder_only, 400, 300));
  EXPECT_FALSE(FittedTo(t, one_point, 400, 300));
  EXPECT_FALSE(FittedTo(t, two_points, 0, 300));  // a view without area has no finite scale
  EXPECT_TRUE(FittedTo(t, two_points, 400, 300));
}

TEST(ViewTransform, CentreOriginPutsWorldZeroInTheMiddle) {
  const ViewTransform c = CentredOrigin(Transform(2, 2, 5, 5, 1, 1), 801, 600);
  EXPECT_EQ(c.ShiftX, -400);
  EXPECT_EQ(c.ShiftY, -300);
  EXPECT_EQ(c.OriginX, 0);
  EXPECT_EQ(c.WorldToPixelX(0), 400);
  EXPECT_EQ(c.WorldToPixelY(0), 300);
}

struct GridCase {
  long double scale;
  int exponent;        // minor step 10^exponent
  int minor_pixels;
  int major_pixels;
};

TEST(GridSteps, StepTableForSeveralScales) {
  const GridCase cases[] = {
      {0.5L, 1, 20, 200},     // Round(1/0.5) = 2 <= 3: step 10
      {0.001L, -2, 10, 100},  // the second loop applies twice: step 0.01
      {1.0L, 1, 10, 100},
      {0.0275L, -1, 4, 36},   // 364 > 300 once
      {3.0L, 1, 3, 33},       // step 100 would be 333 px: back to 10, minor cells too small to draw
      {0.1L, 0, 10, 100},
      {250.0L, 3, 4, 40},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.scale));
    const GridSteps steps = ComputeGridSteps(c.scale);
    EXPECT_EQ(steps.Exponent, c.exponent);
    EXPECT_EQ(steps.MinorPixels, c.minor_pixels);
    EXPECT_EQ(steps.MajorPixels, c.major_pixels);
  }
}

TEST(GridSteps, ScalesWithoutAStepTableAreRangeErrors) {
  for (long double bad : {0.0L, -1.0L, std::numeric_limits<long double>::infinity(),
                          std::numeric_limits<long double>::quiet_NaN(), 1e-30L})
    EXPECT_THROW(ComputeGridSteps(bad), std::range_error) << static_cast<double>(bad);
}

}  // namespace
}  // namespace morvis
