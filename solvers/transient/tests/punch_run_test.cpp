// Punches in tranplane and tranaxi: the nodes of a punch's edge move along
// its outward normal as one rigid face, free across it, and the punch's force
// acts along that normal. Checked on bars and blocks whose answers are
// known: a force P on the tied end of a bar (nu = 0) of height H stretches it
// uniformly, u = P x / (E H) (plane, P per metre of depth); a punch on any
// face of a block whose opposite face slides on rollers puts the block in
// uniaxial stress P / (its face), so every node moves as that closed form
// says (the stress, and so the reaction of the rollers, balances the force).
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
    const double x = OneBased(xy, n)[0];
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

// A punch of force P on one face of a W x H block (plane stress, E, nu = 0.3)
// whose opposite face slides on rollers: uniaxial stress sigma = P / (the
// punched face's width) along the face's outward normal n, so in the block's
// own axes (n along y for the top face, along -x for the left one) the
// displacement is linear, the punched face moves along n as one and
// contracts across it. The block may be turned by an angle (a slanted face);
// tranaxi takes a cylinder of radius W whose top is the punch, P per radian
// of the ring (2 pi P on the whole ring over pi W^2). The force rises slowly,
// g(t) = t / T, on a body light enough to follow it: every step is the static
// answer times t / T.
TEST(Punch, MovesItsFaceAlongItsOutwardNormalAsOneRigidFace) {
  const double W = 0.2, H = 0.1, nu = 0.3, T = 1e-2;
  struct Case {
    const char* name;
    bool top;      // the top face (else the left one)
    double angle;  // the block turned by it, radians
    double P;      // the punch's force along its outward normal
    bool axisymmetric;
    bool held_below;  // the bottom also on rollers (a corner of the punch held across it)
  } cases[] = {
      {"top face", true, 0, 1e6, false, false},
      {"left face, pushed in, its lower corner on rollers across it", false, 0, -2e6, false, true},
      {"slanted top face", true, 0.5, 1.5e6, false, false},
      {"slanted left face, its lower corner on rollers across it", false, 2.3, 8e5, false, true},
      {"top of a cylinder (tranaxi)", true, 0, 1e6, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    solvers::testing::TestRegion region = Elastic(1e-3);
    region.material = solvers::testing::IsotropicMaterial(kSteel, nu, 1e-3);
    solvers::testing::SolverInputModel model = solvers::testing::RectangleModel(0, 0, W, H, 8, 4, region);
    model.task_type = 2;  // plane stress
    auto& bottom = model.model_edges[0];
    auto& right = model.model_edges[1];
    auto& top = model.model_edges[2];
    auto& left = model.model_edges[3];
    auto& punch = c.top ? top : left;
    punch.sigma_n_kind = 2;
    punch.sigma_n[0] = punch.sigma_n[1] = c.P;
    (c.top ? bottom : right).un_on = 1;  // rollers opposite the punch
    if (c.held_below) bottom.un_on = 1;
    if (c.axisymmetric) {
      left.un_on = 1;  // the axis
    } else if (!c.held_below) {
      solvers::testing::TestVertexCondition pin;  // the rollers' first corner, against sliding
      pin.vertex = c.top ? 1 : 2;
      pin.kinds[0] = pin.kinds[1] = 1;
      model.vertex_conditions = {pin};
    }
    solvers::testing::RotateModel(model, c.angle);
    TempDir dir;
    model.Write(dir.path());
    WriteTimeData(dir.path(), 4, 1, T);
    testing::WriteConditionNumbers(dir.path(), 4, {0, 0, 0, 1}, {});
    testing::WriteFamily(dir.path(), "ST", {{{1 / T, 0, 0, 0}}});
    const solvers::testing::ProgramResult run =
        RunProgram(c.axisymmetric ? TRANAXI_PROGRAM : TRANPLANE_PROGRAM, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The closed form in the block's own axes (x', y'), then turned.
    const double sigma = c.axisymmetric ? 2 * c.P / (W * W) : c.P / (c.top ? W : H);
    const double strain = sigma / kSteel;
    const double cs = std::cos(c.angle), sn = std::sin(c.angle);
    const auto expected = [&](double x, double y) -> std::array<double, 2> {
      const double xl = cs * x + sn * y, yl = -sn * x + cs * y;
      const double ul = c.top ? -nu * strain * xl : strain * (xl - W);
      const double vl = c.top ? strain * yl : -nu * strain * yl;
      return {cs * ul - sn * vl, sn * ul + cs * vl};
    };
    const double face_shift = strain * (c.top ? H : W);
    const double nx = c.top ? -sn : -cs, ny = c.top ? cs : -sn;  // the punched face's outward normal
    const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
    for (int step = 1; step <= 4; ++step) {
      SCOPED_TRACE(step);
      double t = 0;
      const std::map<int, StepNode> nodes = ReadStep(dir.path(), step, &t);
      ASSERT_EQ(nodes.size(), xy.size());
      std::vector<double> along;  // the punched face's nodes, along n
      for (const auto& [n, value] : nodes) {
        const auto [x, y] = OneBased(xy, n);
        const std::array<double, 2> u = expected(x, y);
        EXPECT_NEAR(value.u, t / T * u[0], 1e-6 * std::fabs(face_shift)) << "node " << n;
        EXPECT_NEAR(value.v, t / T * u[1], 1e-6 * std::fabs(face_shift)) << "node " << n;
        const double xl = cs * x + sn * y, yl = -sn * x + cs * y;
        if (std::fabs(c.top ? yl - H : xl) < 1e-12) along.push_back(value.u * nx + value.v * ny);
      }
      ASSERT_EQ(along.size(), c.top ? 17u : 9u);  // the face's vertices and mid-edge nodes
      for (double a : along) EXPECT_NEAR(a, t / T * face_shift, 1e-6 * std::fabs(face_shift));
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
