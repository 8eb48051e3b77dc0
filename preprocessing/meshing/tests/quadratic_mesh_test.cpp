// The 6-node conversion: numbering of mid nodes and half edges, what the
// halves keep, the polygons through the mid nodes, counts on a real mesh, and
// that it runs once per mesh; the element links of a layered mesh.
#include <gtest/gtest.h>

#include <utility>

#include "kernel/testing/recording_services.h"
#include "meshing_test_support.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"

namespace morvis {
namespace {

class QuadraticMeshTest : public ::testing::Test {
 protected:
  // One triangle 1-2-3 with edges 1 = (1,2), 2 = (2,3), 3 = (1,3), and its
  // area polygon walked 1 -> 2 -> 3 -> 1 (against the direction of edge 3).
  QuadraticMeshTest() {
    document.MeshVertices.AddVertex(0, 0, 0);
    document.MeshVertices.AddVertex(4, 0, 2);
    document.MeshVertices.AddVertex(0, 6, 4);
    EdgeConditions loaded = DefaultEdgeConditions();
    loaded.Marker = 7;
    loaded.UnOn = 1;
    document.MeshEdges.AddEdgeWithAttributes(1, 2, loaded);
    document.MeshEdges.AddEdge(2, 3);
    document.MeshEdges.AddEdge(1, 3);
    document.MeshElements.AddElement(1, 2, 3, 1, 2, 3, 1, 1);
    field = document.MeshFields.AddTriangleField(1, 2, 3);
  }

  const EdgeData& Edge(int g) const { return *std::as_const(document.MeshEdges).GetItem(g); }

