// The layer stack and the layered (prism) model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "kernel/polygons/area_colors.h"
#include "kernel/polygons/tests/plane_model.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using testing::PlaneModel;

// TotalThickness(n) sums the first n layers: 0 gives 0, 2 gives 1 + 2 = 3, and 9, past the end,
// still gives 3. A look-up outside the stack, or in a layer with no elements yet, returns null, so
// callers have to test the result.
TEST(LayerStackTest, LookUpsOutsideGiveNothing) {
  TMV_Layers layers;
  layers.Add(1);
  layers.Add(2);
  EXPECT_EQ(layers.GetLayer(-1), nullptr);
  EXPECT_EQ(layers.GetLayer(2), nullptr);
  EXPECT_EQ(layers.GetLayer(0)->GetItem(0), nullptr);
  EXPECT_EQ(layers.TotalThickness(0), 0);
  EXPECT_EQ(layers.TotalThickness(2), 3);
  EXPECT_EQ(layers.TotalThickness(9), 3);
}

// Unused node places hold -1. The loop offers 10 to 15, but the sixth call finds the five places
// full, so 15 is dropped and the earlier nodes stay.
TEST(LayerStackTest, APrismTakesFiveNodes) {
  auto prism = TPrizma_Element::CreatePrism();
  EXPECT_EQ(prism->IsPrism(), 1);
  EXPECT_THAT(prism->Nodes(), ElementsAre(-1, -1, -1, -1, -1));
  for (int k = 0; k < 6; ++k) prism->AddNode(10 + k);
  EXPECT_THAT(prism->Nodes(), ElementsAre(10, 11, 12, 13, 14));
  EXPECT_EQ(prism->NodeCount(), 5);
  prism->Reset();
  EXPECT_EQ(prism->NodeCount(), 0);
  EXPECT_EQ(TPrizma_Element().IsPrism(), 0);
}

TEST(AreaColorTest, TheSameSeedGivesTheSameColours) {
  SeedAreaColors(42);
  const std::int32_t a = RandomAreaColor(), b = RandomAreaColor();
  SeedAreaColors(42);
  EXPECT_EQ(RandomAreaColor(), a);
  EXPECT_EQ(RandomAreaColor(), b);
  for (int k = 0; k < 200; ++k) {
    const std::int32_t c = RandomAreaColor();
    EXPECT_LE(c & 0xFF, 254);
    EXPECT_LE((c >> 8) & 0xFF, 254);
    EXPECT_LE((c >> 16) & 0xFF, 254);
    EXPECT_EQ(c >> 24, 0);
  }
}

// A plane mesh of triangles whose vertices carry their layer index in z.
struct LayeredMesh : PlaneModel {
  // Loop stores the layer number as the z of three new vertices and adds the three sides, which
  // the walls are later built over. The result is the index of the new field.
  int Triangle(std::array<std::pair<long double, long double>, 3> corners, int layer) {
    const auto v = Loop({corners[0], corners[1], corners[2]}, layer);
    return fields.AddTriangleField(v[0], v[1], v[2]);
  }
  // Receives the result: the constructor points fields here instead of at the base model's layers,
  // while stack is the input given to BuildLayers.
  TMV_Layers built;
  TMV_Layers stack;
  LayeredMesh() { fields.SetLayers(&built); }
};

