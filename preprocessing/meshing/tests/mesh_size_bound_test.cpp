// MESH weighs the triangle count the area bounds ask for before the mesher
// starts: the estimate against areas of known size, the refusal naming the
// count, the memory and the bound, the meshes it lets through, and what a
// mesher that still runs out of memory is said to have run out for.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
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
       {"требуют не меньше 20000000000 треугольников", "(в сетке их будет около 30000000000)", "область 1 (Пластина)",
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

// The disc example's cross-section (10 x 2, 20 mm²) with a maximum triangle
// area a: a mesh of about 1.5 · 20 / a triangles. Measured by hand (MESH, then
// SOLVE's 6-node mesh and solver files) at a = 3E-5: 1 025 179 triangles,
// morvis at 2.47 GiB after the mesher's 0.22 GiB; at a = 6E-7 the mesher alone
// took 12 GB and 105 s before it ran out of the half of 24 GB it may take.
TEST_F(MeshSizeBound, TheLimitFollowsTheMemoryFigure) {
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 2}}, {{0, 2}}});
  AddArea(document, 5, 1, 0);
  constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
  struct Case {
    const char* what;
    std::uint64_t memory;
    const char* max_area;
    std::vector<std::string> refusal;  // empty: the mesher starts
  };
  const std::vector<Case> cases = {
      {"the disc at 6E-7 on a machine of 24 GB",
       12 * GiB,
       "0.0000006",
       {"требуют не меньше 33333333 треугольников (в сетке их будет около 50000000)", "предел 12288 МБ",
        "наибольшая площадь треугольника 6E-7 (общее ограничение MAXAREA (ключ a))"}},
      {"10^6 triangles in 12 GiB", 12 * GiB, "0.00003", {}},
      {"10^6 triangles take more than 2 GiB", 2 * GiB, "0.00003", {"около 1000000", "предел 2048 МБ"}},
      {"10^6 triangles in 3 GiB", 3 * GiB, "0.00003", {}},
      {"the disc at 6E-7 in 256 GiB", 256 * GiB, "0.0000006", {}},
      {"past what the mesher counts in int",
       4096 * GiB,
       "0.00000001",
       {"около 3000000000", "не больше чем на 178956970 треугольников"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSwitches(std::string("-p-q28-a") + c.max_area + "-a-A-e-Q");
    ReplaceMesher("touch ran; exit 1");
    fs::remove(env_.solvers() / "ran");
    MesherRunOptions options;
    options.memory_limit = c.memory;
    const MeshOutcome out = RunTriangleMesher(document, false, kMeshBaseName, options);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(MesherRan(), c.refusal.empty()) << out.message;
    for (const std::string& part : c.refusal) EXPECT_NE(out.message.find(part), std::string::npos) << out.message;
  }
}

// A mesher that grows until morvis stops it at its memory bound: the message
// names the memory and its figure, and the angle only where the angle is
// past what the mesher is sure to reach.
TEST_F(MeshSizeBound, AMesherStoppedForMemorySaysWhy) {
  DrawSquare(10);  // 10 triangles asked for
  struct Case {
    const char* switches;
    const char* cause;
    bool names_angle;
  };
  const std::vector<Case> cases = {
      {"-p-q28-a-A-e",
       "сетка получается много мельче, чем требуют ограничения площади треугольников (они требуют около 15, "
       "триангулятору на них нужно около 17 МБ); минимальный угол 28° триангулятор заведомо соблюдает, и по модели "
       "не видно, что заставляет триангулятор так мельчить сетку",
       false},
      {"-p-q33-a-A-e", "минимальный угол 33° (ключ q) больше 28.6°", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    WriteSwitches(c.switches);
    ReplaceMesher("x=$(tr '\\0' x </dev/zero)");
    MesherRunOptions options;
    options.memory_limit = std::uint64_t{80} << 20;
    const testing::DocumentState before = StateOf(document);
    const MeshOutcome out = RunTriangleMesher(document, false, kMeshBaseName, options);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message.find("Триангулятору не хватило памяти (out of memory, предел 80 МБ): "), 0u) << out.message;
    EXPECT_NE(out.message.find(c.cause), std::string::npos) << out.message;
    EXPECT_EQ(out.message.find("ключ q") != std::string::npos, c.names_angle) << out.message;
    EXPECT_TRUE(StateOf(document) == before);
  }
}

// A mesher that runs past its time limit, or that something outside kills
// with signal 9 when it has grown near its bound (the system's out-of-memory
// killer), is given a cause as one stopped at its memory bound is: the area
// bounds when the mesh they ask for takes the greater part of the time, else
// an angle past what the mesher is sure to reach, else that neither explains
// it. One killed while small is given none.
TEST_F(MeshSizeBound, AMesherPastItsTimeOrKilledBySignal9SaysWhy) {
  DrawSquare(10);
  constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
  struct Case {
    const char* what;
    std::string mesher;
    const char* switches;
    std::string message;  // the start of it: what ended the run, then the cause
    std::uint64_t memory = 8192 * MiB;  // the mesh passes the size bound on any machine
    int milliseconds = 300;
  };
  const std::string kPastTime = "Триангуляция прервана: она длилась дольше 0.3 с: ";
  const std::string kKilledNear =
      "Программа триангуляции остановлена системой (сигнал 9), вероятнее всего, из-за нехватки памяти (out of "
      "memory: она занимала 8";
  const std::string kKilled = "Программа триангуляции остановлена системой (сигнал 9)";
  const std::string bounds = kPastTime +
                             "ограничения площади треугольников требуют не меньше 500000 треугольников (в сетке их "
                             "будет около 750000, триангулятору на них нужно около 2.1 с); больше всего их требует "
                             "область 1";
  const std::string angle = "минимальный угол 33° (ключ q) больше 28.6°";
  const std::string no_cause_in_time =
      "ни ограничения площади треугольников (они требуют около 15, триангулятору на них нужно около ";
  // Holds 80 MB, near a bound of 96 MB, and is killed.
  const std::string near = std::string("exec '") + MEMORY_HOLDER_PROGRAM + "' 80 9 100";
  const Case cases[] = {
      {"past the time, the bounds ask for much", "exec sleep 60", "-p-q28-a0.0002-a-A-e", bounds},
      {"past the time at q33", "exec sleep 60", "-p-q33-a-A-e", kPastTime + angle},
      {"past the time, nothing asks for it", "exec sleep 60", "-p-q28-a-A-e", kPastTime + no_cause_in_time},
      {"killed near its bound at q33", near, "-p-q33-a-A-e", kKilledNear, 96 * MiB, 5000},
      {"killed near its bound, nothing asks for it", near, "-p-q28-a-A-e", kKilledNear, 96 * MiB, 5000},
      // Small, it may have been killed for any reason: no cause is given.
      {"killed small at q33", "kill -s KILL $$", "-p-q33-a-A-e", kKilled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSwitches(c.switches);
    ReplaceMesher(c.mesher);
    MesherRunOptions options;
    options.time_limit = std::chrono::milliseconds(c.milliseconds);
    options.memory_limit = c.memory;
    const testing::DocumentState before = StateOf(document);
    const MeshOutcome out = RunTriangleMesher(document, false, kMeshBaseName, options);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message.find(c.message), 0u) << out.message;
    if (c.message == kKilled) {
      EXPECT_EQ(out.message, kKilled);
    }
    if (c.message == kKilledNear) {
      const std::string cause = std::string(c.switches).find("q33") != std::string::npos
                                    ? angle
                                    : "сетка получается много мельче, чем требуют ограничения площади";
      EXPECT_NE(out.message.find(cause), std::string::npos) << out.message;
    }
    EXPECT_TRUE(StateOf(document) == before);
  }
}

// Which cause a mesher out of memory is given, from the triangles the area
// bounds ask for, the bound it had and the minimum angle.
TEST(MesherMemoryCause, TheAreaBoundsThenTheAngleThenTheGeometry) {
  constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
  MeshSizeEstimate estimate;
  estimate.area = 1;
  estimate.area_name = "Пластина";
  estimate.area_size = 20;
  estimate.bound = 6e-7L;
  estimate.bound_is_global = true;
  struct Case {
    const char* what;
    long double triangles;
    std::uint64_t memory;
    std::optional<double> angle;
    const char* cause;
  };
  // 16 MB and 1.5 · 300 bytes per triangle asked for: 10^6 triangles fill
  // 445 MB of the mesher.
  const std::vector<Case> cases = {
      {"the bounds fill the memory", 1e6L, 800 * MiB, 28,
       "ограничения площади треугольников требуют не меньше 1000000 треугольников (в сетке их будет около 1500000, "
       "триангулятору на них нужно около 446 МБ); больше всего их требует область 1 (Пластина): её площадь 20, "
       "наибольшая площадь треугольника 6E-7 (общее ограничение MAXAREA (ключ a))"},
      {"the bounds before the angle", 1e6L, 800 * MiB, 33, "требуют не меньше 1000000 треугольников"},
      {"the bounds fill less than half: the angle", 1e6L, 1000 * MiB, 33, "минимальный угол 33° (ключ q)"},
      // Neither explains it: what is known is said, and no part of the model
      // is guessed at.
      {"an angle the mesher reaches is no cause", 1e6L, 1000 * MiB, 28.6,
       "сетка получается много мельче, чем требуют ограничения площади треугольников (они требуют около 1500000, "
       "триангулятору на них нужно около 446 МБ); минимальный угол 28.6° триангулятор заведомо "
       "соблюдает, и по модели не видно, что заставляет триангулятор так мельчить сетку"},
      {"no q at all", 1e6L, 1000 * MiB, std::nullopt, "446 МБ); минимальный угол не задан, и по модели не видно"},
      {"no bounds at all", 0, 1000 * MiB, std::nullopt,
       "сетка получается много мельче, чем требуют ограничения площади треугольников; минимальный угол не задан"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    estimate.triangles = c.triangles;
    if (c.triangles == 0) estimate.area = 0;
    const std::string cause = MesherMemoryCause(estimate, c.memory, c.angle);
    EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
    EXPECT_EQ(cause.find("геометри"), std::string::npos) << cause;
  }
}

}  // namespace
}  // namespace morvis
