// The acoustic medium's own edge conditions in a transient run: a water duct
// driven by a steel piston whose face is pushed forward at t = 0. A free
// surface at the far end holds psi = 0 there at every step while the wave
// that reaches it moves the water before it. A psi tie (HardWall column 2)
// on one end of a column whose other end is free: the flow Q it lets in
// (rho times the inflow, GRUSF column 11) gives, in a medium whose waves
// are far faster than the steps, the static column psi = Q (z - L) / (rho A).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/tests/transient_test_files.h"

namespace morvis::solvers::transient {
namespace {

using morvis::testing::TempDir;
using solvers::testing::SolverInputModel;
using solvers::testing::TestRegion;

TEST(TransientAcoustic, FreeSurfaceOfTheMediumHoldsZeroPotential) {
  const double length = 0.25, ds = length / 20, speed = 1500;
  TestRegion steel{solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(2.1e11, 0.3, 7850)};
  TestRegion water{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(1000, speed, 0)};
  SolverInputModel m = solvers::testing::RectangleModel(-ds, 0, length + ds, 0.02, 21, 2, steel);
  m.regions = {steel, water};
  solvers::testing::AssignRegions(m, [](double x, double) { return x < 0 ? 1 : 2; });
  const int face =
      solvers::testing::AddModelEdge(m, 1, 2, [](double x, double) { return std::fabs(x) < 1e-12; });
  auto& piston = OneBased(m.model_edges, face);
  piston.un_on = piston.ut_on = 1;
  piston.un[0] = piston.un[1] = 1e-9;
  m.model_edges[1].acoustic_kind = 1;  // the far end, x = L
  TempDir dir;
  m.Write(dir.path());
  const int steps = 40;
  testing::WriteTimeData(dir.path(), steps, 1, 1.5 * length / speed);
  const solvers::testing::ProgramResult run = solvers::testing::RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  double moved = 0;
  for (int file = 1; file <= steps; ++file)
    for (const auto& [n, s] : testing::ReadStep(dir.path(), file)) {
      const double x = OneBased(xy, n)[0];
      if (std::fabs(x - length) < 1e-12) {
        ASSERT_EQ(s.psi, 0) << "step " << file << ", node " << n;
      } else if (file == steps && std::fabs(x - length + ds) < 1e-12) {
        moved = std::max(moved, std::fabs(s.psi));
      }
    }
  EXPECT_GT(moved, 0) << "the wave has reached the far end";
}

// Plane: the column [0, L] x [0, H] tied at x = 0 (Q per metre of depth,
// A = H), following its own time function g = t / T of the ST family.
// Axisymmetric: the cylinder r < R, 0 < z < L tied at z = 0 (Q on the whole
// disc, A = pi R^2), with g = 1 for want of GRnomfun.TXT.
TEST(TransientAcoustic, TiedPsiFaceLetsItsFlowIntoAColumn) {
  const double L = 0.5, W = 0.1, rho = 1000, Q = 2.0, T = 1e-2;
  struct Case {
    const char* name;
    const char* program;
    bool axisymmetric;
  };
  for (const Case& c : {Case{"plane", TRANPLANE_PROGRAM, false}, Case{"axisymmetric", TRANAXI_PROGRAM, true}}) {
    SCOPED_TRACE(c.name);
    const TestRegion light{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(rho, 1e6, 0)};
    // Plane: along x (tied left side 4, free right side 2); axisymmetric:
    // along z (tied bottom 1, free top 3).
    SolverInputModel m = c.axisymmetric ? solvers::testing::RectangleModel(0, 0, W, L, 3, 6, light)
                                        : solvers::testing::RectangleModel(0, 0, L, W, 6, 3, light);
    auto& tied = m.model_edges[c.axisymmetric ? 0 : 3];
    tied.hard_wall = 2;
    tied.dn[0] = Q;
    m.model_edges[c.axisymmetric ? 2 : 1].acoustic_kind = 1;
    TempDir dir;
    m.Write(dir.path());
    const int steps = 4;
    testing::WriteTimeData(dir.path(), steps, 1, T);
    if (!c.axisymmetric) {
      testing::WriteConditionNumbers(dir.path(), 4, {0, 0, 0, 1}, {});
      testing::WriteFamily(dir.path(), "ST", {{{1 / T, 0, 0, 0}}});
    }
    const solvers::testing::ProgramResult run = solvers::testing::RunProgram(c.program, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
    const double area = c.axisymmetric ? M_PI * W * W : W;
    for (int file = 1; file <= steps; ++file) {
      double t = 0;
      const std::map<int, testing::StepNode> step = testing::ReadStep(dir.path(), file, &t);
      ASSERT_EQ(step.size(), xy.size());
      const double g = c.axisymmetric ? 1 : t / T, scale = Q / (rho * area);
      for (const auto& [n, s] : step) {
        const double z = OneBased(xy, n)[c.axisymmetric ? 1 : 0];
        EXPECT_NEAR(s.psi, g * scale * (z - L), 1e-6 * scale * L) << "step " << file << ", node " << n;
      }
    }
  }
}

// A light steel bar [-a, 0] clamped at x = -a, a light medium [0, L] free
// at x = L, their common face both a punch (force P) and a psi tie (flow Q):
// two groups, the punch's u tied and the psi tied apart, the punch taking ST
// item 1 (g = t / T) and the psi tie item 2 (g = 2 t / T); a tied face adds
// no coupling, so the bar stretches, u = g1 P (x + a) / (E H), and the
// medium takes psi = g2 Q (x - L) / (rho H), each as if alone.
TEST(TransientAcoustic, PunchAndPsiTieOfOneFaceAreGroupsApartAfterEachOther) {
  const double a = 0.2, L = 0.5, H = 0.1, E = 2e11, P = 1e6, rho = 1000, Q = 2.0, T = 1e-2;
  const TestRegion steel{solvers::testing::ElasticFlags(), 0, solvers::testing::IsotropicMaterial(E, 0, 1e-3)};
  const TestRegion light{solvers::testing::AcousticFlags(), 0, solvers::testing::AcousticMaterial(rho, 1e6, 0)};
  SolverInputModel m = solvers::testing::RectangleModel(-a, 0, a + L, H, 7, 2, steel);
  m.regions = {steel, light};
  solvers::testing::AssignRegions(m, [](double x, double) { return x < 0 ? 1 : 2; });
  const int face = solvers::testing::AddModelEdge(m, 1, 2, [](double x, double) { return std::fabs(x) < 1e-12; });
  auto& both = OneBased(m.model_edges, face);
  both.sigma_n_kind = 2;
  both.sigma_n[0] = both.sigma_n[1] = P;
  both.hard_wall = 2;
  both.dn[0] = Q;
  m.model_edges[3].un_on = m.model_edges[3].ut_on = 1;  // x = -a
  m.model_edges[1].acoustic_kind = 1;                    // x = L
  TempDir dir;
  m.Write(dir.path());
  const int steps = 3;
  testing::WriteTimeData(dir.path(), steps, 1, T);
  testing::WriteConditionNumbers(dir.path(), static_cast<int>(m.model_edges.size()), {0, 0, 0, 2}, {});
  testing::WriteFamily(dir.path(), "ST", {{{1 / T, 0, 0, 0}, {2 / T, 0, 0, 0}}});
  const solvers::testing::ProgramResult run = solvers::testing::RunProgram(TRANPLANE_PROGRAM, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::vector<std::array<double, 2>> xy = solvers::testing::ReadNodes(dir.path());
  const double u_end = P * a / (E * H), psi_end = Q * L / (rho * H);
  for (int file = 1; file <= steps; ++file) {
    double t = 0;
    const std::map<int, testing::StepNode> step = testing::ReadStep(dir.path(), file, &t);
    ASSERT_EQ(step.size(), xy.size());
    for (const auto& [n, s] : step) {
      const double x = OneBased(xy, n)[0];
      const double u = x <= 1e-12 ? t / T * P * (x + a) / (E * H) : 0;
      const double psi = x >= -1e-12 ? 2 * t / T * Q * (x - L) / (rho * H) : 0;
      EXPECT_NEAR(s.u, u, 1e-6 * u_end) << "step " << file << ", node " << n;
      EXPECT_NEAR(s.v, 0, 1e-6 * u_end) << "step " << file << ", node " << n;
      EXPECT_NEAR(s.psi, psi, 1e-6 * psi_end) << "step " << file << ", node " << n;
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
