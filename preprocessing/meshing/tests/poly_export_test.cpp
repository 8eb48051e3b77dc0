// The model as the mesher's .pol graph: the exact file of a square, curved
// edges cut into pieces that keep their edge's number, holes and regions.
#include <gtest/gtest.h>

#include "kernel/document/project/object_2d.h"
#include "kernel/testing/recording_services.h"
#include "meshing_test_support.h"
#include "platform/testing/temp_dir.h"
#include "preprocessing/meshing/conversion/poly_export.h"
#include "preprocessing/triangle/tests/triangle_test_support.h"

namespace morvis {
namespace {

using testing::AddArea;
using testing::AddHole;
using testing::AddPolygon;

// The 10 x 10 square drawn as four edges with one area of maximum triangle
// area 10 gives the same file as the mesher tests' square.
using testing::kSquarePol;

class PolyExportTest : public ::testing::Test {
 protected:
  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  Object_2D document;
};

TEST_F(PolyExportTest, TheSquareFromTheDocumentByteForByte) {
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
  AddArea(document, 5, 5, 10);
  std::string error;
  ASSERT_TRUE(Save_POLY(dir / "a_poly.pol", document.Vertices, document.Edges, document.Areas, 0, error)) << error;
  EXPECT_EQ(dir.Read("a_poly.pol"), kSquarePol);
}

// Edge 1 is the cubic from (0,0) to (4,0) with control points (0,4), (4,4):
// x(t) = 12t²(1-t) + 4t³, y(t) = 12t(1-t), so its points at t = 1/4, 1/2, 3/4
// are (0.625, 2.25), (2, 3), (3.375, 2.25).
TEST_F(PolyExportTest, ACurvedEdgeBecomesPiecesThatKeepItsNumber) {
  const int first = AddPolygon(document, {{{0, 0}}, {{4, 0}}, {{4, -4}}, {{0, -4}}});
  EdgeConditions& curve = document.Edges.GetItem(first)->Conditions;
  curve.IsBezier = 1;
  curve.Ctrl1X = 0, curve.Ctrl1Y = 4, curve.Ctrl2X = 4, curve.Ctrl2Y = 4;

  struct Case {
    int pieces;
    std::vector<PlanePoint> added;
    std::vector<std::array<int, 2>> segments;
    std::vector<int> markers;
  };
  const Case cases[] = {
      {4, {{0.625L, 2.25L}, {2, 3}, {3.375L, 2.25L}}, {{1, 5}, {5, 6}, {6, 7}, {7, 2}, {2, 3}, {3, 4}, {4, 1}},
       {1, 1, 1, 1, 2, 3, 4}},
      {1, {}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {1, 2, 3, 4}},  // one piece: a straight segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    curve.ApproxStep = static_cast<std::uint8_t>(c.pieces);
    const PlanarGraph graph = BuildPolyGraph(document.Vertices, document.Edges, document.Areas, 0);
    ASSERT_EQ(graph.points.size(), 4 + c.added.size());
    for (size_t k = 0; k < c.added.size(); ++k) {
      EXPECT_EQ(graph.points[4 + k].x, c.added[k].x);
      EXPECT_EQ(graph.points[4 + k].y, c.added[k].y);
    }
    EXPECT_EQ(graph.segments, c.segments);
    EXPECT_EQ(graph.segment_markers, c.markers);
  }
}

TEST_F(PolyExportTest, HolesAndRegionsInListOrder) {
  AddPolygon(document, {{{0, 0}}, {{30, 0}}, {{30, 10}}, {{0, 10}}});
  AddArea(document, 1, 1, 2.5L);
  AddHole(document, 5, 5);
  AddArea(document, 11, 1, 0);  // no bound of its own: the default
  AddHole(document, 15, 5);
  AddArea(document, 21, 1, 7);
  const PlanarGraph graph = BuildPolyGraph(document.Vertices, document.Edges, document.Areas, 3);
  ASSERT_EQ(graph.holes.size(), 2u);
  EXPECT_EQ(graph.holes[0].x, 5);
  EXPECT_EQ(graph.holes[1].x, 15);
  ASSERT_EQ(graph.regions.size(), 3u);
  EXPECT_EQ(graph.regions[0].x, 1);
  EXPECT_EQ(graph.regions[0].max_area, 2.5L);
  EXPECT_EQ(graph.regions[1].x, 11);
  EXPECT_EQ(graph.regions[1].max_area, 3);
  EXPECT_EQ(graph.regions[2].x, 21);
  EXPECT_EQ(graph.regions[2].max_area, 7);
  // Regions are numbered 1, 2, 3 among the areas, the holes skipped.
  const std::string text = FormatPolyFile(graph);
  EXPECT_NE(text.find("\r\n3\r\n1  1.00000000000000E+0000  1.00000000000000E+0000 1  2.50000000000000E+0000\r\n"
                      "2  1.10000000000000E+0001  1.00000000000000E+0000 2  3.00000000000000E+0000\r\n"
                      "3  2.10000000000000E+0001  1.00000000000000E+0000 3  7.00000000000000E+0000\r\n"),
            std::string::npos)
      << text;
}

TEST_F(PolyExportTest, AnEdgeToAMissingVertexWritesNoFile) {
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}});
  AddArea(document, 5, 2);
  document.Edges.GetItem(2)->V2 = 17;
  std::string error;
  EXPECT_FALSE(Save_POLY(dir / "a_poly.pol", document.Vertices, document.Edges, document.Areas, 0, error));
  EXPECT_EQ(error, "Ребро 2 ссылается на несуществующую вершину 17");
  EXPECT_FALSE(std::filesystem::exists(dir / "a_poly.pol"));
}

}  // namespace
}  // namespace morvis
