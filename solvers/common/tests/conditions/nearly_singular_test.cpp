// The warning of a nearly singular system, one rule and one text in every
// solver, on a stiff block held only through a thin soft layer. The block's
// motion as a whole is held by the layer alone: the last pivot of the
// envelope's elimination, at the block's top corner, is the stiffness the
// corner feels, that of the layer under the block (about 2 M_soft per metre
// of depth here: 4 mm on 0.5 mm, pressed at a corner so that it tilts), over
// the corner's own diagonal, about M_stiff. Its ratio is the moduli's ratio
// times about 3, and the solution loses as many digits as the moduli are
// decades apart: eight or more warn, four do not.
#include "solvers/common/conditions/singular_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/testing/temp_dir.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

using testing::SolverInputModel;

constexpr double kStiff = 70e9;  // Pa

// A 4 x 2 mm block clamped below, its lowest 0.5 mm a layer of modulus
// kStiff / contrast, pressed on its top; plane strain.
SolverInputModel LayeredBlock(double contrast) {
  SolverInputModel m = testing::RectangleModel(
      0, 0, 4e-3, 2e-3, 8, 4, {testing::ElasticFlags(), 0, testing::IsotropicMaterial(kStiff, 0.3, 2700)});
  m.regions.push_back({testing::ElasticFlags(), 0, testing::IsotropicMaterial(kStiff / contrast, 0.3, 2700)});
  testing::AssignRegions(m, [](double, double y) { return y < 0.5e-3 ? 2 : 1; });
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;
  m.model_edges[2].sigma_n_kind = 1;
  m.model_edges[2].sigma_n[0] = m.model_edges[2].sigma_n[1] = -1.0;
  m.intervals = {testing::TestInterval{1, 1, 0.01, 0.01}};  // 0.01 Hz: inertia a trifle
  return m;
}

// The warning's ratio, 0 without a warning.
double WarnedRatio(const std::string& output) {
  const std::string line = testing::LineFrom(output, "Warning: ");
  const std::string before = "the system is nearly singular (smallest pivot ";
  const size_t at = line.find(before);
  return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + before.size(), nullptr);
}

// From "the system is nearly singular" on: what every solver says alike.
std::string Warning(const std::string& output) { return testing::LineFrom(output, "the system is nearly singular"); }

TEST(NearlySingular, AStiffBlockOnASoftLayerWarnsInEverySolverAsTheModuliDiffer) {
  struct Run {
    const char* program;
    bool in_time;  // a transient run of one step of 100 s: inertia a trifle
  } runs[] = {{PIEZOPLANE_PROGRAM, false}, {ACOUPLANE_PROGRAM, false}, {TRANPLANE_PROGRAM, true}};
  for (double contrast : {1e4, 1e9, 1e10}) {
    std::string first;
    for (const Run& r : runs) {
      SCOPED_TRACE(std::string(r.program) + ", moduli " + std::to_string(contrast) + " apart");
      morvis::testing::TempDir dir;
      LayeredBlock(contrast).Write(dir.path());
      if (r.in_time) testing::WriteTimeIntervals(dir.path(), {{1, 1, 0, 100}});
      const testing::ProgramResult run = testing::RunProgram(r.program, dir.path(), FactorEngine::kEnvelope);
      EXPECT_EQ(run.exit_code, 0) << run.output;
      const double ratio = WarnedRatio(run.output);
      if (contrast < 1e8) {
        EXPECT_EQ(ratio, 0) << run.output;
        continue;
      }
      EXPECT_GT(ratio * contrast, 2) << run.output;
      EXPECT_LT(ratio * contrast, 4) << run.output;
      EXPECT_NE(Warning(run.output).find("of its 16 digits"), std::string::npos) << run.output;
      if (first.empty()) first = Warning(run.output);
      EXPECT_EQ(Warning(run.output), first);
    }
  }
}

// A column of two layers, Poisson's ratio 0: on rollers below and on the
// left, pressed by 1 Pa on top, at rest (0 Hz). The stress is -1 Pa
// throughout, so v = -y / E_soft in the soft layer (h_soft = 0.5 mm) and
// -h_soft / E_soft - (y - h_soft) / E_stiff above it, u = 0: the elements
// hold this field exactly and what the solution misses is rounding alone.
SolverInputModel LayeredColumn(double contrast) {
  SolverInputModel m = testing::RectangleModel(
      0, 0, 4e-3, 2e-3, 8, 4, {testing::ElasticFlags(), 0, testing::IsotropicMaterial(kStiff, 0, 2700)});
  m.regions.push_back({testing::ElasticFlags(), 0, testing::IsotropicMaterial(kStiff / contrast, 0, 2700)});
  testing::AssignRegions(m, [](double, double y) { return y < 0.5e-3 ? 2 : 1; });
  m.model_edges[0].un_on = 1;  // bottom: v = 0
  m.model_edges[3].un_on = 1;  // left: u = 0
  m.model_edges[2].sigma_n_kind = 1;
  m.model_edges[2].sigma_n[0] = m.model_edges[2].sigma_n[1] = -1.0;
  m.intervals = {testing::TestInterval{1, 1, 0, 0}};
  return m;
}

// The digits the warning says the solution keeps are never more than it
// keeps against the closed form, whatever the moduli's ratio and engine.
TEST(NearlySingular, TheDigitsTheWarningPromisesAreThereAgainstTheClosedForm) {
  const double h_soft = 0.5e-3;
  struct Run {
    const char* program;
    FactorEngine engine;
  } runs[] = {{PIEZOPLANE_PROGRAM, FactorEngine::kEnvelope}, {PIEZOPLANE_PROGRAM, FactorEngine::kMumps}};
  int warned = 0;
  for (double contrast : {1e8, 2e9, 3e10, 1e11}) {
    for (const Run& r : runs) {
      SCOPED_TRACE(std::string(r.program) + " " + testing::EngineName(r.engine) + ", moduli " + std::to_string(contrast) +
                   " apart");
      morvis::testing::TempDir dir;
      LayeredColumn(contrast).Write(dir.path());
      const testing::ProgramResult run = testing::RunProgram(r.program, dir.path(), r.engine);
      ASSERT_EQ(run.exit_code, 0) << run.output;
      const auto nodes = testing::ReadNodes(dir.path());
      const auto deform = testing::ReadDeform(dir.path());
      ASSERT_EQ(nodes.size(), deform.size());
      const double e_soft = kStiff / contrast;
      double largest = 0, error = 0;
      for (size_t i = 0; i < nodes.size(); ++i) {
        const double y = nodes[i][1];
        const double v = y <= h_soft ? -y / e_soft : -h_soft / e_soft - (y - h_soft) / kStiff;
        largest = std::max(largest, std::fabs(v));
        error = std::max({error, std::fabs(deform[i][1] - v), std::fabs(deform[i][0])});
      }
      const double kept = -std::log10(std::max(error / largest, 1e-16));
      if (run.output.find("the system is nearly singular") == std::string::npos) continue;
      const std::string warning = Warning(run.output);
      const size_t at = warning.find("keeps about ");
      ++warned;
      ASSERT_NE(at, std::string::npos) << warning;
      const int promised = std::atoi(warning.c_str() + at + 12);
      EXPECT_LE(promised, kept) << run.output << "relative error " << error / largest;
    }
  }
  EXPECT_GE(warned, 4);  // the larger ratios warn on both engines
}

}  // namespace
}  // namespace morvis::solvers
