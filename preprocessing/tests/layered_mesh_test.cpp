// The layered mesh of LAYERS tasks through MESH: every 2-D triangle copied
// onto each level (z = level) where that level has material, with its
// region, its edges' boundary markers, the type byte of triangles standing
// on triangles and one mesh area polygon per element.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/tasks/solvers_folder.h"
#include "layered_test_support.h"
#include "platform/stop_request.h"
#include "preprocessing/layered/layered_mesh.h"
#include "preprocessing/layered/mesh_extrusion.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"
#include "preprocessing/meshing/mesh_model.h"
#include "preprocessing/meshing/triangle_mesher.h"
#include "preprocessing/triangle/mesh_files_reader.h"

namespace morvis {
namespace {

using testing::TwiceArea;

class LayeredMesh : public testing::LayeredTest {
 public:
  LayeredMesh() {
    document.SetTaskClass(kLayersTask);
    document.Clear();
    document.Layers.Add(1);  // a second layer over the default one
  }

  struct Level {
    int elements = 0;
    long double area = 0;
    int type0 = 0;  // elements with type byte 0
  };
  // Counts and areas per level (z of the corners).
  std::map<int, Level> Levels() const {
    std::map<int, Level> levels;
    for (int e = 1; e < document.MeshElements.Count(); ++e) {
      const ElementData* t = document.MeshElements.GetItem(e);
      const Point3 a = document.MeshVertices.GetPoint(t->N1), b = document.MeshVertices.GetPoint(t->N2),
                   c = document.MeshVertices.GetPoint(t->N3);
      EXPECT_TRUE(a.z == b.z && b.z == c.z) << "element " << e << " spans levels";
      EXPECT_GE(t->Region, 1);
      Level& level = levels[static_cast<int>(a.z)];
      ++level.elements;
      level.area += std::fabs(TwiceArea(a, b, c)) / 2;
      if (t->Type == 0) ++level.type0;
    }
    return levels;
  }

  void Square(long double z, long double from, long double to) {
    Polygon({{{from, from}}, {{to, from}}, {{to, to}}, {{from, to}}}, z);
  }
  // The same 10 x 10 square, an area, on both layers.
  void TwoEqualSquares() {
    for (long double z : {0, 1}) {
      Square(z, 0, 10);
      Area(5, 5, z);
    }
  }
};

// Two layers of the same 10 x 10 square: the mesher's two triangles on z = 0
// (type 1) and on z = 1 (type 0, standing on the first); 8 nodes, 10 edges.
TEST_F(LayeredMesh, TwoEqualLayersGiveEveryTriangleTwice) {
  TwoEqualSquares();

  const auto out = Run("MESH");
  ASSERT_EQ(out.status, 0) << out.message;
  ASSERT_TRUE(document.Meshed);
  // The layered solver's files of the plane mesh, written before it became layered.
  EXPECT_EQ(SolversFile("data11.txt").substr(0, 5), "    4");
  EXPECT_EQ(SolversFile("DATA15.TXT"), "    1\r\n    1\r\n");
  EXPECT_FALSE(SolversFile("regions.txt").empty());
  EXPECT_FALSE(SolversFile("fiesta.tmp").empty());
  EXPECT_EQ(document.MeshElements.Count(), 1 + 4);
  EXPECT_EQ(document.MeshVertices.Count(), 1 + 8);
  EXPECT_EQ(document.MeshEdges.Count(), 1 + 10);
  const auto levels = Levels();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels.at(0).elements, 2);
  EXPECT_EQ(levels.at(0).type0, 0);
  EXPECT_NEAR(static_cast<double>(levels.at(0).area), 100.0, 1e-9);
  EXPECT_EQ(levels.at(1).elements, 2);
  EXPECT_EQ(levels.at(1).type0, 2);
  EXPECT_NEAR(static_cast<double>(levels.at(1).area), 100.0, 1e-9);

