// tranplane run as morvis runs it, on models whose answers are known: a
// dielectric slab between two electrodes (the potential exactly linear at
// every step) and a clamped bar under a suddenly applied end traction (the
// tip's period 4L/c of the wave along it); and a step file that cannot be
// written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/console_exit_codes.h"
#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/tests/transient_test_files.h"

namespace morvis::solvers::transient {
namespace {

using morvis::testing::TempDir;
using solvers::testing::FileLines;
using solvers::testing::RunProgram;
using testing::ReadStep;
using testing::StepNode;
using testing::WriteTimeData;

// A dielectric slab 2 x 1 between electrodes at y = 0 (0 V) and y = 1 (10 V).
solvers::testing::SolverInputModel DielectricSlab() {
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::PiezoFlags();
  region.material = solvers::testing::Pzt4Material();
  for (auto& row : region.material.e)
    for (double& x : row) x = 0;  // a dielectric: no coupling to the displacements
  solvers::testing::SolverInputModel model = solvers::testing::RectangleModel(0, 0, 2, 1, 2, 3, region);
  model.model_edges[0].phi_kind = 1;  // bottom at 0 V
  model.model_edges[2].phi_kind = 1;  // top at 10 V
  model.model_edges[2].phi[0] = model.model_edges[2].phi[1] = 10;
  return model;
}

TEST(TransientRun, DielectricSlabBetweenElectrodesHasALinearPotentialAtEveryStep) {
  TempDir dir;
  DielectricSlab().Write(dir.path());
  WriteTimeData(dir.path(), 4, 2, 1e-3);
  const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  for (int step = 1; step <= 2; ++step) {
    double t = 0;
    const std::map<int, StepNode> nodes = ReadStep(dir.path(), step, &t);
    ASSERT_EQ(nodes.size(), xy.size()) << "every node has its line";
    EXPECT_NEAR(t, 5e-4 * step, 1e-15);
    for (const auto& [n, s] : nodes) {
      EXPECT_NEAR(s.fi, 10 * OneBased(xy, n)[1], 1e-9) << "node " << n;
      EXPECT_NEAR(s.u, 0, 1e-15);
      EXPECT_EQ(s.psi, 0);
    }
  }
  EXPECT_TRUE(ReadStep(dir.path(), 3).empty());
  EXPECT_EQ(FileLines(dir.path() / "AI.TXT").size(), FileLines(dir.path() / "AIM1.TXT").size());
}

// A step file that cannot be written whole (the file-size limit, as on a
// full disk) stops the run with the exit code of a full disk and a message
// naming it and the system's reason; it is left neither
// under its name, cut short, nor aside, and no final state is written for it.
TEST(TransientRun, AFailedStepFileWriteLeavesNoFileCutShortUnderItsName) {
  TempDir scratch, dir;
  for (const TempDir* d : {&scratch, &dir}) {
    DielectricSlab().Write(d->path());
    WriteTimeData(d->path(), 4, 2, 1e-3);
  }
  const auto failed = solvers::testing::RunFailingToWrite(
      "00000001.TM", scratch.path(), dir.path(), [](const std::filesystem::path& folder) { return RunProgram(TRANPLANE_PROGRAM, folder); });
  if (!failed) GTEST_SKIP() << "no file size limit here";
  EXPECT_EQ(failed->exit_code, kExitNoRoomForOutput) << failed->output;
  EXPECT_NE(failed->output.find(std::string(kOutputNotWrittenHead) + "00000001.TM: " +
                                std::strerror(EFBIG) + "\n"),
            std::string::npos)
      << failed->output;
  for (const std::string& name : failed->files) {
    EXPECT_FALSE(name.ends_with(".TM")) << name;
    EXPECT_NE(name.front(), '~') << name;
    EXPECT_NE(name, "AI.TXT");
    EXPECT_NE(name, "AIM1.TXT");
  }
}

// The plane bar along x clamped at its left end, and the axisymmetric rod
// along the axis on a roller at its base: with nu = 0 both are
// one-dimensional.
TEST(TransientRun, ClampedBarUnderAStepLoadSwingsWithThePeriodOfItsWave) {
  const double young = 2e11, density = 7800, L = 1, stress = 1e6;
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(young, 0.0, density);
  for (const bool axisymmetric : {false, true}) {
    SCOPED_TRACE(axisymmetric ? "tranaxi" : "tranplane");
    TempDir dir;
    solvers::testing::SolverInputModel model =
        axisymmetric ? solvers::testing::RectangleModel(0, 0, 0.05, L, 1, 20, region)
                     : solvers::testing::RectangleModel(0, 0, L, 0.1, 20, 1, region);
    const int held = axisymmetric ? 0 : 3, loaded = axisymmetric ? 2 : 1;
    model.task_type = 2;  // plane stress
    model.model_edges[static_cast<size_t>(held)].un_on = 1;
    model.model_edges[static_cast<size_t>(held)].ut_on = axisymmetric ? 0 : 1;
    model.model_edges[static_cast<size_t>(loaded)].sigma_n_kind = 1;
    model.model_edges[static_cast<size_t>(loaded)].sigma_n[0] = stress;
    model.model_edges[static_cast<size_t>(loaded)].sigma_n[1] = stress;
    model.Write(dir.path());
    const double c = std::sqrt(young / density), period = 4 * L / c;
    // The output every kout-th step still samples the period some 160 times.
    const int steps = axisymmetric ? 400 : 800;
    const int kout = axisymmetric ? 2 : 4;
    WriteTimeData(dir.path(), steps, kout, 1.6 * period);
    const solvers::testing::ProgramResult run = RunProgram(axisymmetric ? TRANAXI_PROGRAM : TRANPLANE_PROGRAM, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The tip's displacement crosses its static value sL/E going up at L/c and
    // again at 5L/c.
    const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
    const double tip_x = axisymmetric ? 0 : L, tip_y = axisymmetric ? L : 0;
    int tip = 0;
    for (size_t n = 0; n < xy.size(); ++n)
      if (std::fabs(xy[n][0] - tip_x) < 1e-12 && std::fabs(xy[n][1] - tip_y) < 1e-12) tip = static_cast<int>(n) + 1;
    ASSERT_NE(tip, 0);
    const double u_static = stress * L / young;
    std::vector<double> rising;
    double previous = 0, previous_t = 0;
    for (int file = 1; file <= steps / kout; ++file) {
      double t = 0;
      const StepNode node = ReadStep(dir.path(), file, &t).at(tip);
      const double u = std::fabs(axisymmetric ? node.v : node.u);
      if (previous < u_static && u >= u_static)
        rising.push_back(previous_t + (u_static - previous) / (u - previous) * (t - previous_t));
      previous = u;
      previous_t = t;
    }
    ASSERT_GE(rising.size(), 2u);
    EXPECT_NEAR(rising[1] - rising[0], period, 0.02 * period);
  }
}

// A vertex moved in its local axes (normal (c, s)): the end of a swinging
// bar steps to the prescribed displacement and holds it at every step, w1
// along the normal and w2 along the tangent (-s, c), or w1 along the normal
// alone.
TEST(TransientRun, VertexDisplacementInLocalAxesHoldsAtEveryStep) {
  const double c = 0.6, s = 0.8, w1 = 1e-5, w2 = -2e-5;
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(2e11, 0.25, 7800);
  for (const bool both : {true, false}) {
    SCOPED_TRACE(both ? "normal and tangent" : "normal only");
    solvers::testing::SolverInputModel model = solvers::testing::RectangleModel(0, 0, 1, 0.2, 8, 2, region);
    model.model_edges[3].un_on = model.model_edges[3].ut_on = 1;
    solvers::testing::TestVertexCondition end;
    end.vertex = 2;  // (1, 0)
    end.kinds[0] = 2;
    end.values[0] = w1;
    if (both) {
      end.kinds[1] = 2;
      end.values[1] = w2;
    }
    end.normal[0] = c;
    end.normal[1] = s;
    model.vertex_conditions = {end};
    TempDir dir;
    model.Write(dir.path());
    WriteTimeData(dir.path(), 6, 1, 6e-5);
    const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (int step = 1; step <= 6; ++step) {
      const StepNode node = ReadStep(dir.path(), step).at(2);
      EXPECT_NEAR(c * node.u + s * node.v, w1, 1e-12) << "step " << step;
      if (both) {
        EXPECT_NEAR(-s * node.u + c * node.v, w2, 1e-12) << "step " << step;
      }
    }
    // The free component moves with the bar (it is not held at 0).
    if (!both) {
      const StepNode last = ReadStep(dir.path(), 6).at(2);
      EXPECT_GT(std::fabs(-s * last.u + c * last.v), 1e-9);
    }
  }
}

// A run continued from the final state it left (AIM1.TXT, AI.TXT renamed to
// AIM10.TXT, AI0.TXT) goes on as the uninterrupted run does: a bar set
// swinging by a load that is then taken away, 60 free steps at once against
// 30 and 30 more after a restart.
TEST(TransientRun, RestartFromTheFinalStateReproducesTheFreeResponse) {
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(2e11, 0.25, 7800);
  solvers::testing::SolverInputModel model = solvers::testing::RectangleModel(0, 0, 1, 0.2, 8, 2, region);
  model.model_edges[3].un_on = model.model_edges[3].ut_on = 1;
  const double dt = 2e-5;
  const auto copy_state = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from / "AIM1.TXT", to / "AIM10.TXT", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(from / "AI.TXT", to / "AI0.TXT", std::filesystem::copy_options::overwrite_existing);
  };
  TempDir loaded, whole, first, second;
  model.model_edges[1].sigma_t_kind = 1;  // a shear on the free end sets it swinging
  model.model_edges[1].sigma_t[0] = model.model_edges[1].sigma_t[1] = 1e7;
  model.Write(loaded.path());
  WriteTimeData(loaded.path(), 10, 10, 10 * dt);
  ASSERT_EQ(RunProgram(TRANPLANE_PROGRAM, loaded.path()).exit_code, 0);
  model.model_edges[1].sigma_t_kind = 0;
  for (const TempDir* d : {&whole, &first, &second}) {
    model.Write(d->path());
    copy_state(loaded.path(), d->path());
  }
  WriteTimeData(whole.path(), 60, 60, 60 * dt);
  WriteTimeData(first.path(), 30, 30, 30 * dt);
  ASSERT_EQ(RunProgram(TRANPLANE_PROGRAM, whole.path()).exit_code, 0);
  ASSERT_EQ(RunProgram(TRANPLANE_PROGRAM, first.path()).exit_code, 0);
  copy_state(first.path(), second.path());
  WriteTimeData(second.path(), 30, 30, 30 * dt);
  ASSERT_EQ(RunProgram(TRANPLANE_PROGRAM, second.path()).exit_code, 0);
  const std::map<int, StepNode> expected = ReadStep(whole.path(), 1), got = ReadStep(second.path(), 1);
  ASSERT_EQ(got.size(), expected.size());
  double scale = 0;
  for (const auto& [n, s] : expected) scale = std::max(scale, std::hypot(s.u, s.v));
  ASSERT_GT(scale, 0);
  for (const auto& [n, s] : expected) {
    EXPECT_NEAR(got.at(n).u, s.u, 1e-10 * scale) << "node " << n;
    EXPECT_NEAR(got.at(n).v, s.v, 1e-10 * scale) << "node " << n;
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
