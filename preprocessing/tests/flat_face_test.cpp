// ADDPLANE and BuildPlane: plane faces from closed contours of selected
// edges, checked against triangle counts and areas worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "kernel/global/warnings.h"
#include "layered_test_support.h"
#include "preprocessing/layered/flat_face.h"

namespace morvis {
namespace {

using testing::LayeredTest;
using testing::TwiceArea;
using FlatFace = LayeredTest;

std::set<int> CornersOf(const Object_2D& document, const tGeoUnion& surface) {
  std::set<int> corners;
  for (std::int32_t t : surface.Members()) {
    const TriangleData* d = document.Triangles.GetItem(t);
    corners.insert({d->N1, d->N2, d->N3});
  }
  return corners;
}

// The face's area in its own plane: half the length of each triangle's cross
// product.
long double FaceArea(const Object_2D& document, const tGeoUnion& surface) {
  long double area = 0;
  for (std::int32_t t : surface.Members()) {
    const TriangleData* d = document.Triangles.GetItem(t);
    const Point3 a = document.Vertices.GetPoint(d->N1);
    const Point3 b = document.Vertices.GetPoint(d->N2);
    const Point3 c = document.Vertices.GetPoint(d->N3);
    const Point3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
    area += std::sqrt(std::pow(u.y * w.z - u.z * w.y, 2) + std::pow(u.z * w.x - u.x * w.z, 2) +
                      std::pow(u.x * w.y - u.y * w.x, 2)) / 2;
  }
  return area;
}

TEST_F(FlatFace, SelectionsThatMakeNoFaceAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::function<std::vector<int>(FlatFace&)> draw;  // returns the selection
    const char* message;
  };
  const Case cases[] = {
      {"two edges",
       [](FlatFace& t) {
         auto e = t.Polygon({{{0, 0}}, {{1, 0}}, {{1, 1}}});
         return std::vector<int>{e[0], e[1]};
       },
       "Слишком мало ребер"},
      {"an open chain",
       [](FlatFace& t) {
         auto e = t.Polygon({{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}});
         return std::vector<int>{e[0], e[1], e[2]};
       },
       "Есть незамкнутые ребра"},
      {"a corner lifted off the plane",
       [](FlatFace& t) {
         auto e = t.Polygon({{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}});
         t.document.Vertices.GetItem(t.document.Vertices.Count() - 1)->Z = 1;
         return e;
       },
       "Точки выделения не лежат на одной плоскости"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document.Clear();
    SelectEdges(c.draw(*this));
    const auto out = Run("ADDPLANE");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(document.Triangles.Count(), 0);
    EXPECT_EQ(document.Surfaces.Count(), 0);
    EXPECT_EQ(LastWarningCode(), 0);  // ADDPLANE clears it
  }
}

TEST_F(FlatFace, ASquareInAnyPlaneGivesTwoTrianglesOverItsCorners) {
  struct Case {
    const char* name;
    std::vector<Point3> corners;
  };
  const Case cases[] = {
      {"plane z = 5", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}},
      {"plane x = 0", {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}}},
      // Around the origin: the placeholder vertex 0 lies inside but is no
      // corner of the model.
      {"around the placeholder", {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document.Clear();
    const int first = document.Vertices.Count();
    for (const Point3& p : c.corners) document.Vertices.AddPoint(p);
    std::vector<int> edges;
    for (int k = 0; k < 4; ++k) edges.push_back(document.Edges.AddEdge(first + k, first + (k + 1) % 4));
    SelectEdges(edges);

    const auto out = Run("ADDPLANE");
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_NE(out.result.find("DEFAULT=\"0\""), std::string::npos) << out.result;
    ASSERT_EQ(document.Surfaces.Count(), 1);
    const tGeoUnion& face = *document.Surfaces.GetItem(0)->GetItem(0);
    EXPECT_EQ(face.Count(), 2);
    EXPECT_EQ(document.Triangles.Count(), 2);
    EXPECT_EQ(CornersOf(document, face), (std::set<int>{first, first + 1, first + 2, first + 3}));
    EXPECT_NEAR(static_cast<double>(FaceArea(document, face)), 100.0, 1e-9);
    EXPECT_EQ(document.Selection.SurfaceSelection.Members(), std::vector<std::int32_t>{0});

    // Again: the triangles are found, not added.
    std::unique_ptr<tPlaneSurface> again;
    ASSERT_TRUE(BuildPlane(document.Vertices, document.Edges, document.Triangles, again,
                           document.Selection.EdgeSelection));
    EXPECT_EQ(document.Triangles.Count(), 2);
    EXPECT_EQ(std::set<std::int32_t>(again->Members().begin(), again->Members().end()),
              (std::set<std::int32_t>{0, 1}));
  }
}

// A 10 x 10 square with a 4 x 4 hole: 8 corners on two contours give
// n + 2h − 2 = 8 triangles, of area 100 − 16, none over the hole.
TEST_F(FlatFace, ASquareWithAHoleGivesEightTrianglesAroundIt) {
  auto edges = Polygon({{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}}, 2);
  const auto hole = Polygon({{{3, 3}}, {{7, 3}}, {{7, 7}}, {{3, 7}}}, 2);
  // Plane geometry outside the outer contour takes no part.
  Polygon({{{20, 0}}, {{30, 0}}, {{30, 10}}}, 2);
  edges.insert(edges.begin(), hole.begin(), hole.end());  // the hole listed first
  SelectEdges(edges);

  const auto out = Run("ADDPLANE");
  ASSERT_EQ(out.status, 0) << out.message;
  const tGeoUnion& face = *document.Surfaces.GetItem(0)->GetItem(0);
  EXPECT_EQ(face.Count(), 8);
  EXPECT_NEAR(static_cast<double>(FaceArea(document, face)), 84.0, 1e-9);
  for (std::int32_t t : face.Members()) {
    const TriangleData* d = document.Triangles.GetItem(t);
    const Point3 a = document.Vertices.GetPoint(d->N1), b = document.Vertices.GetPoint(d->N2),
                 c = document.Vertices.GetPoint(d->N3);
    const long double cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3;
    EXPECT_FALSE(cx > 3 && cx < 7 && cy > 3 && cy < 7) << "triangle " << t << " over the hole";
    EXPECT_EQ(a.z, 2);
  }
  EXPECT_EQ(CornersOf(document, face).size(), 8u);
}

// A vertex of the plane inside the contour becomes a corner: 4 + 2·1 − 2 = 4
// triangles, all of the square's area.
TEST_F(FlatFace, AVertexInsideTheContourBecomesACorner) {
  const auto edges = Polygon({{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
  const int inner = document.Vertices.AddVertex(4, 6, 0);
  SelectEdges(edges);
  ASSERT_EQ(Run("ADDPLANE").status, 0);
  const tGeoUnion& face = *document.Surfaces.GetItem(0)->GetItem(0);
  EXPECT_EQ(face.Count(), 4);
  EXPECT_TRUE(CornersOf(document, face).count(inner));
  EXPECT_NEAR(static_cast<double>(FaceArea(document, face)), 100.0, 1e-9);
}

TEST(FlatFaceHelpers, HolePointLiesInsideItsContour) {
  Vertex_List vertices;
  // An L-shaped hole, listed clockwise and starting at a reflex corner.
  for (const Point3& p : std::vector<Point3>{{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 0, 0}, {0, 0, 0}, {0, 2, 0}})
    vertices.AddPoint(p);
  TVertexSelection hole(vertices, "hole");
  for (int k = 0; k < 6; ++k) hole.Add(k);
  Point3 inside;
  ASSERT_TRUE(HolePoint(vertices, hole, inside));
  const bool in_l = (inside.x > 0 && inside.x < 4 && inside.y > 0 && inside.y < 2) ||
                    (inside.x > 2 && inside.x < 4 && inside.y >= 2 && inside.y < 4);
  EXPECT_TRUE(in_l) << inside.x << " " << inside.y;

  TVertexSelection flat(vertices, "flat");  // three points on one line: no hole
  for (int k : {4, 3, 0}) flat.Add(k);
  vertices.GetItem(0)->Y = 0;
  EXPECT_FALSE(HolePoint(vertices, flat, inside));
  EXPECT_EQ(WrapIndex(-1, 6), 5);
  EXPECT_EQ(WrapIndex(6, 6), 0);
}

}  // namespace
}  // namespace morvis
