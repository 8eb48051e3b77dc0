// The acoustic medium's own edge conditions in a transient run: a water duct
// driven by a steel piston whose face is pushed forward at t = 0. A free
// surface at the far end holds psi = 0 there at every step while the wave
// that reaches it moves the water before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
  auto& piston = m.model_edges[static_cast<size_t>(face - 1)];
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
      const double x = xy[static_cast<size_t>(n - 1)][0];
      if (std::fabs(x - length) < 1e-12) {
        ASSERT_EQ(s.psi, 0) << "step " << file << ", node " << n;
      } else if (file == steps && std::fabs(x - length + ds) < 1e-12) {
        moved = std::max(moved, std::fabs(s.psi));
      }
    }
  EXPECT_GT(moved, 0) << "the wave has reached the far end";
}

}  // namespace
}  // namespace morvis::solvers::transient
