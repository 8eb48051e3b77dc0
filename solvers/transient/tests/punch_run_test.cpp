// Punches in tranplane and tranaxi: the first displacement (u, or u_r) of
// every node of the punch's edge tied to one value, the group's equation the
// sum of its members' with the punch's force. Checked on bars and a cylinder
// whose answers are known: a force P on the tied end of a bar (nu = 0) of
// height H stretches it uniformly, u = P x / (E H) (plane, P per metre of
// depth); on the outer face of a solid cylinder held between two rollers it
// gives u_r = P r / (2 pi R h E) (P on the whole ring).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/tests/transient_test_files.h"

namespace morvis::solvers::transient {
namespace {

using morvis::testing::TempDir;
using solvers::testing::RunProgram;
using testing::ReadStep;
using testing::StepNode;
using testing::WriteTimeData;

constexpr double kSteel = 2e11;

solvers::testing::TestRegion Elastic(double density) {
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(kSteel, 0.0, density);
  return region;
}

// A bar [0, L] x [0, H] clamped at x = 0, its end x = L a punch of force P.
solvers::testing::SolverInputModel PunchedBar(double L, double H, double P, double density) {
  solvers::testing::SolverInputModel model = solvers::testing::RectangleModel(0, 0, L, H, 8, 3, Elastic(density));
  model.task_type = 2;
  model.model_edges[3].un_on = model.model_edges[3].ut_on = 1;
  model.model_edges[1].sigma_n_kind = 2;
  model.model_edges[1].sigma_n[0] = model.model_edges[1].sigma_n[1] = P;
  return model;
}

// Every node's displacement against u = slope x, v = 0.
void ExpectStretch(const std::map<int, StepNode>& step, const std::vector<std::array<double, 2>>& xy, double slope,
                   double tolerance) {
  ASSERT_EQ(step.size(), xy.size());
  for (const auto& [n, s] : step) {
    const double x = xy[static_cast<size_t>(n - 1)][0];
    EXPECT_NEAR(s.u, slope * x, tolerance) << "node " << n;
    EXPECT_NEAR(s.v, 0, tolerance) << "node " << n;
  }
}

// A light bar (its wave period far below the step) follows the punch's force
// as it rises, g(t) = t / T from the punch's own time function (AST.TXT ...):
// the end moves as one and the whole force stretches the bar.
TEST(Punch, LightBarFollowsThePunchForceOfItsTimeFunction) {
  const double L = 1, H = 0.2, P = 1e6, T = 1e-2;
  TempDir dir;
  const solvers::testing::SolverInputModel model = PunchedBar(L, H, P, 1e-3);
  model.Write(dir.path());
  WriteTimeData(dir.path(), 4, 1, T);
  testing::WriteConditionNumbers(dir.path(), 4, {0, 0, 0, 1}, {});
  testing::WriteFamily(dir.path(), "ST", {{{1 / T, 0, 0, 0}}});
  const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  const double full = P * L / (kSteel * H);
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    double t = 0;
    const std::map<int, StepNode> nodes = ReadStep(dir.path(), step, &t);
    ExpectStretch(nodes, xy, t / T * full / L, 1e-7 * full);
  }
}

// The group's equation takes its members' loads: a punch of force 0 whose
// corner carries a point force along x moves as one under that force.
TEST(Punch, LoadsOnTheTiedNodesActOnTheGroup) {
  const double L = 1, H = 0.2, F = 3e5;
  TempDir dir;
  solvers::testing::SolverInputModel model = PunchedBar(L, H, 0, 1e-3);
  solvers::testing::TestVertexCondition corner;
  corner.vertex = 2;  // (L, 0)
  corner.kinds[2] = 1;
  corner.values[2] = F;
  model.vertex_conditions = {corner};
  model.Write(dir.path());
  WriteTimeData(dir.path(), 2, 1, 1e-2);
  const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  ExpectStretch(ReadStep(dir.path(), 2), xy, F / (kSteel * H), 1e-7 * F * L / (kSteel * H));
}

// A steel bar whose end is a punch under a force applied at t = 0: the end
// moves as one and swings about P L / (E H) with the period 4 L / c of the
// wave along the bar.
TEST(Punch, BarUnderASuddenPunchForceSwingsAboutItsStaticStretch) {
  const double L = 1, H = 0.1, P = 1e5, density = 7800;
  TempDir dir;
  PunchedBar(L, H, P, density).Write(dir.path());
  const double c = std::sqrt(kSteel / density), period = 4 * L / c;
  const int steps = 800, kout = 4;
  WriteTimeData(dir.path(), steps, kout, 1.6 * period);
  const solvers::testing::ProgramResult run = RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  std::vector<int> end;
  for (size_t n = 0; n < xy.size(); ++n)
    if (std::fabs(xy[n][0] - L) < 1e-12) end.push_back(static_cast<int>(n) + 1);
  ASSERT_EQ(end.size(), 7u);  // three cells high: four vertices, three mid-edge nodes
  const double u_static = P * L / (kSteel * H);
  std::vector<double> rising;
  double previous = 0, previous_t = 0, sum = 0, span = 0;
  for (int file = 1; file <= steps / kout; ++file) {
    double t = 0;
    const std::map<int, StepNode> step = ReadStep(dir.path(), file, &t);
    const double u = step.at(end[0]).u;
    for (int n : end) ASSERT_NEAR(step.at(n).u, u, 1e-12 * u_static) << "node " << n << ", t = " << t;
    if (previous < u_static && u >= u_static)
      rising.push_back(previous_t + (u_static - previous) / (u - previous) * (t - previous_t));
    if (rising.size() == 1) {  // the mean over one period, from the first rising crossing
      sum += 0.5 * (u + previous) * (t - previous_t);
      span += t - previous_t;
    }
    previous = u;
    previous_t = t;
  }
  ASSERT_GE(rising.size(), 2u);
  EXPECT_NEAR(rising[1] - rising[0], period, 0.005 * period);
  EXPECT_NEAR(sum / span, u_static, 0.005 * u_static);
}

// tranaxi: the outer face r = R of a solid cylinder between two rollers
// (u_z = 0 at z = 0 and z = h) is a punch of total force P on the whole ring.
TEST(Punch, CylinderFaceUnderARingPunchExpandsUniformly) {
  const double R = 0.1, h = 0.05, P = 1e6;
  TempDir dir;
  solvers::testing::SolverInputModel model = solvers::testing::RectangleModel(0, 0, R, h, 4, 3, Elastic(1e-3));
  model.model_edges[0].un_on = model.model_edges[2].un_on = 1;  // rollers
  model.model_edges[3].un_on = 1;                               // the axis: u_r = 0
  model.model_edges[1].sigma_n_kind = 2;
  model.model_edges[1].sigma_n[0] = model.model_edges[1].sigma_n[1] = P;
  model.Write(dir.path());
  WriteTimeData(dir.path(), 2, 1, 1e-2);
  const solvers::testing::ProgramResult run = RunProgram(TRANAXI_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  const double slope = P / (2 * M_PI * R * h * kSteel);
  ExpectStretch(ReadStep(dir.path(), 2), xy, slope, 1e-7 * slope * R);
}

}  // namespace
}  // namespace morvis::solvers::transient
