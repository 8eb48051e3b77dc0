// Surfaces, volumes, attribute lists and the plane selections of the 3-D model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/global/internal_error.h"
#include "kernel/global/warnings.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/tests/recording_endpoint.h"
#include "kernel/polygons/attribute_list.h"
#include "kernel/polygons/plane_selections.h"
#include "kernel/polygons/surfaces.h"
#include "kernel/polygons/volumes.h"
#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing::Pairs;
using testing::RecordingEndpoint;

// A 3-D model: a unit cube's bottom face as four vertices and triangles.
struct Model3D {
  // Tests use these indexes as literals, so the order of adding must stay. Vertex 0 is a real
  // corner here, unlike in PlaneModel, and vertex 5 belongs to no edge or triangle.
  Model3D() {
    vertices.AddVertex(0, 0, 0);  // 0, also a corner of the bottom face
    vertices.AddVertex(1, 0, 0);  // 1
    vertices.AddVertex(1, 1, 0);  // 2
    vertices.AddVertex(0, 1, 0);  // 3
    vertices.AddVertex(0, 0, 1);  // 4
    vertices.AddVertex(5, 5, 5);  // 5
    edges.AddEdge(0, 0);          // the placeholder: FindEdge searches from 1
    // These become edges 1 to 7. Edge 5 is the diagonal 0–2 shared by triangles 0 and 1; edges 6
    // and 7 close triangle 2.
    for (auto [a, b] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {0, 4}, {1, 4}}) edges.AddEdge(a, b);
    triangles.AddTriangle(0, 1, 2, 0, false);  // 0
    triangles.AddTriangle(0, 2, 3, 0, false);  // 1
    triangles.AddTriangle(0, 1, 4, 0, false);  // 2
  }
  std::unique_ptr<tPlaneSurface> Plane(std::initializer_list<int> members) {
    auto plane = std::make_unique<tPlaneSurface>(triangles, "PLANE");
    for (int t : members) plane->Add(t);
    return plane;
  }
  // Members are built in this order and destroyed in reverse. Each list below is handed one
  // declared above it, so moving a line up would pass on a list not yet constructed.
  Vertex_List vertices;
  Edge_List edges{&vertices};
  Triangle_List triangles{&vertices};
  tSurface_List surfaces{&triangles, &edges};
  Volume_List_BREP volumes{surfaces};
};

// The normal follows the corner order: (1,0,0) × (1,1,0) = (0,0,1), and an empty plane gives the
// zero vector. The diagonal belongs to both triangles and so drops out of the boundary, leaving
// the four outer sides, chained end to end.
TEST(PlaneSurfaceTest, NormalAndBoundary) {
  Model3D m;
  auto square = m.Plane({0, 1});
  EXPECT_EQ(square->GetNormal(), (Point3{0, 0, 1}));
  EXPECT_EQ(m.Plane({})->GetNormal(), (Point3{0, 0, 0}));
  auto contours = square->GetBoundaryContours(&m.edges);
  ASSERT_EQ(contours->Count(), 1);
  std::vector<std::pair<int, int>> ends;
  for (std::int32_t e : contours->GetItem(0)->Members())
    ends.emplace_back(std::as_const(m.edges).GetItem(e)->V1, std::as_const(m.edges).GetItem(e)->V2);
  EXPECT_THAT(ends, ElementsAre(std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 0}));
  EXPECT_EQ(square->GetBoundaryContours(nullptr), nullptr);
  auto side = m.Plane({2});  // its sides 0–1, 0–4 and 1–4 are model edges
  EXPECT_EQ(side->GetBoundaryContours(&m.edges)->Count(), 1);
  m.edges.Delete(m.edges.FindEdge(1, 4, false));
  EXPECT_EQ(side->GetBoundaryContours(&m.edges)->Count(), 0);  // a boundary edge that is not a model edge
}

TEST(PlaneSurfaceTest, DeletingATriangleVertexRenumbersTheSurface) {
  Model3D m;
  auto plane = m.Plane({1, 2});
  // The change passes from the vertex list to the triangle list and on to the plane. Triangle 1
  // (0, 2, 3) goes, so members {1, 2} shrink to the old 2, now numbered 1.
  m.vertices.Delete(3);  // takes triangle 1 with it; triangle 2 becomes 1
  EXPECT_THAT(plane->Members(), ElementsAre(1));
}

// A triangle belongs to at most one surface, so adding a plane takes its triangles away from their
// earlier owners. The returned index is the one valid after emptied surfaces are gone.
TEST(SurfaceListTest, AddSurfaceMovesTrianglesAndDropsEmptiedSurfaces) {
  Model3D m;
  RecordingEndpoint watcher(m.surfaces.LinkSource());
  EXPECT_EQ(m.surfaces.AddSurface(m.Plane({0, 1})), 0);
  EXPECT_EQ(m.surfaces.AddSurface(m.Plane({2})), 1);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(1), 0);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(2), 1);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(7), -1);
  // Triangle 1 moves to a new surface; the first keeps triangle 0.
  EXPECT_EQ(m.surfaces.AddSurface(m.Plane({1})), 2);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(1), 2);
  EXPECT_THAT(m.surfaces.GetItem(0)->GetItem(0)->Members(), ElementsAre(0));
  // Taking triangles 2 and 0 empties the first two surfaces: they go, the
  // third moves up to 0.
  EXPECT_EQ(m.surfaces.AddSurface(m.Plane({2, 0})), 1);
  ASSERT_EQ(m.surfaces.Count(), 2);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(1), 0);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(0), 1);
  EXPECT_EQ(m.surfaces.FindSurfaceWith(2), 1);
  // Pairs are (old index, new index), with -1 for "none": {-1, 1} reports a new surface at 1, and
  // {1, -1} would report a removal.
  EXPECT_EQ(watcher.events.back().pairs, Pairs({{-1, 1}}));
}