TEST(BuildLayersTest, OneTriangleGivesOnePrism) {
  testing::ScopedRecordingServices services;
  LayeredMesh m;
  m.Triangle({{{0, 0}, {2, 0}, {0, 2}}}, 0);
  // The sides are edges 1 to 3, after the placeholder. With one triangle, at field 0, the wall
  // over edge e is field e, so a mark on edge 2 must turn up on field 2.
  m.edges.GetItem(2)->Conditions.Marker = 7;
  m.stack.Add(5);
  ASSERT_TRUE(m.fields.BuildLayers(m.stack));
  // The placeholder vertex and edge get no copies. Edges grow by three uprights and three upper
  // sides; fields become 1 triangle + 3 walls + 1 top = 5.
  EXPECT_EQ(m.vertices.Count(), 4 + 3);
  EXPECT_EQ(m.edges.Count(), 4 + 3 + 3);
  ASSERT_EQ(m.fields.Count(), 5);
  for (int wall = 1; wall <= 3; ++wall) {
    EXPECT_EQ(m.fields.GetItem(wall)->Vertices().Count(), 4);
    EXPECT_EQ(m.fields.GetItem(wall)->Factor(), 0.4L);
  }
  EXPECT_EQ(m.fields.GetItem(2)->Mark(), 7);  // the wall over the marked edge
  EXPECT_EQ(std::as_const(m.edges).GetItem(8)->Conditions.Marker, 7);  // and its top copy
  EXPECT_EQ(m.fields.GetItem(4)->Factor(), 0.6L);
  EXPECT_EQ(m.fields.GetItem(4)->SeedPoint().z, 5);
  ASSERT_EQ(m.built.Count(), 1);
  const TPrizma_Element* prism = m.built.GetLayer(0)->GetItem(0);
  ASSERT_NE(prism, nullptr);
  // These are field indexes, not vertices: the base triangle, its three walls, then the top.
  EXPECT_THAT(prism->Nodes(), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_EQ(prism->Marked(), 1);
  EXPECT_EQ(m.vertices.Planar(), 0);
  EXPECT_TRUE(services.messages.empty());
}

TEST(BuildLayersTest, ATwoLayerStack) {
  testing::ScopedRecordingServices services;
  LayeredMesh m;
  const int low = m.Triangle({{{0, 0}, {2, 0}, {0, 2}}}, 0);
  const int high = m.Triangle({{{5, 0}, {7, 0}, {5, 2}}}, 1);
  m.fields.GetItem(high)->SetParentIndex(3);
  m.stack.Add(1);
  m.stack.Add(2);
  SeedAreaColors(1);
  ASSERT_TRUE(m.fields.BuildLayers(m.stack));
  // V = 7, E = 7, F = 2: walls 2..7, tops 8 and 9.
  EXPECT_EQ(m.built.GetLayer(0)->Thickness, 1);
  // The built layer stores the height of its upper face, 1 + 2 = 3, not its own thickness of 2.
  EXPECT_EQ(m.built.GetLayer(1)->Thickness, 3);
  EXPECT_EQ(m.vertices.GetPoint(1).z, 0);  // layer 0: from 0 ...
  // There are six real vertices, so the upper copy of vertex v is v + 6: 1 gives 7 and 4 gives 10.
  EXPECT_EQ(m.vertices.GetPoint(7).z, 1);  // ... to 1
  EXPECT_EQ(m.vertices.GetPoint(4).z, 1);  // layer 1: from 1 ...
  EXPECT_EQ(m.vertices.GetPoint(10).z, 3); // ... to 3
  // A wall's seed lies at half height: (0 + 1) / 2 = 0.5 here, (1 + 3) / 2 = 2 in layer 1.
  EXPECT_EQ(m.fields.GetItem(2)->SeedPoint().z, 0.5L);  // wall of layer 0
  EXPECT_EQ(m.fields.GetItem(5)->SeedPoint().z, 2);     // wall of layer 1
  EXPECT_EQ(m.fields.GetItem(5)->Layer(), 1);
  ASSERT_EQ(m.built.GetLayer(0)->Count(), 1);
  ASSERT_EQ(m.built.GetLayer(1)->Count(), 1);
  EXPECT_THAT(m.built.GetLayer(0)->GetItem(0)->Nodes(), ElementsAre(low, 2, 3, 4, 8));
  EXPECT_THAT(m.built.GetLayer(1)->GetItem(0)->Nodes(), ElementsAre(high, 5, 6, 7, 9));
  EXPECT_EQ(m.built.GetLayer(1)->GetItem(0)->ParentIndex(), 3);
  // Every wall and top has an area; the tops keep the colour of their triangle.
  EXPECT_EQ(m.areas.Count(), 1 + 6 + 2);
  EXPECT_EQ(m.fields.GetItem(9)->GetColor(), m.fields.GetItem(high)->GetColor());
  // The working points of the wall polygons follow the new heights.
  EXPECT_EQ(m.fields.GetItem(5)->Vertices().Items()[2].Point.z, 3);
}

// The triangle of layer 2 is added first and layer 1 holds none, so heights must follow the layer
// index in z, not the order of adding. Layer 2 runs from 1 + 2 = 3 to 3 + 3 = 6, the unused
// layer's thickness included.
TEST(BuildLayersTest, HeightsOfAThreeLayerStack) {
  testing::ScopedRecordingServices services;
  LayeredMesh m;
  m.Triangle({{{0, 0}, {2, 0}, {0, 2}}}, 2);
  m.Triangle({{{5, 0}, {7, 0}, {5, 2}}}, 0);
  for (long double t : {1.0L, 2.0L, 3.0L}) m.stack.Add(t);
  ASSERT_TRUE(m.fields.BuildLayers(m.stack));
  EXPECT_EQ(m.built.GetLayer(2)->Thickness, 6);
  EXPECT_EQ(m.vertices.GetPoint(1).z, 3);   // layer 2 starts at 3
  EXPECT_EQ(m.vertices.GetPoint(7).z, 6);   // its copy at 6
  EXPECT_EQ(m.vertices.GetPoint(4).z, 0);   // layer 0 stays at 0
  EXPECT_EQ(m.vertices.GetPoint(10).z, 1);  // its copy at 1
}

struct Refusal {
  const char* what;
  void (*spoil)(LayeredMesh&);
  std::string message;
};
// Test names show the case, not the bytes of the record.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.what; }

class BuildRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(BuildRefusalTest, RefusesWithAMessageAndChangesNothing) {
  const Refusal& r = GetParam();
  testing::ScopedRecordingServices services;
  LayeredMesh m;
  m.Triangle({{{0, 0}, {2, 0}, {0, 2}}}, 0);
  m.Triangle({{{5, 0}, {7, 0}, {5, 2}}}, 1);
  m.stack.Add(1);
  m.stack.Add(2);
  r.spoil(m);
  // Counted after spoil has run, because some cases add a field or an edge themselves; the
  // comparison must cover BuildLayers alone.
  const int vertices = m.vertices.Count(), edges = m.edges.Count(), fields = m.fields.Count();
  const int areas = m.areas.Count();
  EXPECT_FALSE(m.fields.BuildLayers(m.stack));
  ASSERT_EQ(services.messages.size(), 1u) << r.what;
  EXPECT_EQ(services.messages[0].text, r.message) << r.what;
  EXPECT_EQ(services.messages[0].caption, "MORVIS preprocessor");
  EXPECT_EQ(m.vertices.Count(), vertices);
  EXPECT_EQ(m.edges.Count(), edges);
  EXPECT_EQ(m.fields.Count(), fields);
  EXPECT_EQ(m.areas.Count(), areas);
  EXPECT_EQ(m.built.Count(), 0);
  EXPECT_EQ(m.vertices.GetPoint(4).z, 1);  // layer indexes untouched
  EXPECT_EQ(m.vertices.Planar(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BuildRefusalTest,
    ::testing::Values(
        Refusal{"zero thickness", [](LayeredMesh& m) { m.stack.GetLayer(1)->Thickness = 0; },
                "Толщина слоя неможет быть нулевой"},
        Refusal{"empty stack", [](LayeredMesh& m) { m.stack.Clear(); },
                "Нет ни одного слоя: слоистую модель строить не из чего"},
        Refusal{"vertex beyond the stack", [](LayeredMesh& m) { m.stack.Delete(1); },
                "Вершина 4 лежит в слое 1, а слоёв всего 1"},
        Refusal{"triangle without an edge",
                [](LayeredMesh& m) {
                  // Vertices 1 to 6 are taken, so this one is 7. Edge 1–2 exists but 2–7 and 7–1
                  // do not, which leaves two sides with no edge to raise a wall on.
                  const int lone = m.Vertex(9, 9, 0);
                  m.fields.AddPolygonFromVertices({1, 2, lone}, false, false, false, {});
                },
                "Над треугольником 2 не построить призму"},
        Refusal{"edge to the placeholder", [](LayeredMesh& m) { m.edges.AddEdge(0, 1); },
                "Ребро 7 не соединяет вершины сетки: стенку над ним не построить"},
        Refusal{"a doubled edge, found only while building (undone)",
                [](LayeredMesh& m) {
                  // Edge 1 already joins 1 and 2. The twin's upper copy would join 1 + 6 = 7 and 2
                  // + 6 = 8, as the copy of edge 1 already does, so the refusal comes midway and
                  // what was added until then has to be taken out again.
                  auto twin = std::make_unique<EdgeData>();
                  twin->V1 = 1;
                  twin->V2 = 2;
                  m.edges.Add(std::move(twin));  // Add does not look for duplicates
                },
                "Не удалось построить слоистую модель:\nТакое ребро уже существует V1:7 V2:8"}));

}  // namespace
}  // namespace morvis
