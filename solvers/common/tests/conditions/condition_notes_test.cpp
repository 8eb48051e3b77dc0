// Conditions a solver does not apply are named in its listing: stamp loads
// (punches) in the static and harmonic solvers, tangential ones in the
// transient solvers; and an impedance side of a medium says the impedance it
// absorbs with, whatever value the edge carries.
#include "solvers/common/conditions/condition_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

// The listing's warnings about model edges.
std::vector<std::string> Warnings(const std::filesystem::path& folder) {
  std::vector<std::string> warnings;
  for (const std::string& line : testing::FileLines(folder / "REZULT1.TXT"))
    if (line.rfind("WARNING: model edge ", 0) == 0) warnings.push_back(line.substr(9));
  return warnings;
}

// A PZT-4 disc grounded below at 0 V and held at 10 V above, on a roller;
// its outer face (model edge 2) carries a normal stamp load, its top (3) a
// tangential one.
testing::SolverInputModel StampedDisc() {
  testing::SolverInputModel m =
      testing::RectangleModel(0, 0, 10e-3, 2e-3, 4, 2, {testing::PiezoFlags(), 0, testing::Pzt4Material()});
  m.model_edges[0].phi_kind = m.model_edges[2].phi_kind = 1;
  m.model_edges[2].phi[0] = 10;
  m.model_edges[0].un_on = m.model_edges[3].un_on = 1;
  m.model_edges[1].sigma_n_kind = 2;
  m.model_edges[1].sigma_n[0] = m.model_edges[1].sigma_n[1] = 1e3;
  m.model_edges[2].sigma_t_kind = 2;
  m.model_edges[2].sigma_t[0] = m.model_edges[2].sigma_t[1] = 1e3;
  m.intervals = {testing::TestInterval{1, 1, 1e3, 1e3}};
  return m;
}

TEST(ConditionNotes, StampLoadsASolverDoesNotApplyAreNamedInItsListing) {
  const std::string normal = "model edge 2: the normal stamp load (SIGMA_N_STAMP) is not applied by ";
  const std::string tangential = "model edge 3: the tangential stamp load (SIGMA_T_STAMP) is not applied by ";
  struct Case {
    const char* program;
    std::vector<std::string> warnings;
  } cases[] = {
      {PIEZOAXI_PROGRAM,
       {normal + "the static and single-frequency solvers", tangential + "the static and single-frequency solvers"}},
      {ACOUAXI_PROGRAM, {normal + "the harmonic solvers", tangential + "the harmonic solvers"}},
      {TRANAXI_PROGRAM, {tangential + "the transient solvers"}},  // the normal one is a punch there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    morvis::testing::TempDir dir;
    StampedDisc().Write(dir.path());
    testing::WriteTimeIntervals(dir.path(), {{2, 1, 0, 1e-6}});
    if (std::string(c.program) != TRANAXI_PROGRAM) StampedDisc().Write(dir.path());  // its frequency intervals
    const testing::ProgramResult run = testing::RunProgram(c.program, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(Warnings(dir.path()), c.warnings);
  }
}

// A column of water on a steel piston, its top an impedance side: the side
// absorbs as rho c when the medium's first damping value is rho^2 (what
// morvis's material base gives a medium), scaled by rho^2 / that value
// otherwise, and not at all when it is 0.
TEST(ConditionNotes, AnImpedanceSideSaysWhatItAbsorbsWith) {
  const double rho = 1000, c = 1500;
  struct Case {
    double first_damping;
    const char* absorbs;
  } cases[] = {
      {rho * rho, "absorbs as its rho c = 1.50000000E+06"},
      {4 * rho * rho, "absorbs with rho c rho^2 / (its first damping value) = 3.75000000E+05"},
      {0, "absorbs nothing (the region's first damping value is 0)"},
  };
  for (const Case& k : cases)
    for (const char* program : {ACOUAXI_PROGRAM, TRANAXI_PROGRAM}) {
      SCOPED_TRACE(std::string(program) + ", " + k.absorbs);
      testing::TestRegion steel{testing::ElasticFlags(), 0, testing::IsotropicMaterial(2e11, 0.3, 7800)};
      testing::TestRegion water{testing::AcousticFlags(), 0, testing::AcousticMaterial(rho, c, 0)};
      water.damping[0] = k.first_damping;
      testing::SolverInputModel m = testing::RectangleModel(0, -1e-3, 5e-3, 11e-3, 2, 6, steel);
      m.regions = {steel, water};
      testing::AssignRegions(m, [](double, double y) { return y < 0 ? 1 : 2; });
      m.model_edges[0].un_on = m.model_edges[3].un_on = 1;
      m.model_edges[2].acoustic_kind = 2;
      m.intervals = {testing::TestInterval{1, 1, 1e3, 1e3}};
      morvis::testing::TempDir dir;
      m.Write(dir.path());
      if (std::string(program) == TRANAXI_PROGRAM) testing::WriteTimeIntervals(dir.path(), {{2, 1, 0, 1e-6}});
      const testing::ProgramResult run = testing::RunProgram(program, dir.path());
      ASSERT_EQ(run.exit_code, 0) << run.output;
      EXPECT_EQ(Warnings(dir.path()),
                std::vector<std::string>{std::string("model edge 3: the impedance side of the medium of region 2 ") +
                                         k.absorbs + "; the impedance value of the edge is not used"});
    }
}

}  // namespace
}  // namespace morvis::solvers
