// Band mode: the passes walk through the window W1..W2 and find every
// eigenvalue inside it exactly once.
#include <gtest/gtest.h>

#include <cmath>

#include "solvers/modal/band_walk.h"
#include "solvers/modal/tests/dense_pencil.h"
#include "solvers/modal/tests/stage_fixture.h"

namespace morvis::solvers::modal::testing {
namespace {

TEST(PlanBandStep, KeepsOwnValuesAndPlacesNextBoundaryInAGap) {
  struct Case {
    const char* what;
    std::vector<double> eigenvalues;
    double boundary, upper;
    std::vector<int> kept;
    bool next;
    double next_boundary;
  };
  const double scale = 1e4;  // resolution of values near 100: 1e-4
  const Case cases[] = {
      {"top value left to the next pass, which starts in the gap below it",
       {10, 20, 30}, 5, 1000, {0, 1}, true, 25},
      {"a top group of nearly equal values goes whole to the next pass",
       {10, 20, 100, 100 + 5e-5}, 5, 1000, {0, 1}, true, 60},
      {"values below the boundary belong to earlier passes",
       {3, 4, 10, 20, 30}, 5, 1000, {2, 3}, true, 25},
      {"one group only: kept, and the next pass starts just above it",
       {100, 100 + 5e-5}, 50, 1000, {0, 1}, true, 100 + 5e-5 + 1e-6 * (100 + 5e-5)},
      {"window top reached: values up to it kept, no further pass",
       {10, 20, 30, 40}, 5, 25, {0, 1}, false, 0},
      {"a value on the window top is kept",
       {10, 25 + 1e-6, 40}, 5, 25, {0, 1}, false, 0},
      {"nothing at or above the boundary ends the band",
       {1, 2, 3}, 5, 1000, {}, false, 0},
      {"rigid-body modes of either sign are one group at zero",
       {-1e-12, 2e-13}, -1e-8, 1000, {0, 1}, true, 2e-13 + 1e-6 * 1e-6 * scale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BandStep step = PlanBandStep(c.eigenvalues, c.boundary, c.upper, scale);
    EXPECT_EQ(step.kept, c.kept);
    EXPECT_EQ(step.next, c.next);
    if (c.next) {
      EXPECT_DOUBLE_EQ(step.next_boundary, c.next_boundary);
    }
  }
}

/// Number of eigenvalues of the pencil below sigma, by Sylvester's law.
int CountBelow(DensePencil& pencil, double sigma) {
  EXPECT_TRUE(pencil.ShiftAndFactor(sigma).ok);
  return pencil.negative_pivots();
}

TEST(BandMode, FindsEachEigenvalueOfTheWindowOnce) {
  const int elements = 100;
  const double h = 1.0 / elements;
  Dense K, M;
  RodPencil(elements, h, true, K, M);
  const std::vector<double> exact = RodEigenvalues(elements, h, true);
  // Window strictly between eigenvalues: modes 5..20 (16 of them).
  const double w1 = std::sqrt(0.5 * (exact[3] + exact[4]));
  const double w2 = std::sqrt(0.5 * (exact[19] + exact[20]));

  for (int nev : {1, 4, 7}) {
    SCOPED_TRACE("EigenNum " + std::to_string(nev));
    DensePencil pencil(K, M);
    std::ostringstream console;
    const EigenStageOutcome outcome = EIGDRV(Band(w1, w2, nev), pencil, console);

    ASSERT_FALSE(outcome.failed) << console.str();
    const std::vector<double> found = KeptEigenvalues(outcome);
    const std::vector<double> expected(exact.begin() + 4, exact.begin() + 20);
    ASSERT_EQ(found.size(), expected.size()) << console.str();
    for (size_t j = 0; j < found.size(); ++j) EXPECT_NEAR(found[j], expected[j], 1e-10 * expected[j]);
    EXPECT_GE(outcome.passes_begun, 16 / nev) << "the band takes several passes";
    EXPECT_EQ(static_cast<int>(outcome.passes.size()), outcome.passes_begun);
    // Every mode below the band's top is accounted for: the inertia of the
    // shifted pencil counts the eigenvalues between the window's edges.
    EXPECT_EQ(CountBelow(pencil, w2 * w2) - CountBelow(pencil, w1 * w1), static_cast<int>(found.size()));
    // Frequencies ascend across passes: no pass repeats an earlier mode.
    double last = 0;
    for (const EigenPass& pass : outcome.passes)
      for (double f : pass.frequencies) {
        EXPECT_GT(f, last);
        last = f;
      }
  }
}

// Windows whose edges matter: edges exactly on eigenvalues keep those modes
// once; a window from zero over a free-free rod includes the rigid-body mode,
// the band's first shift sitting a resolution below the window so that the
// mode lies above it.
TEST(BandMode, WindowEdgesKeepTheirModesOnce) {
  struct Case {
    const char* what;
    int elements;
    double length;
    bool fixed;
    int first, last;  // the exact eigenvalues the window must give
    bool from_zero;   // window W1 = 0; else the edges lie on eigenvalues first and last
  };
  const Case cases[] = {
      {"edges on eigenvalues 2 and 9 of a fixed rod", 80, 1.0, true, 2, 9, false},
      {"a free-free rod from zero, rigid-body mode included", 60, 0.1, false, 0, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double h = c.length / c.elements;
    Dense K, M;
    RodPencil(c.elements, h, c.fixed, K, M);
    const std::vector<double> exact = RodEigenvalues(c.elements, h, c.fixed);
    const auto at = [&exact](int k) { return exact[static_cast<size_t>(k)]; };
    DensePencil pencil(K, M);
    std::ostringstream console;
    const double w1 = c.from_zero ? 0.0 : std::sqrt(at(c.first));
    const double w2 = c.from_zero ? std::sqrt(0.5 * (at(c.last) + at(c.last + 1))) : std::sqrt(at(c.last));

    const EigenStageOutcome outcome = EIGDRV(Band(w1, w2, 3), pencil, console);

    ASSERT_FALSE(outcome.failed) << console.str();
    const std::vector<double> found = KeptEigenvalues(outcome);
    ASSERT_EQ(found.size(), static_cast<size_t>(c.last - c.first + 1)) << console.str();
    for (size_t j = 0; j < found.size(); ++j) {
      const double expected = at(c.first + static_cast<int>(j));
      if (!c.fixed && c.first + static_cast<int>(j) == 0) {
        EXPECT_LT(std::fabs(found[j]), 1e-9 * at(1)) << "rigid-body mode";
      } else {
        EXPECT_NEAR(found[j], expected, 1e-10 * expected) << "eigenvalue " << j;
      }
    }
    if (c.from_zero) {
      EXPECT_LT(pencil.shifts_tried().front(), 0.0);
    }
  }
}

TEST(BandMode, ModeARoundingBelowTheLowerEdgeIsKept) {
  // The edge W1 computed from a mode carries rounding: the mode may lie just
  // below W1^2. It is inside the window (within the resolution) and must be
  // found, which a shift at W1^2 itself would miss (WHICH = LA passes over
  // the huge negative value of the shift-inverted operator).
  const int elements = 60;
  const double h = 1.0 / elements;
  Dense K, M;
  RodPencil(elements, h, true, K, M);
  const std::vector<double> exact = RodEigenvalues(elements, h, true);
  for (double above : {1e-14, 1e-11, 1e-8}) {
    SCOPED_TRACE(above);
    DensePencil pencil(K, M);
    std::ostringstream console;
    const double w1 = std::sqrt(exact[2] * (1 + above));
    const double w2 = std::sqrt(0.5 * (exact[5] + exact[6]));

    const EigenStageOutcome outcome = EIGDRV(Band(w1, w2, 2), pencil, console);

    ASSERT_FALSE(outcome.failed) << console.str();
    const std::vector<double> found = KeptEigenvalues(outcome);
    ASSERT_EQ(found.size(), 4u) << console.str();
    for (size_t j = 0; j < found.size(); ++j) EXPECT_NEAR(found[j], exact[j + 2], 1e-10 * exact[j + 2]);
  }
}

TEST(BandMode, WindowBeyondTheSpectrumEnds) {
  // The top of the spectrum lies inside the window: the last pass finds
  // fewer than EigenNum values above its shift, and the band must end
  // instead of walking on.
  const int elements = 14;
  const double h = 1.0 / elements;
  Dense K, M;
  RodPencil(elements, h, true, K, M);  // 13 unknowns
  const std::vector<double> exact = RodEigenvalues(elements, h, true);
  DensePencil pencil(K, M);
  std::ostringstream console;

  const EigenStageOutcome outcome =
      EIGDRV(Band(std::sqrt(0.5 * (exact[7] + exact[8])), 2 * std::sqrt(exact.back()), 2), pencil, console);

  ASSERT_FALSE(outcome.failed) << console.str();
  const std::vector<double> found = KeptEigenvalues(outcome);
  const std::vector<double> expected(exact.begin() + 8, exact.end());
  ASSERT_EQ(found.size(), expected.size()) << console.str();
  for (size_t j = 0; j < found.size(); ++j) EXPECT_NEAR(found[j], expected[j], 1e-10 * expected[j]);
}

}  // namespace
}  // namespace morvis::solvers::modal::testing
