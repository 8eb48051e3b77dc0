// Boundary markers of models with more than 255 geometry edges: the full
// number reaches the files, so edge k + 256 never takes the conditions of
// edge k.
#include <gtest/gtest.h>

#include "kernel/exchange/edge_markers.h"
#include "kernel/exchange/mesh_files.h"
#include "kernel/exchange/solver_input_error.h"
#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {
namespace {

constexpr int kPieces = 150;  // per long side: 2 × 150 + 2 = 302 geometry edges

/// A 150 × 1 strip whose long sides are cut into 150 edges each: bottom edges
/// 1..150 (left to right), the right side 151, top edges 152..301 (right to
/// left), the left side 302.
void BuildStrip(Object_2D& document) {
  std::vector<std::array<long double, 2>> vertices;
  for (int i = 0; i <= kPieces; ++i) vertices.push_back({static_cast<long double>(i), 0});
  for (int i = kPieces; i >= 0; --i) vertices.push_back({static_cast<long double>(i), 1});
  std::vector<std::array<int, 2>> edges;
  const int n = static_cast<int>(vertices.size());
  for (int k = 1; k <= n; ++k) edges.push_back({k, k % n + 1});
  AddGeometry(document, vertices, edges);
  AddRegion(document, "strip", 0.5, 0.5, kElasticFlags, IsotropicMaterial(1, 0, 1));
  MeshRectangle(document, 0, 0, kPieces, 1, kPieces, 1, [](long double, long double) { return 1; });
}

/// The mesh edge joining the nodes at (x1, y1) and (x2, y2).
int MeshEdgeAt(const Object_2D& document, long double x1, long double y1, long double x2, long double y2) {
  for (int e = 1; e < document.MeshEdges.Count(); ++e) {
    const EdgeData* edge = document.MeshEdges.GetItem(e);
    const Point3 p = document.MeshVertices.GetPoint(edge->V1), q = document.MeshVertices.GetPoint(edge->V2);
    if ((p.x == x1 && p.y == y1 && q.x == x2 && q.y == y2) || (p.x == x2 && p.y == y2 && q.x == x1 && q.y == y1))
      return e;
  }
  return -1;
}

TEST(EdgeMarkers, EveryBoundaryEdgeNamesItsOwnGeometryEdge) {
  Object_2D document;
  BuildStrip(document);
  ASSERT_EQ(document.Edges.Count() - 1, 302);
  const std::vector<std::int32_t> markers = MeshEdgeMarkers(document);
  struct Expected {
    long double x1, y1, x2, y2;
    int edge;
  } cases[] = {
      {0, 0, 1, 0, 1},        // bottom, first
      {149, 0, 150, 0, 150},  // bottom, last
      {150, 0, 150, 1, 151},  // right side
      {46, 1, 45, 1, 256},    // low byte 0, like an inner edge
      {2, 1, 1, 1, 300},      // low byte 44, like edge 44 at the bottom
      {0, 1, 0, 0, 302},      // left side
      {43, 0, 44, 0, 44},
      {0, 0, 1, 1, 0},        // a diagonal inside
  };
  for (const Expected& c : cases) {
    const int e = MeshEdgeAt(document, c.x1, c.y1, c.x2, c.y2);
    ASSERT_GT(e, 0);
    EXPECT_EQ(markers[static_cast<size_t>(e)], c.edge) << "(" << c.x1 << ", " << c.y1 << ")";
  }
  // And so they reach data12.txt.
  const std::string data12 = Data12Text(document);
  EXPECT_NE(data12.find("    0  300\r\n"), std::string::npos);
  EXPECT_NE(data12.find("    0  256\r\n"), std::string::npos);
}

TEST(EdgeMarkers, AMarkerBeyondTheGeometryEdgesIsRefused) {
  // A mesh made before edges were deleted would put conditions on the wrong
  // edges, or on none.
  Object_2D document;
  BuildStrip(document);
  document.MeshEdges.GetItem(1)->Conditions.Marker = 303;
  try {
    MeshEdgeMarkers(document);
    ADD_FAILURE() << "no refusal";
  } catch (const SolverInputRefusal& e) {
    EXPECT_STREQ(e.what(), "ребро сетки 1: маркер 303 не является номером ребра модели (1..302); перестройте сетку");
  }
}

}  // namespace
}  // namespace morvis::testing