// A volume that loses one of its surfaces is removed whole, since it would no longer be closed by
// what remains; the others just renumber their members.
TEST(SurfaceListTest, VolumesFollowTheirSurfaces) {
  Model3D m;
  for (int t = 0; t < 3; ++t) m.surfaces.AddSurface(m.Plane({t}));
  auto a = std::make_unique<tVolume>(&m.surfaces);
  a->Add(0);
  a->Add(2);
  auto b = std::make_unique<tVolume>(&m.surfaces);
  b->Add(1);
  b->Add(2);
  m.volumes.Add(std::move(a));
  m.volumes.Add(std::move(b));
  RecordingEndpoint watcher(m.volumes.LinkSource());
  m.surfaces.Delete(1);  // volume b used it: b goes; a's surface 2 becomes 1
  ASSERT_EQ(m.volumes.Count(), 1);
  EXPECT_THAT(m.volumes.GetItem(0)->Surfaces(), ElementsAre(0, 1));
  EXPECT_EQ(watcher.LastPairs(), Pairs({{1, -1}}));
  try {
    // One volume is left, at index 0, so 1 is out of range and must throw instead of returning
    // null. The catch lets the text be compared as well.
    m.volumes.GetItem(1);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Неверный индекс объема 1");
  }
  m.surfaces.Clear();
  EXPECT_EQ(m.volumes.Count(), 0);
}

TEST(SurfaceListTest, ASurfaceSelectionAndTheLostTriangles) {
  testing::ScopedRecordingServices services;
  Model3D m;
  for (int t = 0; t < 3; ++t) m.surfaces.AddSurface(m.Plane({t}));
  tSurfaceSelection all(m.surfaces, "S");
  all.SelectAll();
  EXPECT_THAT(all.Members(), ElementsAre(0, 1, 2));
  m.surfaces.Delete(0);
  EXPECT_THAT(all.Members(), ElementsAre(0, 1));
  // A volume accepts surface indexes that the list does not hold: two surfaces are left, yet 3 and
  // 4 are taken. One Replace leaves no 3 behind although it was added twice.
  tVolume v(&m.surfaces);
  v.Add(3);
  v.Add(3);
  v.Replace(3, 4);
  EXPECT_TRUE(v.Contains(4));
  EXPECT_FALSE(v.Contains(3));
}

TEST(AttributeListTest, AttributesFollowTheirItems) {
  Model3D m;
  tElementAttributeList attributes(&m.edges.LinkSource(), "Элемент 1D");
  for (int e : {1, 3, 5}) {
    auto a = std::make_unique<tElementAttribute>();
    a->Index = e;
    attributes.Add(std::move(a));
  }
  RecordingEndpoint watcher(attributes.LinkSource());
  // The attribute of edge 3 goes with its edge, and index 5 drops to 4. The pairs checked below
  // are positions in the attribute list, not edge numbers.
  m.edges.Delete(3);
  ASSERT_EQ(attributes.Count(), 2);
  EXPECT_EQ(attributes.GetItem(0)->Index, 1);
  EXPECT_EQ(attributes.GetItem(1)->Index, 4);
  EXPECT_EQ(watcher.LastPairs(), Pairs({{1, -1}, {2, 1}}));
}

class PlaneSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any call that can log a warning. TearDown lifts the override while dir_
    // still exists.
    SetAppDirOverride(dir_.path());  // the warnings log
    for (auto [x, y, z] : {std::tuple{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {2, 2, 0}, {9, 9, 0}, {2, 2, 3},
                           {2, 2, -3}})
      vertices_.AddVertex(x, y, z);
    // No placeholder here: edges count from 0, so 0 is 1–2, 5 is 4–6 (leaves the plane) and 6 is
    // 5–1 (leaves the square). Vertices 0 to 3 are the corners and 4 the centre.
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 2}, {4, 6}, {5, 1}}) edges_.AddEdge(a, b);
  }
  void TearDown() override { SetAppDirOverride({}); }
  testing::TempDir dir_;
  Vertex_List vertices_;
  Edge_List edges_{&vertices_};
};

