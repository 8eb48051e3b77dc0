// How the eigen stage ends when it cannot do its work: every failure is
// reported on the console with its reason and flagged to the caller, and the
// passes completed before it are kept.
#include <gtest/gtest.h>

#include <cmath>

#include "solvers/modal/tests/dense_pencil.h"
#include "solvers/modal/tests/stage_fixture.h"

namespace morvis::solvers::modal::testing {
namespace {

// Plain substring search: the text may stand anywhere in the output, but its blanks and line ends
// count, which the _gttrs test below relies on.
bool Shows(const std::string& console, const std::string& text) { return console.find(text) != std::string::npos; }

// A rod of unit length, since each element is 1/elements long. Its matrices are built once per
// test, and each run gets its own DensePencil, because the pencil carries the injected failures
// and the list of shifts tried.
struct Rod {
  Dense K, M;
  explicit Rod(int elements) { RodPencil(elements, 1.0 / elements, true, K, M); }
};

TEST(EigenFailures, ArpackErrorCodesBecomeMessages) {
  struct Case {
    const char* what;
    int scheme, nev, max_iterations;
    int info;
    const char* reason;  // part of the sentence that names the cause
  };
  const Case cases[] = {
      {"EigenScheme outside 1..5 leaves WHICH empty", 9, 4, 300, -5, "EigenScheme is not 1..5"},
      {"no iterations allowed", 3, 4, 0, -4, "MaxIterNum is not positive"},
      {"BE needs two values", 5, 1, 300, -13, "EigenNum of at least 2"},
      {"no eigenvalue asked for", 3, 0, 300, -2, "EigenNum asks for no eigenvalue"},
  };
  // An 11-element rod has 10 free equations, as the size test below shows, so this one has 39.
  // That clears the NCV = 10 size check, and the run gets as far as dsaupd.
  const Rod rod(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DensePencil pencil(rod.K, rod.M);
    std::ostringstream console;
    EigenStageSettings settings = SinglePass(1.0, c.nev);
    // Both values are set after SinglePass so that they replace whatever it chose; nev already
    // went in as its argument.
    settings.parameters.EigenScheme = c.scheme;
    settings.parameters.MaxIterNum = c.max_iterations;

    const EigenStageOutcome outcome = EIGDRV(settings, pencil, console);

    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.passes.empty());
    // A pass counts as begun before dsaupd refuses its arguments, so the count is 1 although no
    // pass was kept.
    EXPECT_EQ(outcome.passes_begun, 1);
    EXPECT_TRUE(Shows(console.str(), " Error with _saupd, info = " + std::to_string(c.info))) << console.str();
    EXPECT_TRUE(Shows(console.str(), c.reason)) << console.str();
    EXPECT_TRUE(Shows(console.str(), " Check the documentation of _saupd "));
    EXPECT_TRUE(Shows(outcome.failure, c.reason)) << outcome.failure;
    EXPECT_FALSE(Shows(console.str(), "_SDRV4 ")) << "no summary after a dsaupd error";
  }
}

// The limits are strict on both sides. NEV = 10 is not below NCV = 10, so 9 is the most allowed,
// and a model with exactly 10 unknowns is refused because it needs more than NCV.
TEST(EigenFailures, SizesAreCheckedBeforeTheIteration) {
  struct Case {
    const char* what;
    int elements, nev;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"EigenNum equal to NCV", 40, 10, {"EigenNum = 10 eigenvalues per pass; with NCV = 10 Lanczos vectors at most 9"}},
      {"EigenNum above the old limit", 40, 11,
       {" ERROR with _SDRV4: NEV is greater than MAXNEV ", "EigenNum = 11 eigenvalues per pass"}},
      {"model with NCV unknowns", 11, 4, {"The model has 10 free mechanical equations", "more than NCV = 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rod rod(c.elements);
    DensePencil pencil(rod.K, rod.M);
    std::ostringstream console;

    const EigenStageOutcome outcome = EIGDRV(SinglePass(0.0, c.nev), pencil, console);

    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.passes_begun, 1);
    // The pencil records the shifts it is asked to factorise, so an empty list shows that the
    // refusal came before the costly factorisation.
    EXPECT_TRUE(pencil.shifts_tried().empty()) << "nothing factorised";
    for (const std::string& line : c.lines) EXPECT_TRUE(Shows(console.str(), line)) << console.str();
  }
}

TEST(EigenFailures, BadBandLimitsAreRefusedBeforeAnyPass) {
  const Rod rod(40);
  // One pair for each way to break the rule: equal limits leave an empty band, 9 to 2 is reversed,
  // and -1 is below zero.
  for (auto [w1, w2] : {std::pair{5.0, 5.0}, std::pair{9.0, 2.0}, std::pair{-1.0, 3.0}}) {
    DensePencil pencil(rod.K, rod.M);
    std::ostringstream console;
    const EigenStageOutcome outcome = EIGDRV(Band(w1, w2, 3), pencil, console);
    EXPECT_TRUE(outcome.failed);
    // Unlike the size errors above, which count one pass as begun, bad limits stop the stage
    // before the counter moves.
    EXPECT_EQ(outcome.passes_begun, 0);
    EXPECT_TRUE(Shows(console.str(), "Band mode needs 0 <= W1 < W2")) << console.str();
  }
}

TEST(EigenFailures, ZeroPivotInShiftedSolveEndsTheRun) {
  // The first solve serves IDO = -1, later ones IDO = 1; the two messages
  // differ by a trailing blank.
  struct Case {
    int failing_solve;
    std::string line;
  };
  const Rod rod(40);
  // The line end has to be part of the searched text. Without it the second message would also be
  // found inside the first, and the trailing blank would go untested.
  for (const Case& c : {Case{1, "  Error with _gttrs in _SDRV4. \n"}, Case{5, "  Error with _gttrs in _SDRV4.\n"}}) {
    DensePencil pencil(rod.K, rod.M);
    pencil.FailSolveAfter(c.failing_solve);
    std::ostringstream console;
    const EigenStageOutcome outcome = EIGDRV(SinglePass(1.0, 3), pencil, console);
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.passes.empty());
    EXPECT_TRUE(Shows(console.str(), c.line)) << console.str();
  }
}

