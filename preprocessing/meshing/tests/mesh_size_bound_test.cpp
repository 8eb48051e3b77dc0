// MESH weighs the triangle count the area bounds ask for before the mesher
// starts: the estimate against areas of known size, the refusal naming the
// count, the limit and the bound, and the meshes it lets through.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "meshing_test_support.h"
#include "preprocessing/meshing/mesh_size_bound.h"
#include "preprocessing/meshing/triangle_mesher.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;
using testing::AddArea;
using testing::AddHole;
using testing::AddPolygon;
using testing::MeshingTest;
using testing::StateOf;

class MeshSizeBound : public MeshingTest {
 protected:
  MeshSizeEstimate Estimate(long double global, bool area_switch = true, bool own_bounds = true) {
    return EstimateTriangleCount(document.Vertices, document.Edges, document.Areas, document.Layers,
                                 {.area_switch = area_switch, .own_bounds = area_switch && own_bounds,
                                  .global_max_area = global});
  }
  bool MesherRan() const { return fs::exists(env_.solvers() / "ran"); }
};

TEST_F(MeshSizeBound, TheEstimateIsEachRegionsSizeOverItsBound) {
  // A 10 x 10 square (bound 1) around a 2 x 2 square (bound 0.01) and a
  // 1 x 3 hole: 100 - 4 - 3 = 93 over 1, and 4 over 0.01.
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
  AddPolygon(document, {{{1, 1}}, {{3, 1}}, {{3, 3}}, {{1, 3}}});
  AddPolygon(document, {{{5, 5}}, {{6, 5}}, {{6, 8}}, {{5, 8}}});
  const int outer = AddArea(document, 8, 2, 1);
  const int inner = AddArea(document, 2, 2, 0.01L);
  AddHole(document, 5.5L, 6);
  struct Case {
    const char* what;
    long double global;
    bool area_switch;
    long double triangles;
    int area;
    bool global_bound;
  };
  const std::vector<Case> cases = {
      {"own bounds only", 0, true, 93 + 400, inner, false},
      {"a global bound above both", 5, true, 93 + 400, inner, false},
      {"a global bound between them bounds the outer area", 0.5L, true, 93 / 0.5L + 400, inner, false},
      {"a global bound below both", 0.001L, true, 97 / 0.001L, outer, true},
      {"the area switch off: no bound at all", 0.001L, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MeshSizeEstimate e = Estimate(c.global, c.area_switch);
    EXPECT_NEAR(static_cast<double>(e.triangles), static_cast<double>(c.triangles), 1e-9 * (1 + c.triangles));
    EXPECT_EQ(e.area, c.area);
    EXPECT_EQ(e.bound_is_global, c.global_bound);
  }
  // A number after a with no bare a: the mesher reads no area's own bound,
  // the global one holds everywhere (97 over 2).
  EXPECT_NEAR(static_cast<double>(Estimate(2, true, false).triangles), 97 / 2.0, 1e-9);
  // An area of bound 0 takes the global one.
  document.Areas.GetItem(outer).MaxTriangleArea = 0;
  EXPECT_NEAR(static_cast<double>(Estimate(2).triangles), 93 / 2.0 + 400, 1e-9);
}

TEST_F(MeshSizeBound, MeshRefusesBeforeTheMesherStartsAndChangesNothing) {
  // The 10 x 2 plate of the report: 20 square units.
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 2}}, {{0, 2}}});
  const int plate = AddArea(document, 5, 1, 0);
  document.Areas.GetItem(plate).Name = "Пластина";
  struct Case {
    const char* what;
    const char* switches;
    long double own;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the global MAXAREA",
       "-p-q28-a0.000000001-a-A-e",
       0,
       {"требуют не меньше 20000000000 треугольников", "построить не больше ", "область 1 (Пластина)",
        "её площадь 20, наибольшая площадь треугольника 1E-9 (общее ограничение MAXAREA (ключ a))"}},
      {"the area's own bound",
       "-p-q28-a1-a-A-e",
       1e-10L,
       {"требуют не меньше 200000000000 треугольников",
        "наибольшая площадь треугольника 1E-10 (собственное ограничение площади области)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSwitches(c.switches);
    document.Areas.GetItem(plate).MaxTriangleArea = c.own;
    ReplaceMesher("touch ran");
    const testing::DocumentState before = StateOf(document);
    const Outcome out = Run("MESH");
    EXPECT_EQ(out.status, kCommandFailed);
    for (const std::string& part : c.expected) EXPECT_NE(out.message.find(part), std::string::npos) << out.message;
    EXPECT_FALSE(MesherRan());
    EXPECT_TRUE(StateOf(document) == before);
  }
}

TEST_F(MeshSizeBound, TheLimitFollowsTheMesherMemoryBound) {
  DrawSquare(0.05L);  // 100 / 0.05 = 2000 triangles at least
  WriteSwitches("-p-a-A-e");
  MesherRunOptions options;
  options.memory_limit = kMesherBaseBytes + 1000 * kMesherBytesPerTriangle;
  const MeshOutcome refused = RunTriangleMesher(document, false, kMeshBaseName, options);
  EXPECT_EQ(refused.status, kCommandFailed);
  EXPECT_NE(refused.message.find("требуют не меньше 2000 треугольников, а триангулятор может построить не больше 1000"),
            std::string::npos)
      << refused.message;
  EXPECT_FALSE(document.Meshed);

  // Within the count it can hold the mesher runs and the mesh keeps the
  // bound (under the program's own memory bound: a checked build's mesher
  // needs more than the 17 MB above just to start).
  document.Areas.GetItem(1).MaxTriangleArea = 0.5L;
  ASSERT_GE(MeshTriangleLimit(options.memory_limit), 200u);
  const MeshOutcome meshed = RunTriangleMesher(document, false, kMeshBaseName);
  EXPECT_NE(meshed.status, kCommandFailed) << meshed.message;
  EXPECT_GE(document.MeshElements.Count() - 1, 200) << meshed.message;
  EXPECT_EQ(MeshTriangleLimit(std::uint64_t{1} << 62), kMesherMaxTriangles);
}

}  // namespace
}  // namespace morvis
