// What the mesh and the conditions leave singular stops a solver before any
// factorisation, on both engines, with a message that names the body and the
// motion, whatever the rounding; what they hold runs. (A floating potential
// through every solver: singular_system_test.cpp.)
#include "solvers/common/conditions/structural_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

using testing::SolverInputModel;

std::string StopLine(const std::string& output) { return testing::LineFrom(output, "The system is singular"); }

// A PZT-4 block 4 x 1 mm with its electrodes (bottom grounded, top at 100 V)
// and a pull on its right side; `hold` gives it its supports.
SolverInputModel Block(const std::function<void(SolverInputModel&)>& hold) {
  SolverInputModel m =
      testing::RectangleModel(0, 0, 4e-3, 1e-3, 8, 2, {testing::PiezoFlags(), 0, testing::Pzt4Material()});
  m.model_edges[0].phi_kind = 1;
  m.model_edges[2].phi_kind = 1;
  m.model_edges[2].phi[0] = 100;
  m.model_edges[1].sigma_n_kind = 1;
  m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = 1e6;
  hold(m);
  return m;
}

// Without inertia (a static run at OMEGA = 0) a body must be held against
// every rigid motion: the message names the motion left; with inertia
// (OMEGA > 0) a free body runs.
TEST(StructuralCheck, AStaticBodyFreeToMoveStopsNamingTheMotion) {
  const auto roller_below = [](SolverInputModel& m) { m.model_edges[0].un_on = 1; };
  const auto pinned = [](SolverInputModel& m) { m.vertex_conditions.push_back({.vertex = 1, .kinds = {1, 1, 0, 0}}); };
  struct Case {
    const char* name;
    std::function<void(SolverInputModel&)> hold;
    const char* program;
    const char* stop;  // what the message ends with, null: it runs
  } cases[] = {
      {"on a roller below", roller_below, PIEZOPLANE_PROGRAM,
       "u): the body is not held against rigid motion (the body of region 1 can slide along x)"},
      {"pinned at a corner", pinned, PIEZOPLANE_PROGRAM,
       "the body is not held against rigid motion (the body of region 1 can turn about the point (0, 0) m)"},
      {"held nowhere", [](SolverInputModel&) {}, PIEZOPLANE_PROGRAM,
       "the body is not held against rigid motion (the body of region 1 is held nowhere: it can slide and turn)"},
      {"pinned at a corner, on a roller at the other",
       [](SolverInputModel& m) {
         m.vertex_conditions.push_back({.vertex = 1, .kinds = {1, 1, 0, 0}});
         m.vertex_conditions.push_back({.vertex = 2, .kinds = {0, 1, 0, 0}});
       },
       PIEZOPLANE_PROGRAM, nullptr},
      {"on a roller below, held at a corner across it",
       [&](SolverInputModel& m) {
         roller_below(m);
         m.vertex_conditions.push_back({.vertex = 1, .kinds = {1, 0, 0, 0}});
       },
       PIEZOPLANE_PROGRAM, nullptr},
      {"on a roller below at 1 kHz", roller_below, PIEZOPLANE_PROGRAM, nullptr},
      {"a ring held radially on its inner side", [](SolverInputModel& m) { m.model_edges[3].un_on = 1; },
       PIEZOAXI_PROGRAM,
       "v): the body is not held against rigid motion (the body of region 1 can move along the axis)"},
      {"a ring on a roller below", roller_below, PIEZOAXI_PROGRAM, nullptr},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : testing::kBothEngines) {
      SCOPED_TRACE(std::string(c.name) + ", " + testing::EngineName(engine));
      SolverInputModel m = Block(c.hold);
      if (std::string(c.name).find("1 kHz") != std::string::npos) m.omega = 2 * M_PI * 1000;
      if (std::string(c.program) == PIEZOAXI_PROGRAM)
        for (auto& v : m.vertices) v[0] += 2e-3;  // a ring from r = 2 mm
      morvis::testing::TempDir dir;
      m.Write(dir.path());
      const testing::ProgramResult run = testing::RunProgram(c.program, dir.path(), engine);
      if (!c.stop) {
        EXPECT_EQ(run.exit_code, 0) << run.output;
        continue;
      }
      EXPECT_EQ(run.exit_code, 2) << run.output;
      EXPECT_NE(StopLine(run.output).find(c.stop), std::string::npos) << run.output;
      EXPECT_FALSE(std::filesystem::exists(dir / "DEFORM.TXT"));
    }
}