TEST_F(PlaneSelectionTest, CoplanarVerticesAndEdges) {
  std::unique_ptr<TEdgeSelection> edges;
  std::unique_ptr<TVertexSelection> vertices;
  // (2,2,2) is twice (1,1,1), so the two directions span no plane and the call fails without
  // creating a selection.
  EXPECT_FALSE(SelectCoplanar(vertices_, edges_, {0, 0, 0}, 1e-6L, edges, vertices, {1, 1, 1}, {2, 2, 2}));
  EXPECT_EQ(vertices, nullptr);
  ASSERT_TRUE(SelectCoplanar(vertices_, edges_, {0, 0, 0}, 1e-6L, edges, vertices, {1, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(vertices->Name(), "VERTEX_PLANE");
  EXPECT_THAT(vertices->Members(), ElementsAre(0, 1, 2, 3, 4, 5));  // the placeholder too, not z = ±3
  EXPECT_THAT(edges->Members(), ElementsAre(0, 1, 2, 3, 4, 6));
}

TEST_F(PlaneSelectionTest, ProjectionIntoThePlane) {
  struct Case {
    std::vector<std::array<int, 3>> points;
    bool ok;
    std::vector<std::pair<long double, long double>> expected;
  };
  // The first point becomes the origin and the second gives the x direction. In the second case
  // the plane is x = 0, so (0, 1, 1) has y as its first coordinate and z as its second, giving (1,
  // 1).
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}, true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 1, 0}}, false, {}},  // the first three are collinear
  };
  for (const Case& c : cases) {
    Vertex_List list;
    for (const auto& p : c.points) list.AddVertex(p[0], p[1], p[2]);
    TVertexSelection all(list, "all");
    all.SelectAll();
    std::unique_ptr<Vertex_List> projected;
    tMappingList mapping;
    // ASSERT leaves the whole test on a mismatch, so projected is not dereferenced below when it
    // is null.
    ASSERT_EQ(ProjectToPlane(list, all, projected, mapping), c.ok);
    if (!c.ok) {
      EXPECT_EQ(projected, nullptr);
      continue;
    }
    for (size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_NEAR(static_cast<double>(projected->GetPoint(static_cast<int>(k)).x), static_cast<double>(c.expected[k].first), 1e-15);
      EXPECT_NEAR(static_cast<double>(projected->GetPoint(static_cast<int>(k)).y), static_cast<double>(c.expected[k].second), 1e-15);
      EXPECT_EQ(mapping.GetPair(static_cast<int>(k)), (MappingPair{static_cast<int>(k), static_cast<int>(k)}));
    }
  }
}

TEST_F(PlaneSelectionTest, RefineKeepsThePlaneInsideTheContour) {
  TVertexSelection contour(vertices_, "contour");
  for (int v : {0, 1, 2, 3}) contour.Add(v);
  std::unique_ptr<TEdgeSelection> edges;
  std::unique_ptr<TVertexSelection> inside;
  ASSERT_TRUE(RefineAreaSelection(vertices_, edges_, {0, 0, 0}, edges, inside, contour, {1, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(inside->Name(), "INAREA_VERTEXES");
  EXPECT_THAT(inside->Members(), UnorderedElementsAre(0, 1, 2, 3, 4));  // not 5 (outside), not 6, 7 (off the plane)
  EXPECT_THAT(edges->Members(), UnorderedElementsAre(0, 1, 2, 3, 4));  // not 4–6, not 5–1
  EXPECT_EQ(LastWarningCode(), 0);

  contour.Add(6);  // off the plane
  // The failed call also clears the selection left by the successful one above, so a caller cannot
  // go on with old results.
  EXPECT_FALSE(RefineAreaSelection(vertices_, edges_, {0, 0, 0}, edges, inside, contour, {1, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(inside, nullptr);
  EXPECT_EQ(LastWarningCode(), -1);
  EXPECT_EQ(LastWarningText(), "Точки выделения не лежат на одной плоскости");
  // The last warning outlives the call, so it is cleared before another test reads the code.
  ClearLastWarning();
}

TEST_F(PlaneSelectionTest, CopyOfASelection) {
  TVertexSelection vertices(vertices_, "v");
  for (int v : {1, 2, 4}) vertices.Add(v);
  TEdgeSelection edges(edges_, "e");
  for (int e : {0, 4, 5}) edges.Add(e);  // (1,2), (4,2) copied; (4,6) has an end outside
  CopiedGeometry copy;
  // False comes back although the copy is filled: here edge 5 had to be left out, because vertex 6
  // is not selected. The result alone does not say that nothing was copied.
  EXPECT_FALSE(CopySelectedGeometry(vertices_, edges_, vertices, edges, copy));
  ASSERT_EQ(copy.vertices->Count(), 3);
  EXPECT_EQ(copy.vertices->GetPoint(2), (Point3{2, 2, 0}));
  EXPECT_EQ(copy.edges->Count(), 2);
  EXPECT_EQ(copy.vertex_mapping.Pairs(), Pairs({{1, 0}, {2, 1}, {4, 2}}));
  EXPECT_EQ(copy.edge_mapping.Pairs(), Pairs({{0, 0}, {4, 1}}));
  // Ends are renumbered through the vertex mapping: edge 4 joined 4 and 2, and 4 is now 2.
  EXPECT_EQ(std::as_const(*copy.edges).GetItem(1)->V1, 2);
}

}  // namespace
}  // namespace morvis
