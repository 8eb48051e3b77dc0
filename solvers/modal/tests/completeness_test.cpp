// The check that the passes found every natural frequency they answer for:
// on the fixed-fixed rod, whose eigenvalues are known in closed form, a
// complete run reports nothing, and a run with one mode taken out of a
// pass's results is told which mode is missing and where.
#include <gtest/gtest.h>

#include <cmath>

#include "solvers/modal/mode_completeness.h"
#include "solvers/modal/tests/dense_pencil.h"
#include "solvers/modal/tests/stage_fixture.h"

namespace morvis::solvers::modal::testing {
namespace {

TEST(ModeCompleteness, AModeDroppedFromAPassIsNamed) {
  const int elements = 60;
  const double h = 1.0 / elements;
  Dense K, M;
  RodPencil(elements, h, true, K, M);
  const std::vector<double> exact = RodEigenvalues(elements, h, true);
  struct Case {
    const char* what;
    EigenStageSettings settings;
    size_t pass;  // whose value is dropped
    size_t value;
  };
  const Case cases[] = {
      {"band mode, a middle value of the second pass", Band(std::sqrt(0.5 * (exact[1] + exact[2])),
                                                            std::sqrt(0.5 * (exact[14] + exact[15])), 4), 1, 1},
      {"band mode, the last value of the last pass", Band(std::sqrt(0.5 * (exact[1] + exact[2])),
                                                          std::sqrt(0.5 * (exact[9] + exact[10])), 3), 99, 99},
      {"one pass of the values nearest the shift, a middle one", SinglePass(std::sqrt(exact[6]), 5), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DensePencil pencil(K, M);
    pencil.ReportCounts();
    std::ostringstream console;
    EigenStageOutcome outcome = EIGDRV(c.settings, pencil, console);
    ASSERT_FALSE(outcome.failed) << console.str();
    EXPECT_TRUE(outcome.missed.empty()) << console.str();
    EXPECT_EQ(console.str().find("missed"), std::string::npos);

    // Take one value out of a pass, as a pass that lost a mode would return.
    const size_t p = std::min(c.pass, outcome.passes.size() - 1);
    EigenPass& pass = outcome.passes[p];
    const size_t v = std::min(c.value, pass.eigenvalues.size() - 1);
    const double dropped = pass.eigenvalues[v];
    pass.eigenvalues.erase(pass.eigenvalues.begin() + static_cast<std::ptrdiff_t>(v));
    // Its place in the spectrum, counted from 1.
    const int place = static_cast<int>(std::lower_bound(exact.begin(), exact.end(), dropped * (1 - 1e-9)) - exact.begin()) + 1;

    const std::vector<MissedModes> missed = FindMissedModes(outcome, pencil, pencil.EigenvalueScale());
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].pass, static_cast<int>(p) + 1);
    EXPECT_EQ(missed[0].first, place);
    EXPECT_EQ(missed[0].last, place);
    EXPECT_EQ(missed[0].count, 1);
    EXPECT_LT(missed[0].lower, dropped);
    EXPECT_GT(missed[0].upper, dropped);
    const std::string text = DescribeMissedModes(missed[0], 1.0, 1.0);
    EXPECT_NE(text.find("mode " + std::to_string(place) + " is not in the results"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace morvis::solvers::modal::testing