  // Each side keeps its boundary marker on both levels; the diagonal has none.
  std::map<std::array<long double, 4>, std::map<int, int>> markers;  // side -> level -> marker
  for (int g = 1; g < document.MeshEdges.Count(); ++g) {
    const EdgeData* e = document.MeshEdges.GetItem(g);
    Point3 a = document.MeshVertices.GetPoint(e->V1), b = document.MeshVertices.GetPoint(e->V2);
    if (std::make_pair(b.x, b.y) < std::make_pair(a.x, a.y)) std::swap(a, b);
    markers[{a.x, a.y, b.x, b.y}][static_cast<int>(a.z)] = e->Conditions.Marker;
  }
  ASSERT_EQ(markers.size(), 5u);
  std::set<int> side_markers;
  for (const auto& [side, by_level] : markers) {
    ASSERT_EQ(by_level.size(), 2u);
    EXPECT_EQ(by_level.at(0), by_level.at(1));
    const bool diagonal = side[0] != side[2] && side[1] != side[3];
    if (diagonal)
      EXPECT_EQ(by_level.at(0), 0);
    else
      side_markers.insert(by_level.at(0));
  }
  EXPECT_EQ(side_markers, (std::set<int>{1, 2, 3, 4}));

  // One mesh polygon and one mesh area per element, on its level.
  ASSERT_EQ(document.MeshFields.Count(), 4);
  EXPECT_EQ(document.MeshAreas.Count(), 4);
  for (int f = 0; f < 4; ++f) {
    const Skew_field& polygon = *document.MeshFields.GetItem(f);
    const ElementData* t = document.MeshElements.GetItem(f + 1);
    EXPECT_EQ(polygon.Layer(), static_cast<int>(document.MeshVertices.GetPoint(t->N1).z));
    EXPECT_EQ(polygon.Mark(), t->Type);
    EXPECT_EQ(polygon.AreaIndex(), f);
    EXPECT_EQ(document.MeshAreas.GetItem(f).MaterialIndex, 0);
  }
}

// A 10 x 10 square on both levels with a 4 x 4 hole in one of them: that
// level loses the triangles of the hole (area 100 − 16), the other keeps all.
TEST_F(LayeredMesh, AHoleOfOneLayerCutsOnlyThatLevel) {
  for (int holed : {1, 0}) {
    SCOPED_TRACE(holed == 1 ? "hole in the top layer" : "hole in the bottom layer");
    document.Clear();
    document.Layers.Add(1);
    for (int z : {0, 1}) {
      Square(z, 0, 10);
      Area(1, 1, z);
    }
    Square(holed, 3, 7);
    Area(5, 5, holed, true);
    WriteSwitches("-p-a4-a");

    // Done, with the word that the switch's 4 bounds the areas sized 10.
    const auto out = Run("MESH");
    ASSERT_EQ(out.status, 1) << out.message;
    EXPECT_NE(out.message.find("ограничена ключом триангулятора MAXAREA: не более 4"), std::string::npos)
        << out.message;
    const auto levels = Levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NEAR(static_cast<double>(levels.at(holed).area), 84.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(levels.at(1 - holed).area), 100.0, 1e-9);
    // Triangles of the top level stand on the bottom one except over the hole
    // of the bottom layer.
    EXPECT_EQ(levels.at(0).type0, 0);
    EXPECT_EQ(levels.at(1).type0, holed == 1 ? levels.at(1).elements : levels.at(0).elements);
    EXPECT_EQ(document.MeshFields.Count(), document.MeshElements.Count() - 1);
  }
}

// Two areas side by side in the bottom layer under one area in the top one:
// both levels keep the two regions of the flattened drawing (each half of
// the square, area 50 per level), and the mesh builds into one prism per
// element, standing on the layer heights 0..2 and 2..5.
TEST_F(LayeredMesh, RegionsFollowTheFlattenedAreasAndBuildIntoPrisms) {
  document.Layers.GetLayer(0)->Thickness = 2;
  document.Layers.GetLayer(1)->Thickness = 3;
  Square(0, 0, 10);
  const int middle_bottom = document.Vertices.AddVertex(5, 0, 0);
  const int middle_top = document.Vertices.AddVertex(5, 10, 0);
  document.Edges.AddEdge(middle_bottom, middle_top);
  document.Edges.SetEnds(1, 1, middle_bottom);  // the bottom side ends at x = 5 ...
  document.Edges.AddEdge(middle_bottom, 2);     // ... and goes on from there
  document.Edges.SetEnds(3, 3, middle_top);
  document.Edges.AddEdge(middle_top, 4);
  Area(2, 5, 0);
  Area(7, 5, 0);
  Square(1, 0, 10);
  Area(5, 5, 1);
  WriteSwitches("-p-a10-a");

  const auto out = Run("MESH");
  ASSERT_EQ(out.status, 0) << out.message;
  std::map<std::pair<int, int>, long double> area_by;  // (level, region) -> area
  std::map<int, std::set<bool>> sides;                 // region -> left of x = 5?
  for (int e = 1; e < document.MeshElements.Count(); ++e) {
    const ElementData* t = document.MeshElements.GetItem(e);
    const Point3 a = document.MeshVertices.GetPoint(t->N1), b = document.MeshVertices.GetPoint(t->N2),
                 c = document.MeshVertices.GetPoint(t->N3);
    area_by[{static_cast<int>(a.z), t->Region}] += std::fabs(TwiceArea(a, b, c)) / 2;
    sides[t->Region].insert((a.x + b.x + c.x) / 3 < 5);
  }
  ASSERT_EQ(area_by.size(), 4u);
  for (const auto& [key, area] : area_by) {
    EXPECT_TRUE(key.second == 1 || key.second == 2);
    EXPECT_NEAR(static_cast<double>(area), 50.0, 1e-9) << "level " << key.first << " region " << key.second;
  }
  EXPECT_EQ(sides[1].size(), 1u);
  EXPECT_EQ(sides[2].size(), 1u);
  EXPECT_NE(*sides[1].begin(), *sides[2].begin());

  const auto levels = Levels();
  document.SetSourceAsLayers(true);
  ASSERT_TRUE(document.SourceAsLayers());
  ASSERT_EQ(document.MeshLayers.Count(), 2);
  EXPECT_EQ(document.MeshLayers.GetLayer(0)->Count(), levels.at(0).elements);
  EXPECT_EQ(document.MeshLayers.GetLayer(1)->Count(), levels.at(1).elements);
  EXPECT_EQ(document.MeshLayers.GetLayer(1)->Thickness, 5);
  for (int layer : {0, 1}) {
    const TPrizma_Element& prism = *document.MeshLayers.GetLayer(layer)->GetItem(0);
    const long double bottom = layer == 0 ? 0 : 2, top = layer == 0 ? 2 : 5;
    for (int face : {0, 4})
      for (const SimpleVertex& corner : document.MeshFields.GetItem(prism.Nodes()[face])->Vertices().Items())
        EXPECT_EQ(document.MeshVertices.GetPoint(corner.VertexIndex).z, face == 0 ? bottom : top);
  }
}

// The extruded model's state: list sizes, and each mesh vertex's height and
// element list (a second extrusion would grow them all).
struct ExtrusionState {
  int vertices, edges, fields, layers;
  bool source_as_layers, quadratic;
  std::vector<std::pair<long double, std::vector<std::int32_t>>> nodes;
  bool operator==(const ExtrusionState&) const = default;
};

ExtrusionState StateOf(const Object_2D& document) {
  ExtrusionState state{document.MeshVertices.Count(), document.MeshEdges.Count(), document.MeshFields.Count(),
                       document.MeshLayers.Count(),   document.SourceAsLayers(),  IsQuadraticMesh(document),
                       {}};
  for (int i = 1; i < document.MeshVertices.Count(); ++i) {
    const VertexData& v = *document.MeshVertices.GetItem(i);
    state.nodes.emplace_back(v.Z, std::vector<std::int32_t>(v.Elements.begin(), v.Elements.begin() + v.ElementCount));
  }
  return state;
}

// A mesh is extruded once. Extruding it again, extruding a 6-node mesh that
// never was, or a document without a layered mesh is refused with a reason
// and changes nothing; a layer stack the build refuses converts nothing
// either, so the same mesh extrudes once the stack is mended.
TEST_F(LayeredMesh, AMeshIsExtrudedOnceAndEveryRefusalLeavesItAsItWas) {
  TwoEqualSquares();
  ASSERT_EQ(Run("MESH").status, 0);

  document.Layers.GetLayer(0)->Thickness = 1;
  document.Layers.GetLayer(1)->Thickness = 0;
  const ExtrusionState meshed = StateOf(document);
  EXPECT_EQ(ExtrudeLayeredMesh(document), MeshExtrusion::kRefusedByLayers);
  EXPECT_EQ(StateOf(document), meshed);
  EXPECT_EQ(MeshExtrusionRefusal(MeshExtrusion::kRefusedByLayers), nullptr);  // the build said why

  document.Layers.GetLayer(1)->Thickness = 3;
  ASSERT_EQ(ExtrudeLayeredMesh(document), MeshExtrusion::kExtruded);
  const ExtrusionState extruded = StateOf(document);
  EXPECT_TRUE(extruded.source_as_layers && extruded.quadratic);
  // 8 nodes of two levels: bottoms at 0 and 1 (level 1 stands on layer 0),
  // tops at 1 and 4; each node lies in the one prism of its level over
  // each of its triangles, listed once.
  std::map<long double, int> heights;
  for (int i = 1; i <= 16; ++i) {
    const auto& [z, elements] = extruded.nodes[static_cast<size_t>(i - 1)];
    ++heights[z];
    EXPECT_EQ(std::set<std::int32_t>(elements.begin(), elements.end()).size(), elements.size()) << "node " << i;
    EXPECT_FALSE(elements.empty()) << "node " << i;
  }
  EXPECT_EQ(heights, (std::map<long double, int>{{0, 4}, {1, 8}, {4, 4}}));

  struct Refused {
    const char* name;
    std::function<void()> arrange;
    MeshExtrusion outcome;
  };
  const Refused cases[] = {
      {"extruded already", [] {}, MeshExtrusion::kAlreadyExtruded},
      {"6-node, never extruded",
       [&] {
         ASSERT_EQ(Run("MESH").status, 0);
         BuildQuadraticMesh(document);
       },
       MeshExtrusion::kAlreadyQuadratic},
      {"no mesh", [&] { document.ClearMesh(); }, MeshExtrusion::kNoLayeredMesh},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    const ExtrusionState before = StateOf(document);
    EXPECT_EQ(ExtrudeLayeredMesh(document), c.outcome);
    EXPECT_EQ(StateOf(document), before);
    ASSERT_NE(MeshExtrusionRefusal(c.outcome), nullptr);
  }
}

// A failed run keeps the layered mesh and the source lists it was built from.
TEST_F(LayeredMesh, AFailedRunKeepsTheMeshAndItsSourceLists) {
  TwoEqualSquares();
  ASSERT_EQ(Run("MESH").status, 0);
  const Skew_fields* source = document.SourceFields.get();
  const int source_polygons = source->Count();
  const int elements = document.MeshElements.Count();
  const int polygons = document.MeshFields.Count();

  ReplaceMesher("exit 3");
  const auto out = Run("MESH");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(document.SourceFields.get(), source);
  EXPECT_EQ(document.SourceFields->Count(), source_polygons);
  EXPECT_EQ(document.MeshElements.Count(), elements);
  EXPECT_EQ(document.MeshFields.Count(), polygons);
  EXPECT_TRUE(document.Meshed);
}

// The layered mesh by its rule, from the mesher's files alone and from which
// level has material where (`covered`, at a triangle's centroid): copy n of
// 2-D triangle t is kept when level n covers it; the kept copies come from
// the last (t, n) to the first, each corner and each edge (N1-N2, N2-N3,
// N3-N1) numbered where it is first met, an edge with the marker of its 2-D
// edge; a copy whose copy one level down is kept has type 0; use counts are
// the kept elements that use a vertex or an edge.
struct LayeredMeshByRule {
  struct Edge {
    int a, b, marker, uses;
  };
  std::vector<Point3> vertices;  // from 1
  std::vector<int> vertex_uses;
  std::vector<Edge> edges;                   // from 1
  std::vector<std::array<int, 8>> elements;  // N1 N2 N3 E1 E2 E3 Region Type, from 1
};

LayeredMeshByRule LayeredMeshOf(const TriangleMesh& plane, int levels,
                                const std::function<bool(int, double, double)>& covered) {
  LayeredMeshByRule expected;
  std::map<std::pair<int, int>, int> plane_marker;  // unordered node pair -> marker
  for (const MeshEdge& e : plane.edges) plane_marker[std::minmax(e.first, e.second)] = e.marker;
  const auto kept = [&](const MeshTriangle& t, int level) {
    double x = 0, y = 0;
    for (int node : t.nodes) {
      x += plane.nodes[static_cast<size_t>(node - 1)].x / 3;
      y += plane.nodes[static_cast<size_t>(node - 1)].y / 3;
    }
    return covered(level, x, y);
  };
  std::map<std::pair<int, int>, int> vertex_of;  // (node, level) -> vertex
  std::map<std::pair<int, int>, int> edge_of;    // unordered vertex pair -> edge
  for (int k = static_cast<int>(plane.triangles.size()) * levels - 1; k >= 0; --k) {
    const MeshTriangle& t = plane.triangles[static_cast<size_t>(k / levels)];
    const int level = k % levels;
    if (!kept(t, level)) continue;
    std::array<int, 3> corner{};
    for (int i = 0; i < 3; ++i) {
      auto [at, added] = vertex_of.try_emplace({t.nodes[i], level}, static_cast<int>(expected.vertices.size()) + 1);
      if (added) {
        const MeshNode& node = plane.nodes[static_cast<size_t>(t.nodes[i] - 1)];
        expected.vertices.push_back({node.x, node.y, static_cast<long double>(level)});
        expected.vertex_uses.push_back(0);
      }
      corner[i] = at->second;
      ++expected.vertex_uses[static_cast<size_t>(corner[i] - 1)];
    }
    std::array<int, 3> side{};
    for (int i = 0; i < 3; ++i) {
      const int a = corner[i], b = corner[(i + 1) % 3];
      auto [at, added] = edge_of.try_emplace(std::minmax(a, b), static_cast<int>(expected.edges.size()) + 1);
      if (added) expected.edges.push_back({a, b, plane_marker.at(std::minmax(t.nodes[i], t.nodes[(i + 1) % 3])), 0});
      side[i] = at->second;
      int& uses = expected.edges[static_cast<size_t>(side[i] - 1)].uses;
      uses = std::min(uses + 1, 255);
    }
    const int type = level > 0 && kept(t, level - 1) ? 0 : 1;
    expected.elements.push_back({corner[0], corner[1], corner[2], side[0], side[1], side[2], t.region, type});
  }
  return expected;
}

// Whatever changes in how the layered mesh is built, the mesh stays the one
// its rule gives, number for number: models whose levels cover all, part or
// different parts of the drawing, at several level counts.
TEST_F(LayeredMesh, TheMeshIsTheOneItsRuleGivesNumberForNumber) {
  const auto inside = [](double x, double y, double x0, double y0, double x1, double y1) {
    return x > x0 && x < x1 && y > y0 && y < y1;
  };
  struct Model {
    const char* what;
    int levels;
    std::function<void()> draw;
    std::function<bool(int, double, double)> covered;
  };
  const auto plate_on_every_level = [this](int levels) {
    return [this, levels] {
      for (int z = 0; z < levels; ++z) {
        Polygon({{{0, 0}}, {{10, 0}}, {{10, 2}}, {{0, 2}}}, z);
        Area(5, 1, z);
      }
    };
  };
  const auto on_plate = [inside](int, double x, double y) { return inside(x, y, 0, 0, 10, 2); };
  const Model models[] = {
      {"a plate, one level", 1, plate_on_every_level(1), on_plate},
      {"a plate on each of four levels", 4, plate_on_every_level(4), on_plate},
      {"a hole in the middle level of three", 3,
       [this] {
         for (int z = 0; z < 3; ++z) {
           Square(z, 0, 10);
           Area(1, 1, z);
         }
         Square(1, 3, 7);
         Area(5, 5, 1, true);
       },
       [inside](int level, double x, double y) {
         return inside(x, y, 0, 0, 10, 10) && !(level == 1 && inside(x, y, 3, 3, 7, 7));
       }},
      {"a whole level, then its left half, then its right half", 3,
       [this] {
         Polygon({{{0, 0}}, {{10, 0}}, {{10, 4}}, {{0, 4}}}, 0);
         Area(5, 2, 0);
         Polygon({{{0, 0}}, {{5, 0}}, {{5, 4}}, {{0, 4}}}, 1);
         Area(2, 2, 1);
         Polygon({{{5, 0}}, {{10, 0}}, {{10, 4}}, {{5, 4}}}, 2);
         Area(7, 2, 2);
       },
       [inside](int level, double x, double y) {
         return level == 0   ? inside(x, y, 0, 0, 10, 4)
                : level == 1 ? inside(x, y, 0, 0, 5, 4)
                             : inside(x, y, 5, 0, 10, 4);
       }},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.what);
    document.Clear();
    while (document.LayerCount() < m.levels) document.Layers.Add(1);
    m.draw();
    WriteSwitches("-p-q28-a0.4-a-A-e-Q");
    const auto out = Run("MESH");
    ASSERT_LE(out.status, 1) << out.message;
    const MeshFilesRead plane = ReadTriangleMeshFiles(env_.solvers(), "a_poly");
    ASSERT_TRUE(plane.ok) << plane.message;
    ASSERT_GT(plane.mesh.triangles.size(), 40u);
    const LayeredMeshByRule expected = LayeredMeshOf(plane.mesh, m.levels, m.covered);

    ASSERT_EQ(document.MeshVertices.Count(), static_cast<int>(expected.vertices.size()) + 1);
    for (int v = 1; v < document.MeshVertices.Count(); ++v) {
      const VertexData& got = *std::as_const(document.MeshVertices).GetItem(v);
      const Point3& want = expected.vertices[static_cast<size_t>(v - 1)];
      ASSERT_TRUE(got.X == want.x && got.Y == want.y && got.Z == want.z) << "vertex " << v;
      ASSERT_EQ(got.UseCount, expected.vertex_uses[static_cast<size_t>(v - 1)]) << "vertex " << v;
    }
    ASSERT_EQ(document.MeshEdges.Count(), static_cast<int>(expected.edges.size()) + 1);
    for (int g = 1; g < document.MeshEdges.Count(); ++g) {
      const EdgeData& got = *std::as_const(document.MeshEdges).GetItem(g);
      const LayeredMeshByRule::Edge& want = expected.edges[static_cast<size_t>(g - 1)];
      ASSERT_EQ((std::array<int, 4>{got.V1, got.V2, got.Conditions.Marker, got.UseCount}),
                (std::array<int, 4>{want.a, want.b, want.marker, want.uses}))
          << "edge " << g;
    }
    ASSERT_EQ(document.MeshElements.Count(), static_cast<int>(expected.elements.size()) + 1);
    for (int e = 1; e < document.MeshElements.Count(); ++e) {
      const ElementData& t = *document.MeshElements.GetItem(e);
      ASSERT_EQ((std::array<int, 8>{t.N1, t.N2, t.N3, t.E1, t.E2, t.E3, t.Region, t.Type}),
                expected.elements[static_cast<size_t>(e - 1)])
          << "element " << e;
      // Its area polygon: over its corners, on its level, marked with its type.
      const Skew_field& polygon = *document.MeshFields.GetItem(e - 1);
      std::set<int> chain;
      for (const SimpleVertex& corner : polygon.Vertices().Items()) chain.insert(corner.VertexIndex);
      EXPECT_EQ(chain, (std::set<int>{t.N1, t.N2, t.N3})) << "element " << e;
      EXPECT_EQ(polygon.Layer(), static_cast<int>(document.MeshVertices.GetPoint(t.N1).z)) << "element " << e;
      EXPECT_EQ(polygon.Mark(), t.Type) << "element " << e;
      EXPECT_EQ(polygon.AreaIndex(), e - 1);
    }
    EXPECT_EQ(document.MeshFields.Count(), document.MeshElements.Count() - 1);
    EXPECT_EQ(document.MeshAreas.Count(), document.MeshElements.Count() - 1);
  }
}