  testing::ScopedRecordingServices services;
  Object_2D document;
  int field = -1;
};

TEST_F(QuadraticMeshTest, MidNodesAndHalvesAreNumberedAfterTheOldItems) {
  ASSERT_TRUE(BuildQuadraticMesh(document));
  // c = 4 and E = 4: the mid node of edge g is 3 + g, its second half 3 + g.
  ASSERT_EQ(document.MeshVertices.Count(), 7);
  EXPECT_EQ(document.MeshVertices.GetPoint(4), (Point3{2, 0, 1}));  // the mean, z included
  EXPECT_EQ(document.MeshVertices.GetPoint(5), (Point3{2, 3, 3}));
  EXPECT_EQ(document.MeshVertices.GetPoint(6), (Point3{0, 3, 2}));
  EXPECT_EQ(document.MeshVertices.BaseCount(), 4);
  EXPECT_EQ(document.MeshEdges.BaseCount(), 4);

  ASSERT_EQ(document.MeshEdges.Count(), 7);
  const std::array<std::pair<int, int>, 6> ends{{{1, 4}, {2, 5}, {1, 6}, {4, 2}, {5, 3}, {6, 3}}};
  for (int g = 1; g <= 6; ++g) {
    EXPECT_EQ(Edge(g).V1, ends[g - 1].first) << g;
    EXPECT_EQ(Edge(g).V2, ends[g - 1].second) << g;
  }
  // The first half keeps the conditions, the second starts with the default block.
  EXPECT_EQ(Edge(1).Conditions.Marker, 7);
  EXPECT_EQ(Edge(1).Conditions.UnOn, 1);
  EXPECT_EQ(Edge(4).Conditions.Marker, 0);
  EXPECT_EQ(Edge(4).Conditions.UnOn, 0);
  EXPECT_EQ(Edge(4).Conditions.ApproxStep, 1);

  const ElementData& e = *document.MeshElements.GetItem(1);
  EXPECT_EQ((std::array<int, 3>{e.M1, e.M2, e.M3}), (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ((std::array<int, 3>{e.H1, e.H2, e.H3}), (std::array<int, 3>{4, 5, 6}));
}

TEST_F(QuadraticMeshTest, PolygonsRunThroughTheMidNodesAndHalves) {
  ASSERT_TRUE(BuildQuadraticMesh(document));
  const Skew_field& polygon = *document.MeshFields.GetItem(field);
  std::vector<int> chain;
  for (const SimpleVertex& v : polygon.Vertices().Items()) chain.push_back(v.VertexIndex);
  EXPECT_EQ(chain, (std::vector<int>{1, 4, 2, 5, 3, 6}));
  // Side 3 -> 1 runs against edge 3 = (1, 6): it starts on the second half.
  const std::vector<SkewEdge> expected{MakeSkewEdge(1, 1, 4), MakeSkewEdge(4, 4, 2), MakeSkewEdge(2, 2, 5),
                                       MakeSkewEdge(5, 5, 3), MakeSkewEdge(6, 3, 6), MakeSkewEdge(3, 6, 1)};
  EXPECT_EQ(polygon.Edges().Items(), expected);
}

TEST_F(QuadraticMeshTest, ASecondConversionChangesNothing) {
  ASSERT_TRUE(BuildQuadraticMesh(document));
  EXPECT_FALSE(BuildQuadraticMesh(document));
  EXPECT_EQ(document.MeshVertices.Count(), 7);
  EXPECT_EQ(document.MeshEdges.Count(), 7);
  EXPECT_EQ(document.MeshElements.GetItem(1)->M1, 4);
  EXPECT_EQ(document.MeshFields.GetItem(field)->Vertices().Count(), 6);
}

// Three prisms of one mesh layer around vertex 1 (an item that is not a prism
// between them is counted but not linked).
TEST_F(QuadraticMeshTest, VertexElementLinksOfALayeredMesh) {
  document.MeshVertices.AddVertex(-4, 0, 0);  // 4
  document.MeshEdges.AddEdge(1, 4);
  document.MeshEdges.AddEdge(3, 4);
  const int second = document.MeshFields.AddTriangleField(1, 3, 4);
  TMV_Layer& layer = document.MeshLayers.Add(1);
  for (int faces : {field, -1, second, field}) {
    auto item = faces >= 0 ? TPrizma_Element::CreatePrism() : std::make_unique<TPrizma_Element>();
    for (int k = 0; k < 5; ++k) item->AddNode(faces >= 0 ? faces : 0);
    layer.Add(std::move(item));
  }
  BuildVertexElementLinks(document);
  auto links = [&](int vertex) {
    const VertexData& v = *document.MeshVertices.GetItem(vertex);
    return std::vector<std::int32_t>(v.Elements.begin(), v.Elements.begin() + v.ElementCount);
  };
  EXPECT_EQ(links(1), (std::vector<std::int32_t>{0, 2, 3}));  // each element once in a row, item 1 skipped
  EXPECT_EQ(links(2), (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(links(4), (std::vector<std::int32_t>{2}));
}

using QuadraticMeshOfAMeshedModel = testing::MeshingTest;

// Nodes = corners + edges, edges doubled; a new MESH starts a 3-node mesh.
TEST_F(QuadraticMeshOfAMeshedModel, CountsFollowTheEdges) {
  DrawSquare(4);
  WriteSwitches("-p-q30-a-A-e");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(Run("MESH").status, 0);
    EXPECT_FALSE(IsQuadraticMesh(document));
    const int nodes = document.MeshVertices.Count() - 1;
    const int edges = document.MeshEdges.Count() - 1;
    ASSERT_TRUE(BuildQuadraticMesh(document));
    EXPECT_TRUE(IsQuadraticMesh(document));
    EXPECT_EQ(document.MeshVertices.Count() - 1, nodes + edges);
    EXPECT_EQ(document.MeshEdges.Count() - 1, 2 * edges);
    for (int t = 1; t < document.MeshElements.Count(); ++t) {
      const ElementData& e = *document.MeshElements.GetItem(t);
      const std::array<std::array<int, 3>, 3> sides{{{e.N1, e.N2, e.M1}, {e.N2, e.N3, e.M2}, {e.N1, e.N3, e.M3}}};
      for (const auto& [a, b, mid] : sides) {
        const Point3 p = document.MeshVertices.GetPoint(a), q = document.MeshVertices.GetPoint(b);
        EXPECT_EQ(document.MeshVertices.GetPoint(mid), (Point3{(p.x + q.x) / 2, (p.y + q.y) / 2, 0}));
      }
    }
  }
}

}  // namespace
}  // namespace morvis
