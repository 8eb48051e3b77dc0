// Vector, matrix and 2-D line helpers against hand-worked answers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/geometry/vector3.h"

namespace morvis {
namespace {

// Slack for the angle bound below, so that an angle of pi that is rounded up slightly still
// passes.
constexpr long double kEps = 1e-15L;

// Compares component by component in double, because EXPECT_NEAR takes doubles; the label tells
// which row of a case table failed.
void ExpectNear(const Point3& a, const Point3& b, const char* what) {
  EXPECT_NEAR(static_cast<double>(a.x), static_cast<double>(b.x), 1e-12) << what;
  EXPECT_NEAR(static_cast<double>(a.y), static_cast<double>(b.y), 1e-12) << what;
  EXPECT_NEAR(static_cast<double>(a.z), static_cast<double>(b.z), 1e-12) << what;
}

// The integer inputs keep the results exact, hence EXPECT_EQ. By hand, the dot product is 4 + 10 +
// 18 = 32 and the cross product is (2·6 - 3·5, 3·4 - 1·6, 1·5 - 2·4) = (-3, 6, -3).
TEST(VectorTest, ArithmeticAndNormals) {
  const Point3 a{1, 2, 3}, b{4, 5, 6};
  EXPECT_EQ(ExtVectorAdd(a, b), (Point3{5, 7, 9}));
  EXPECT_EQ(ExtVectorSub(b, a), (Point3{3, 3, 3}));
  EXPECT_EQ(ExtVectorDot(a, b), 32);
  EXPECT_EQ(ExtVectorCross(a, b), (Point3{-3, 6, -3}));
  EXPECT_EQ(ExtVectorSquaredLength(a), 14);
  EXPECT_EQ(ExtPointDistance({0, 0, 0}, {3, 4, 12}), 13);
  // The sides (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), which must come back
  // scaled to unit length.
  EXPECT_EQ(TriangleNormal({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), (Point3{0, 0, 1}));
  Point3 zero{};
  // A zero vector has no direction, and three collinear corners give a zero cross product, so both
  // must throw instead of dividing by zero.
  EXPECT_THROW(ExtVectorNormalize(zero), GeometryError);
  EXPECT_THROW(TriangleNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), GeometryError);
}

TEST(MatrixTest, InverseTimesMatrixGivesTheIdentity) {
  const Matrix3 m{{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}};
  // Expanded along the first row: 2·(3·4 - 1·1) - 1·(1·4 - 1·0) = 22 - 4 = 18.
  EXPECT_EQ(Determinant3x3(m), 18);
  Matrix3 inv = m;
  ASSERT_TRUE(Invert3x3(inv));
  for (int r = 0; r < 3; ++r) {
    const Point3 row{m[r][0], m[r][1], m[r][2]};
    // Row r of m times the inverse must give row r of the identity.
    const Point3 product = ExtVectorTimesMatrix(row, inv);
    const long double want[3] = {r == 0 ? 1.0L : 0, r == 1 ? 1.0L : 0, r == 2 ? 1.0L : 0};
    EXPECT_NEAR(static_cast<double>(product.x), static_cast<double>(want[0]), 1e-15);
    EXPECT_NEAR(static_cast<double>(product.y), static_cast<double>(want[1]), 1e-15);
    EXPECT_NEAR(static_cast<double>(product.z), static_cast<double>(want[2]), 1e-15);
  }
  Matrix3 tiny{{{1e-15L, 0, 0}, {0, 1e-15L, 0}, {0, 0, 1e-15L}}};  // det 1e-45
  // A determinant this small counts as singular. The matrix is inverted in place, and on refusal
  // it is overwritten with the identity, so the caller's input is gone even when the call returns
  // false.
  EXPECT_FALSE(Invert3x3(tiny));
  EXPECT_EQ(tiny, kIdentity3);
  EXPECT_EQ(AffineToExtVector(ExtVectorToAffine({1.5L, -2, 0.25L})), (Point3{1.5L, -2, 0.25L}));
}

TEST(LineTest, CoefficientsHaveAUnitNormalThroughBothPoints) {
  // A rising, a vertical and a falling line, so that neither A nor B can be assumed to be nonzero.
  const Point3 cases[][2] = {{{0, 0, 0}, {2, 1, 0}}, {{1, 1, 0}, {1, 5, 0}}, {{-3, 2, 0}, {4, -6, 0}}};
  for (const auto& c : cases) {
    const LineCoefficients l = LineCoefficients2D(c[0], c[1]);
    // With A² + B² = 1, the value A·x + B·y + C is the signed distance of (x, y) from the line,
    // which is why both defining points must give 0.
    EXPECT_NEAR(static_cast<double>(l.A * l.A + l.B * l.B), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(l.A * c[0].x + l.B * c[0].y + l.C), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(l.A * c[1].x + l.B * c[1].y + l.C), 0, 1e-15);
  }
  EXPECT_THROW(LineCoefficients2D({1, 1, 0}, {1, 1, 0}), GeometryError);
  const LineCoefficients through = LineThroughPoint2D({1, 2, 0}, 3, 4);
  EXPECT_EQ(through.A * 1 + through.B * 2 + through.C, 0);
  // The two numbers are a direction, not a normal: y = x and x + y = 2 meet at (1, 1), whereas the
  // same numbers read as normals would give (1, -1).
  const Point3 meet = SolveLines2D(LineThroughPoint2D({0, 0, 0}, 1, 1), LineThroughPoint2D({2, 0, 0}, -1, 1));
  ExpectNear(meet, {1, 1, 0}, "solve");
  // The directions (1, 1) and (2, 2) differ only in length, so the lines are parallel and have no
  // single meeting point.
  EXPECT_THROW(SolveLines2D(LineThroughPoint2D({0, 0, 0}, 1, 1), LineThroughPoint2D({2, 0, 0}, 2, 2)),
               GeometryError);
}

TEST(LineTest, SegmentIntersections) {
  ScopedTolerance tolerance(kDefaultTolerance);
  struct Case {
    const char* what;
    Point3 p1, p2, p3, p4;
    // Found refers to the infinite lines, so it can be true while the point lies outside a
    // segment. The first flag is not independent of the second: in "second too high" the point (1,
    // 0) lies within the first segment, yet both flags are expected to be false.
    bool found, on_second, on_first;
    Point3 point;
  };
  const Case cases[] = {
      {"crossing", {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, true, true, true, {1, 0, 0}},
      {"second too high", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 3, 0}, true, false, false, {1, 0, 0}},
      {"first too short", {0, 0, 0}, {0.5L, 0, 0}, {1, -1, 0}, {1, 1, 0}, true, true, false, {1, 0, 0}},
      {"meeting at an end", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, true, true, true, {1, 1, 0}},
      {"parallel within tolerance", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1 + 1e-12L, 0}, false, false, false, {}},
  };
  for (const Case& c : cases) {
    const SegmentIntersection r = IntersectSegments2D(c.p1, c.p2, c.p3, c.p4);
    EXPECT_EQ(r.found, c.found) << c.what;
    EXPECT_EQ(r.onSecond, c.on_second) << c.what;
    EXPECT_EQ(r.onFirst, c.on_first) << c.what;
    // The point is compared for every row; when the lines are parallel it must stay at the origin.
    ExpectNear(r.point, c.point, c.what);
  }
}

TEST(LineTest, ParametersAndCoincidence) {
  ScopedTolerance tolerance(kDefaultTolerance);
  const LineParamIntersection r = IntersectLinesParam2D({0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0});
  ASSERT_TRUE(r.found);
  // Each parameter is the fraction of the way from the first to the second point of its own line:
  // (0, 0) + 0.5·(2, 0) and (1, -1) + 0.5·(0, 2) both give (1, 0).
  EXPECT_EQ(r.t, 0.5L);
  EXPECT_EQ(r.u, 0.5L);
  EXPECT_EQ(r.point, (Point3{1, 0, 0}));
  EXPECT_FALSE(IntersectLinesParam2D({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}).found);
  EXPECT_TRUE(LinesCoincide2D({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}));
  // The directions agree here, but an offset of 1e-10 is already too much for the lines to
  // coincide. The next pair shares a point and differs in direction, which also rules it out.
  EXPECT_FALSE(LinesCoincide2D({0, 0, 0}, {1, 0, 0}, {2, 1e-10L, 0}, {3, 1e-10L, 0}));
  EXPECT_FALSE(LinesCoincide2D({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 0}));
}

TEST(LineTest, AnglesNeverBecomeNaN) {
  // Counterclockwise from the first vector to the second is positive, and the vectors' lengths do
  // not matter.
  EXPECT_NEAR(static_cast<double>(SignedAngle2D({1, 0, 0}, {0, 1, 0})), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(SignedAngle2D({1, 0, 0}, {0, -2, 0})), -std::numbers::pi / 2, 1e-15);
  // Nearly parallel vectors whose rounded cosine can exceed 1.
  const Point3 cases[][2] = {{{0.1L, 0.3L, 0}, {0.2L, 0.6L, 0}},
                             {{1e-300L, 1e-300L, 0}, {3, 3, 0}},
                             {{0.7L, 0.1L, 0}, {-1.4L, -0.2L, 0}},
                             {{1, 1e-30L, 0}, {1, 0, 0}}};
  for (const auto& c : cases) {
    const long double angle = SignedAngle2D(c[0], c[1]);
    EXPECT_FALSE(std::isnan(angle));
    // The third pair points in opposite directions, so its angle lies at the very end of the range
    // and needs the slack.
    EXPECT_LE(std::fabs(angle), std::numbers::pi_v<long double> + kEps);
  }
  EXPECT_THROW(SignedAngle2D({0, 0, 0}, {1, 0, 0}), GeometryError);
  // With y up, the path (0, 1), (0, 0), (1, 0) turns left, its cross product being 0·0 - (-1)·1 =
  // 1. The function reports that turn as -1, so callers must not assume that left is positive.
  EXPECT_EQ(Orientation2D({0, 1, 0}, {0, 0, 0}, {1, 0, 0}), -1);
}

TEST(LineTest, PointLineDistanceIsTheAltitude) {
  struct Case {
    Point3 p, a, b;
    long double distance;
  };
  // The distance is twice the triangle's area over its base. In the last row that is |3·5 - 4·0| /
  // 5 = 3, and for (0, 2) against y = x it is 2 / sqrt(2) = sqrt(2).
  const Case cases[] = {
      {{3, 4, 0}, {0, 0, 0}, {10, 0, 0}, 4},      // horizontal
      {{3, 4, 0}, {1, -2, 0}, {1, 9, 0}, 2},      // vertical
      {{0, 2, 0}, {0, 0, 0}, {1, 1, 0}, std::sqrt(2.0L)},
      {{1, 1, 0}, {0, 0, 0}, {2, 2, 0}, 0},       // on the line
      {{0, 5, 0}, {0, 0, 0}, {3, 4, 0}, 3},       // 3-4-5 triangle
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(PointLineDistanceExt(c.p, c.a, c.b)), static_cast<double>(c.distance), 1e-15);
}

TEST(LineTest, PointSegmentDistanceMeasuresToTheNearestPoint) {
  struct Case {
    Point3 p, a, b;
    long double distance;
  };
  // Past an end, the distance is taken to that end point: (7, 4) is (3, 4) away from B, and (-3,
  // 0) is 3 from A although its distance to the infinite line is 0. Equal ends must not lead to a
  // division by the zero length.
  const Case cases[] = {
      {{1, 2, 0}, {0, 0, 0}, {4, 0, 0}, 2},    // foot inside
      {{7, 4, 0}, {0, 0, 0}, {4, 0, 0}, 5},    // beyond B: 3-4-5
      {{-3, 0, 0}, {0, 0, 0}, {4, 0, 0}, 3},   // beyond A on the line
      {{1, 1, 0}, {2, 2, 0}, {2, 2, 0}, std::sqrt(2.0L)},  // a point segment
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(PointSegmentDistance2D(c.p, c.a, c.b)), static_cast<double>(c.distance), 1e-15);
}

TEST(LineTest, PointNearSegmentUsesTheWidenedBox) {
  const Point3 a{10, 10, 0}, b{10, 50, 0};
  EXPECT_TRUE(IsPointNearSegment(a, b, 0, 12, 30, 0, 3));
  EXPECT_FALSE(IsPointNearSegment(a, b, 0, 14, 30, 0, 3));
  // This point is on the segment's line and only 2 past its end, less than the tolerance of 3, yet
  // it is refused: the tolerance applies across the segment and does not lengthen it by the same
  // amount.
  EXPECT_FALSE(IsPointNearSegment(a, b, 0, 10, 52, 0, 3));
  EXPECT_FALSE(IsPointNearSegment(a, b, 1, 10, 30, 5, 3));  // another height
  // The point is 0.1 / sqrt(2), about 0.07, from the diagonal and so within 0.1.
  EXPECT_TRUE(IsPointNearSegment({0, 0, 0}, {4, 4, 0}, 0, 2, 2.1L, 0, 0.1L));
  EXPECT_FALSE(IsPointNearSegment({0, 0, 0}, {4, 4, 0}, 0, 5, 5, 0, 0.1L));
}

TEST(PolygonTest, EvenOddTestCountsAVertexOnTheRayOnce) {
  const std::vector<long double> square_x{0, 1, 1, 0}, square_y{0, 0, 1, 1};
  EXPECT_TRUE(PointInPolygon(square_x, square_y, 0.5L, 0.5L));
  EXPECT_FALSE(PointInPolygon(square_x, square_y, 1.5L, 0.5L));
  // A diamond: the ray from (0, 0) passes through its right corner (2, 0).
  const std::vector<long double> dx{-2, 0, 2, 0}, dy{0, -2, 0, 2};
  EXPECT_TRUE(PointInPolygon(dx, dy, 0, 0));
  EXPECT_FALSE(PointInPolygon(dx, dy, -3, 2));  // the ray grazes the top corner only
  // A notch whose bottom lies on the ray (U shape).
  const std::vector<long double> ux{0, 6, 6, 4, 4, 2, 2, 0}, uy{0, 0, 4, 4, 2, 2, 4, 4};
  // The ray runs along the notch's bottom from (2, 2) to (4, 2). The two notch walls must be
  // counted both or not at all, so that the outer side at x = 6 leaves an odd total.
  EXPECT_TRUE(PointInPolygon(ux, uy, 1, 2));
  EXPECT_TRUE(PointInPolygon(ux, uy, 5, 2));
  // Inside the notch the ray crosses x = 4 and x = 6, an even count, so the point is outside.
  EXPECT_FALSE(PointInPolygon(ux, uy, 3, 3));
  // Coordinate lists of unequal length, or empty ones, describe no polygon and give false.
  EXPECT_FALSE(PointInPolygon({0, 1}, {0}, 0, 0));
  EXPECT_FALSE(PointInPolygon({}, {}, 0, 0));
}

TEST(PolygonTest, PointOnTriangleIn3D) {
  // The plane is z = 1 + y. The point beyond the long side satisfies this, but its x + y = 2.4
  // exceeds 2, so only the side test can reject it.
  const Point3 p1{0, 0, 1}, p2{2, 0, 1}, p3{0, 2, 3};  // a tilted triangle
  struct Case {
    const char* what;
    Point3 q;
    bool on;
  };
  const Case cases[] = {
      {"inside", {0.5L, 0.5L, 1.5L}, true},
      {"a corner", p2, true},
      {"a side", {1, 0, 1}, true},
      {"beyond the long side", {1.2L, 1.2L, 2.2L}, false},
      {"off the plane", {0.5L, 0.5L, 1.5L + 1e-6L}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInTriangle3D(p1, p2, p3, c.q), c.on) << c.what;
  // The query is itself a corner, but a triangle without area contains nothing.
  EXPECT_FALSE(PointInTriangle3D({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}));  // degenerate
}

}  // namespace
}  // namespace morvis
