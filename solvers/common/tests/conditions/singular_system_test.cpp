// One account of a singular system in every solver: a PZT-4 body held
// against rigid motion but with no potential prescribed anywhere is singular
// (a constant potential costs nothing), and piezoaxi, modalaxi, acouaxi (at
// 0 Hz) and tranaxi each stop saying so in the same words, naming the same
// equation, node and unknown, on both engines and before any factorisation,
// whatever the rounding would have made of it.
#include "solvers/common/conditions/singular_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

// The line of a program's output from "The system is singular" on.
std::string SingularLine(const std::string& output) { return testing::LineFrom(output, "The system is singular"); }

// Each of piezoaxi, modalaxi, acouaxi (the model's frequencies) and tranaxi
// (two steps of 0.5 us) run on `model` with `engine`: its line from "The
// system is singular" on, once it has ended with exit code 2.
std::vector<std::string> StopLinesOfEverySolver(const testing::SolverInputModel& model,
                                                std::optional<FactorEngine> engine = {}) {
  struct Run {
    const char* program;
    const char* more;  // the input of its own
  } runs[] = {{PIEZOAXI_PROGRAM, ""}, {MODALAXI_PROGRAM, "eigen"}, {ACOUAXI_PROGRAM, ""}, {TRANAXI_PROGRAM, "time"}};
  std::vector<std::string> lines;
  for (const Run& r : runs) {
    SCOPED_TRACE(std::string(r.program) + (engine ? std::string(", ") + testing::EngineName(*engine) : ""));
    morvis::testing::TempDir dir;
    model.Write(dir.path());
    if (std::string(r.more) == "eigen") testing::WriteEigenInput(dir.path(), {.count = 3});
    if (std::string(r.more) == "time") testing::WriteTimeIntervals(dir.path(), {{2, 1, 0, 1e-6}});
    const testing::ProgramResult run = testing::RunProgram(r.program, dir.path(), engine);
    EXPECT_EQ(run.exit_code, 2) << run.output;
    lines.push_back(SingularLine(run.output));
  }
  return lines;
}

TEST(SingularSystem, AModelWithoutAPrescribedPotentialReadsTheSameThroughEverySolver) {
  testing::SolverInputModel disc =
      testing::RectangleModel(0, 0, 10e-3, 2e-3, 4, 2, {testing::PiezoFlags(), 0, testing::Pzt4Material()});
  disc.model_edges[0].un_on = 1;  // on a roller below
  disc.model_edges[3].un_on = 1;  // the axis
  disc.intervals = {testing::TestInterval{1, 1, 0, 0}};
  const std::vector<std::string> lines = StopLinesOfEverySolver(disc);
  EXPECT_NE(lines[0].find(", fi): the electric potential is prescribed nowhere in a region that carries it"),
            std::string::npos)
      << lines[0];
  for (size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k], lines[0]) << k;
}

// A PZT-4 cylinder r 20 x h 10 mm: the bottom clamped, the axis held
// radially, a stamp on 0 <= r <= 5 mm of the top (applied by tranaxi alone),
// no potential condition anywhere. Left to the factorisation, its potential's
// free level got through the envelope engine by rounding, as a warning or
// not at all, and stopped MUMPS.
TEST(SingularSystem, AFloatingPotentialStopsEverySolverOnBothEnginesWithOneMessage) {
  testing::SolverInputModel cylinder =
      testing::RectangleModel(0, 0, 20e-3, 10e-3, 32, 16, {testing::PiezoFlags(), 0, testing::Pzt4Material()});
  cylinder.model_edges[0].un_on = cylinder.model_edges[0].ut_on = 1;  // bottom clamped
  cylinder.model_edges[3].un_on = 1;                                  // the axis
  const int stamp =
      testing::AddModelEdge(cylinder, testing::VertexAt(cylinder, 0, 10e-3), testing::VertexAt(cylinder, 5e-3, 10e-3),
                            [](double x, double y) { return y > 9.99e-3 && x < 5.01e-3; });
  cylinder.model_edges[static_cast<size_t>(stamp) - 1].sigma_n_kind = 2;
  cylinder.model_edges[static_cast<size_t>(stamp) - 1].sigma_n[0] = -1.0;  // 1 N per radian, pressing
  cylinder.intervals = {testing::TestInterval{1, 1, 0, 0}};
  std::vector<std::string> lines;
  for (FactorEngine engine : testing::kBothEngines)
    for (const std::string& line : StopLinesOfEverySolver(cylinder, engine)) lines.push_back(line);
  EXPECT_NE(lines[0].find(", fi): the electric potential is prescribed nowhere in a region that carries it (the "
                          "body of region 1: each such body needs an electrode held at a potential; a floating "
                          "electrode fixes its charge, not its level)"),
            std::string::npos)
      << lines[0];
  for (size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k], lines[0]) << k;
}

// Each unknown's cause; an engine that cannot say where lists them; a
// frequency adds the natural frequencies of the undamped model.
TEST(SingularSystem, TheCauseFollowsTheUnknown) {
  DofLayout dofs;
  dofs.NEQNS = 3;
  dofs.DOFPRM = Array1<int>(3);
  dofs.DOFNOD = Array1<int>(3);
  dofs.DOFKND = Array1<int>(3);
  const int kinds[3] = {kDofV, kDofPhi, kDofPsi};
  for (int p = 1; p <= 3; ++p) {
    dofs.DOFPRM(p) = p;
    dofs.DOFNOD(p) = 10 + p;
    dofs.DOFKND(p) = kinds[p - 1];
  }
  const auto at = [](int equation, const char* detail = "pivot vanishes") {
    FactorOutcome o;
    o.status = FactorOutcome::Status::kSingular;
    o.equation = equation;
    o.detail = detail;
    return o;
  };
  FactorOutcome not_finite = at(2, "its solution is not finite");
  not_finite.status = FactorOutcome::Status::kNotFinite;
  struct Case {
    FactorOutcome outcome;
    bool at_frequency;
    const char* text;
  } cases[] = {
      {at(1), false, "The system is singular at equation 1 (node 11, v): the body is not held against rigid motion"},
      {at(3), false,
       "The system is singular at equation 3 (node 13, psi): the acoustic potential psi of a medium is held "
       "nowhere (a medium needs a free surface)"},
      {at(1, "zero diagonal"), false,
       "The system is singular at equation 1 (node 11, v): its diagonal entry is zero, nothing in the model holds "
       "this unknown"},
      {at(0), true,
       "The system is singular (the engine cannot say at which equation): the body is not held against rigid "
       "motion, or the electric potential is prescribed nowhere; or the frequency is a natural "
       "frequency of the model without damping"},
      {not_finite, false,
       "The system cannot be solved at equation 2 (node 12, fi): a value there is not finite (its solution is not "
       "finite)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SingularSystemMessage(&dofs, c.outcome, c.at_frequency), c.text);
}

}  // namespace
}  // namespace morvis::solvers