TEST(EigenFailures, LaterBandPassFailureKeepsEarlierPasses) {
  const Rod rod(100);
  const std::vector<double> exact = RodEigenvalues(100, 0.01, true);
  DensePencil pencil(rod.K, rod.M);
  std::ostringstream console;
  // The second pass finds no shift near its own at which the system factorises.
  pencil.FailFactorFrom(2);
  // Band limits are circular frequencies, the square roots of eigenvalues. W1 lies midway between
  // the first two eigenvalues, so the first mode falls below the band. W2 at the 41st leaves far
  // more modes than one pass of 3 can find, so a second pass must begin.
  const EigenStageOutcome outcome =
      EIGDRV(Band(std::sqrt(0.5 * (exact[0] + exact[1])), std::sqrt(exact[40]), 3), pencil, console);

  EXPECT_TRUE(outcome.failed);
  ASSERT_EQ(outcome.passes.size(), 1u) << console.str();
  EXPECT_EQ(outcome.passes_begun, 2);
  // One factorisation for the first pass plus three for the second: its own shift and the two
  // neighbours. FailFactorFrom(2) lets just the first succeed.
  EXPECT_EQ(pencil.shifts_tried().size(), 4u) << "the shift, then one resolution below and above it";
  EXPECT_TRUE(Shows(console.str(), "cannot be factorised near the shift")) << console.str();
  EXPECT_TRUE(Shows(outcome.failure, "pivot 1 vanished")) << outcome.failure;
  const std::vector<double> found = KeptEigenvalues(outcome);
  // The offset of one skips the mode below W1: found[0] is compared with exact[1], found[1] with
  // exact[2]. A gap or a repeated value would shift the rest and fail here.
  for (size_t j = 0; j < found.size(); ++j) EXPECT_NEAR(found[j], exact[j + 1], 1e-10 * exact[j + 1]);
}

TEST(EigenFailures, IterationLimitWarnsAndKeepsConvergedValues) {
  const Rod rod(200);
  DensePencil pencil(rod.K, rod.M);
  std::ostringstream console;
  // The shift sits on the 101st of 199 eigenvalues, deep inside the spectrum, and 9 is the largest
  // EigenNum that NCV = 10 permits. One iteration is then too few for all nine to converge.
  EigenStageSettings settings = SinglePass(std::sqrt(RodEigenvalues(200, 0.005, true)[100]), 9);
  settings.parameters.MaxIterNum = 1;

  const EigenStageOutcome outcome = EIGDRV(settings, pencil, console);

  EXPECT_TRUE(Shows(console.str(), "  Maximum number of iterations reached.\n")) << console.str();
  EXPECT_TRUE(Shows(console.str(), " The number of converged Ritz values is "));
  // Running out of iterations is a warning and not a failure: the pass is kept with the values
  // that did converge, fewer than the nine asked for.
  EXPECT_FALSE(outcome.failed) << outcome.failure;
  ASSERT_EQ(outcome.passes.size(), 1u);
  EXPECT_LT(outcome.passes[0].eigenvalues.size(), 9u);
}

}  // namespace
}  // namespace morvis::solvers::modal::testing
