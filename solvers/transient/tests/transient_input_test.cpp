// What tranplane and tranaxi read of the time data and the initial state,
// and what they refuse.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/transient/transient_input.h"

namespace morvis::solvers::transient {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// reader opens it. Opening truncates, so a second call on the same path replaces the earlier
// contents.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The two-triangle unit square, elastic, with its DATA18.TXT in the time layout.
void WriteSquare(const std::filesystem::path& folder, const std::string& data18) {
  solvers::testing::TestRegion region;
  region.flags = solvers::testing::ElasticFlags();
  region.material = solvers::testing::IsotropicMaterial(2e11, 0.3, 7800);
  solvers::testing::RectangleModel(0, 0, 1, 1, 1, 1, region).Write(folder);
  // Written after the model, so this text is what stands in DATA18.TXT whatever the model's own
  // Write put there.
  WriteFile(folder / "DATA18.TXT", data18);
}

TEST(TransientInput, ReadsTheIntervalsAndTheNewmarkParameters) {
  morvis::testing::TempDir dir;
  // The first line holds the interval count, Gamma and BetaNew. Each interval then takes two
  // lines: its step count and output step, then its start and end times.
  WriteSquare(dir.path(), "2      5.00000000000000E-01 2.50000000000000E-01\n"
                          "10    2\n0.00000000000000E+00 1.00000000000000E-03\n"
                          "4     0\n1.00000000000000E-03 3.00000000000000E-03\n");
  const TransientInput input = ReadTransientInput(dir.path(), ModelGeometry::kPlane);
  ASSERT_EQ(input.intervals.size(), 2u);
  // 0.5 and 0.25 are exact in binary, so plain equality holds; the step sizes below come from a
  // division and are compared within rounding.
  EXPECT_EQ(input.Gamma, 0.5);
  EXPECT_EQ(input.BetaNew, 0.25);
  EXPECT_EQ(input.intervals[0].NSTEP, 10);
  EXPECT_EQ(input.intervals[0].KOUT, 2);
  EXPECT_DOUBLE_EQ(input.intervals[0].DT(), 1e-4);
  // An output step of 0 is accepted, while the next test has -1 refused.
  EXPECT_EQ(input.intervals[1].KOUT, 0);
  // (3e-3 - 1e-3) / 4 = 5e-4: the step comes from the interval's own length, not from its end
  // time.
  EXPECT_DOUBLE_EQ(input.intervals[1].DT(), 5e-4);
  EXPECT_EQ(input.mesh.NT, 2);
}

TEST(TransientInput, RefusesTimeDataThatCannotBeStepped) {
  struct Case {
    const char* name;
    const char* data18;
  };
  // Each row spoils one thing in an otherwise valid single interval, so a refusal points to that
  // rule alone.
  const Case cases[] = {
      {"no steps", "1      0.5 0.25\n0     1\n0.0 1.0\n"},
      {"negative output step", "1      0.5 0.25\n5    -1\n0.0 1.0\n"},
      {"end before start", "1      0.5 0.25\n5     1\n1.0 0.5\n"},
      {"BetaNew zero", "1      0.5 0.0\n5     1\n0.0 1.0\n"},
      {"cut after the counts", "1      0.5 0.25\n5     1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    morvis::testing::TempDir dir;
    WriteSquare(dir.path(), c.data18);
    try {
      ReadTransientInput(dir.path(), ModelGeometry::kPlane);
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find("DATA18.TXT"), std::string::npos) << e.what();
    }
  }
}

// A region is elastic (Ux, Uy), piezoelectric (Ux, Uy, Phi) or an acoustic
// medium (Psi); any other set of unknowns is refused, naming the region.
TEST(TransientInput, RefusesARegionOfOtherUnknowns) {
  // The flags stand in the order Ux, Uy, Uz, Phi, Psi, Thau.
  const std::array<bool, 6> refused[] = {
      {true, false, false, false, false, false},  // Ux alone
      {false, false, false, true, false, false},  // Phi alone
      {true, true, false, false, true, false},    // a solid with Psi
      {true, true, true, false, false, false},    // Uz
      {true, true, false, true, false, true},     // Thau
  };
  for (const std::array<bool, 6>& flags : refused) {
    morvis::testing::TempDir dir;
    solvers::testing::TestRegion region;
    region.flags = flags;
    // One material serves every row, so the cases differ in their flags alone.
    region.material = solvers::testing::Pzt4Material();
    solvers::testing::RectangleModel(0, 0, 1, 1, 1, 1, region).Write(dir.path());
    // Valid time data, so the refusal cannot come from DATA18.TXT.
    WriteFile(dir.path() / "DATA18.TXT", "1      0.5 0.25\n5     1\n0.0 1.0\n");
    try {
      ReadTransientInput(dir.path(), ModelGeometry::kPlane);
      ADD_FAILURE() << "accepted flags " << flags[0] << flags[1] << flags[2] << flags[3] << flags[4] << flags[5];
    } catch (const SolverInputError& e) {
      EXPECT_NE(std::string(e.what()).find("DATA14.TXT, line 2: region 1 has the degrees of freedom"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(TransientInput, InitialLevelIsRestWhenAbsentAndMustMatchTheModel) {
  morvis::testing::TempDir dir;
  Array1<double> rest = ReadInitialLevel(dir.path(), "AI0.TXT", 3);
  EXPECT_EQ(rest.size(), 3);
  EXPECT_EQ(rest(2), 0.0);
  // The name is in lower case while the reader asks for AI0.TXT, so the lookup must not depend on
  // case.
  WriteFile(dir.path() / "ai0.txt", " 1.50000000000000E+00\n-2.00000000000000E-01\n 3.00000000000000E+00\n");
  const Array1<double> level = ReadInitialLevel(dir.path(), "AI0.TXT", 3);
  EXPECT_EQ(level(1), 1.5);
  EXPECT_EQ(level(2), -0.2);
  EXPECT_EQ(level(3), 3.0);
  EXPECT_THROW(ReadInitialLevel(dir.path(), "AI0.TXT", 4), SolverInputError);
  // With two unknowns the third value, 3.0, is left over, and a nonzero surplus is refused rather
  // than dropped.
  EXPECT_THROW(ReadInitialLevel(dir.path(), "AI0.TXT", 2), SolverInputError);
  WriteFile(dir.path() / "ai0.txt", " 1.5\n 0.00000000000000E+00\n 0.0\n");
  EXPECT_EQ(ReadInitialLevel(dir.path(), "AI0.TXT", 1)(1), 1.5) << "zeros past the model are room";
  WriteFile(dir.path() / "ai0.txt", " 1.5\n 0.0\n\n  \n 0.0\n\n");
  EXPECT_EQ(ReadInitialLevel(dir.path(), "AI0.TXT", 1)(1), 1.5) << "blank lines among the room";
  // A blank line must not end the check of the surplus: the 2.0 behind it still has to be found.
  WriteFile(dir.path() / "ai0.txt", " 1.5\n 0.0\n\n 2.0\n");
  EXPECT_THROW(ReadInitialLevel(dir.path(), "AI0.TXT", 1), SolverInputError) << "a value after a blank line";
}

}  // namespace
}  // namespace morvis::solvers::transient