// MESH of a layered task copies the mesh onto every level: the size bound
// weighs the copies, so that a mesh the plane bound lets pass but whose levels
// would not fit is refused before the mesher starts, with the count on all
// levels. The 10 x 2 plate at 6E-4 asks for 33 333 triangles, about 50 000 in
// the mesh.
TEST_F(LayeredMesh, AMeshTooLargeOnItsLevelsIsRefusedBeforeTheMesherStarts) {
  constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
  struct Case {
    const char* what;
    int levels;
    std::uint64_t memory;
    std::vector<std::string> refusal;  // empty: the mesher starts
  };
  const std::vector<Case> cases = {
      {"one level in 512 MB", 1, 512 * MiB, {}},
      {"four levels in 512 MB",
       4,
       512 * MiB,
       {"требуют не меньше 33333 треугольников (в сетке их будет около 50000, в слоистой сетке из 4 уровней около "
        "200000)",
        "предел 512 МБ", "хватит не больше чем на 35320 треугольников сетки с 4 уровнями",
        "наибольшая площадь треугольника 0.0006 (общее ограничение MAXAREA (ключ a))", "уменьшите число слоёв"}},
      {"four levels in 2 GB", 4, 2048 * MiB, {}},
      {"sixteen levels in 2 GB", 16, 2048 * MiB, {"из 16 уровней около 800000", "на 42198 треугольников"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    document.Clear();
    while (document.LayerCount() < c.levels) document.Layers.Add(1);
    for (int z = 0; z < c.levels; ++z) {
      Polygon({{{0, 0}}, {{10, 0}}, {{10, 2}}, {{0, 2}}}, z);
      Area(5, 1, z);
    }
    WriteSwitches("-p-q28-a0.0006-a-A-e-Q");
    ReplaceMesher("touch ran; exit 1");
    std::filesystem::remove(env_.solvers() / "ran");
    MesherRunOptions options;
    options.memory_limit = c.memory;
    const MeshOutcome out = RunTriangleMesher(document, false, kMeshBaseName, options);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(std::filesystem::exists(env_.solvers() / "ran"), c.refusal.empty()) << out.message;
    for (const std::string& part : c.refusal) EXPECT_NE(out.message.find(part), std::string::npos) << out.message;
  }
}

// A stop request (SIGTERM or Ctrl+C to morvis-run) ends each of the builds
// between two elements, and MESH's layered step with the stop's message and
// no mesh passed off as the layered one.
TEST_F(LayeredMesh, AStopRequestEndsTheLayeredBuild) {
  struct StopGuard {
    ~StopGuard() { ClearStopRequest(); }
  };
  const std::string stopped = "Слоистая сетка не построена: Выполнение остановлено по запросу";
  const auto mesh_in_plane = [this] {
    document.Clear();
    while (document.LayerCount() < 3) document.Layers.Add(1);
    for (int z = 0; z < 3; ++z) {
      Polygon({{{0, 0}}, {{10, 0}}, {{10, 2}}, {{0, 2}}}, z);
      Area(5, 1, z);
    }
    WriteSwitches("-p-q28-a0.1-a-A-e-Q");
    ScopedSolversFolder in_solvers;
    const MeshOutcome plane = RunTriangleMesher(document, false);
    ASSERT_LE(plane.status, 1) << plane.message;
  };
  struct Case {
    const char* build;
    std::function<void()> before;  // the builds that run first
    std::function<void()> run;     // the one a stop ends
  };
  const Case cases[] = {
      {"area polygons per level", [] {}, [this] { BuildLayerAreaPolygons(document); }},
      {"the mesh on every level", [this] { BuildLayerAreaPolygons(document); }, [this] { BuildLayeredMesh(document); }},
      {"one area polygon per element",
       [this] {
         BuildLayerAreaPolygons(document);
         BuildLayeredMesh(document);
       },
       [this] { BuildMeshAreaFields(document); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    mesh_in_plane();
    c.before();
    StopGuard guard;
    RequestStop();
    std::string message = "(not stopped)";
    try {
      c.run();
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_EQ(message, stopped);
  }

  mesh_in_plane();
  StopGuard guard;
  RequestStop();
  MeshOutcome out;
  {
    ScopedSolversFolder in_solvers;
    out = MeshLayeredTask(document);
  }
  EXPECT_EQ(out.status, kCommandFailed);
  EXPECT_EQ(out.message, stopped);
  EXPECT_FALSE(document.Meshed);
  EXPECT_EQ(document.MeshElements.Count(), 1);
}

// Compaction keeps what in-area elements use, from the last element back.
TEST(CompactLayeredMeshTest, KeepsTheInAreaElementsAndWhatTheyUse) {
  Vertex_List vertices;
  Edge_List edges(&vertices);
  Element_List_Old elements;
  vertices.AddVertex(0, 0, 0);
  for (const Point3& p : std::vector<Point3>{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}) vertices.AddPoint(p);
  edges.AddEdge(0, 0);
  EdgeConditions marked = DefaultEdgeConditions();
  marked.Marker = 5;
  const int e12 = edges.AddEdgeWithAttributes(1, 2, marked);
  const int e23 = edges.AddEdge(2, 3);
  const int e31 = edges.AddEdge(3, 1);
  const int e24 = edges.AddEdge(2, 4);
  const int e43 = edges.AddEdge(4, 3);
  elements.AddElement(1, 2, 3, e12, e23, e31, 2, 1);
  elements.AddElement(2, 4, 3, e24, e43, e23, -1, 1);  // outside every area
  elements.AddElement(1, 2, 3, e12, e23, e31, 7, 0);   // same corners, kept too

  CompactLayeredMesh(vertices, edges, elements);
  ASSERT_EQ(elements.Count(), 2);
  EXPECT_EQ(elements.GetItem(0)->Region, 7);  // visited from the last
  EXPECT_EQ(elements.GetItem(0)->Type, 0);
  EXPECT_EQ(elements.GetItem(1)->Region, 2);
  EXPECT_EQ(vertices.Count(), 1 + 3);  // vertex (1, 1, 1) went
  EXPECT_EQ(edges.Count(), 1 + 3);
  const ElementData* t = elements.GetItem(1);
  EXPECT_EQ(vertices.GetPoint(t->N1).x, 0);
  EXPECT_EQ(vertices.GetPoint(t->N2).x, 1);
  EXPECT_EQ(edges.GetItem(t->E1)->Conditions.Marker, 5);
  EXPECT_EQ(edges.GetItem(t->E2)->Conditions.Marker, 0);
}

}  // namespace
}  // namespace morvis