// Three regions in a row, 2 x 1 mm each: PZT-4, an elastic one, PZT-4. The
// outer two carry the potential, each a body of its own unless an electrode
// ties them; region 1 is grounded below and at 100 V above.
SolverInputModel ThreeRegions() {
  SolverInputModel m =
      testing::RectangleModel(0, 0, 6e-3, 1e-3, 12, 2, {testing::PiezoFlags(), 0, testing::Pzt4Material()});
  m.regions.push_back({testing::ElasticFlags(), 0, testing::IsotropicMaterial(70e9, 0.3, 2700)});
  m.regions.push_back({testing::PiezoFlags(), 0, testing::Pzt4Material()});
  testing::AssignRegions(m, [](double x, double) { return x < 2e-3 ? 1 : x < 4e-3 ? 2 : 3; });
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;  // clamped below
  const int ground = testing::AddModelEdge(m, testing::VertexAt(m, 0, 0), testing::VertexAt(m, 2e-3, 0),
                                           [](double x, double y) { return y < 1e-9 && x < 2.001e-3; });
  m.model_edges[static_cast<size_t>(ground) - 1].un_on = m.model_edges[static_cast<size_t>(ground) - 1].ut_on = 1;
  m.model_edges[static_cast<size_t>(ground) - 1].phi_kind = 1;
  const int live = testing::AddModelEdge(m, testing::VertexAt(m, 0, 1e-3), testing::VertexAt(m, 2e-3, 1e-3),
                                         [](double x, double y) { return y > 0.999e-3 && x < 2.001e-3; });
  m.model_edges[static_cast<size_t>(live) - 1].phi_kind = 1;
  m.model_edges[static_cast<size_t>(live) - 1].phi[0] = 100;
  return m;
}

// Each body carrying the potential needs a prescribed potential of its own
// or one it is tied to; a floating electrode alone leaves the level free.
TEST(StructuralCheck, EveryBodyCarryingThePotentialNeedsItsLevel) {
  const auto floating = [](SolverInputModel& m, double from, double to, int group) {
    const int e =
        testing::AddModelEdge(m, testing::VertexAt(m, from, 1e-3), testing::VertexAt(m, to, 1e-3),
                              [=](double x, double y) { return y > 0.999e-3 && x > from - 1e-9 && x < to + 1e-9; });
    m.model_edges[static_cast<size_t>(e) - 1].phi_kind = 2;
    m.model_edges[static_cast<size_t>(e) - 1].contact_group = group;
  };
  struct Case {
    const char* name;
    std::function<void(SolverInputModel&)> more;
    bool stops;  // naming region 3
  } cases[] = {
      {"region 3 without a condition", [](SolverInputModel&) {}, true},
      {"region 3 under a floating electrode", [&](SolverInputModel& m) { floating(m, 4e-3, 6e-3, 7); }, true},
      {"region 3 grounded below",
       [](SolverInputModel& m) {
         const int e = testing::AddModelEdge(m, testing::VertexAt(m, 4e-3, 0), testing::VertexAt(m, 6e-3, 0),
                                             [](double x, double y) { return y < 1e-9 && x > 3.999e-3; });
         m.model_edges[static_cast<size_t>(e) - 1].un_on = m.model_edges[static_cast<size_t>(e) - 1].ut_on = 1;
         m.model_edges[static_cast<size_t>(e) - 1].phi_kind = 1;
       },
       false},
      {"region 3 tied to region 1 by a floating electrode",
       [&](SolverInputModel& m) {
         floating(m, 4e-3, 6e-3, 7);
         const int e = testing::AddModelEdge(m, testing::VertexAt(m, 0, 0), testing::VertexAt(m, 0, 1e-3),
                                             [](double x, double) { return x < 1e-9; });
         m.model_edges[static_cast<size_t>(e) - 1].phi_kind = 2;
         m.model_edges[static_cast<size_t>(e) - 1].contact_group = 7;
       },
       false},
      {"region 3 touching region 1", [](SolverInputModel& m) { m.regions[1] = m.regions[0]; }, false},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : testing::kBothEngines) {
      SCOPED_TRACE(std::string(c.name) + ", " + testing::EngineName(engine));
      SolverInputModel m = ThreeRegions();
      c.more(m);
      morvis::testing::TempDir dir;
      m.Write(dir.path());
      const testing::ProgramResult run = testing::RunProgram(PIEZOPLANE_PROGRAM, dir.path(), engine);
      if (!c.stops) {
        EXPECT_EQ(run.exit_code, 0) << run.output;
        continue;
      }
      EXPECT_EQ(run.exit_code, 2) << run.output;
      EXPECT_NE(StopLine(run.output)
                    .find(", fi): the electric potential is prescribed nowhere in a region that carries it (the "
                          "body of region 3: "),
                std::string::npos)
          << run.output;
    }
}

}  // namespace
}  // namespace morvis::solvers
