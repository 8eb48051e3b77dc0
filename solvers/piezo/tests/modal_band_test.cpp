// Band mode end to end: the passes of modalaxi walk through a window of
// frequencies and list every natural frequency inside it exactly once. The
// dense reference gives the eigenvalues of the window; the negative pivots of
// the shifted system count how many lie below each edge, so a missed or a
// doubled mode shows.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/testing/temp_dir.h"
#include "solvers/piezo/tests/modal_fixture.h"

namespace morvis::solvers::piezo::testing {
namespace {

using morvis::testing::TempDir;

const double kFirst = std::numbers::pi * std::sqrt(kYoung / kDensity) / kLength;  // rad/s

SolverInputModel BandRod() { return Rod(kRadius, kLength, 1, 20, ElasticRodRegion(kYoung, kDensity)); }

class ModalaxiBand : public OnBothEngines {};
INSTANTIATE_TEST_SUITE_P(BothEngines, ModalaxiBand, ::testing::ValuesIn(kBothEngines), EngineParameterName);

TEST_P(ModalaxiBand, FindsEachModeOfTheWindowOnce) {
  // The discrete eigenvalues, from a first run's pencil.
  TempDir reference;
  BandRod().Write(reference.path());
  WriteEigenInput(reference.path(), {.count = 3});
  RunModalaxi(reference.path());
  const std::vector<double> lambda = CondensedEigenvalues(reference.path());

  struct Case {
    const char* what;
    double w1, w2;
    int count;  // EigenNum
  };
  const Case cases[] = {
      {"from zero: the rigid-body mode and three more", 0.0, 3.5 * kFirst, 2},
      {"five modes, three per pass", 0.5 * kFirst, 5.5 * kFirst, 3},
      {"lower edge exactly on a mode, which is kept", std::sqrt(lambda[2]), 4.5 * kFirst, 2},
      {"upper edge exactly on a mode, which is kept", 0.5 * kFirst, std::sqrt(lambda[4]), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    BandRod().Write(dir.path());
    WriteEigenInput(dir.path(), {.task_type = 1, .count = c.count, .scheme = 3, .w1 = c.w1, .w2 = c.w2});

    RunModalaxi(dir.path());

    std::vector<double> found = ReadFrequencies(dir.path());
    // The dense eigenvalues inside the window; an edge on a mode holds it
    // (rounding of 1e-9 allowed), and the rigid-body mode computes as a
    // rounding of either sign about 0.
    const double lower = c.w1 * c.w1 * (1 - 1e-9) - 1e-12 * lambda.back();
    const double upper = c.w2 * c.w2 * (1 + 1e-9);
    std::vector<double> expected;
    for (double l : lambda)
      if (l >= lower && l <= upper) expected.push_back(l);
    ASSERT_EQ(found.size(), expected.size());
    std::sort(found.begin(), found.end());
    for (size_t j = 0; j < found.size(); ++j) {
      const double tolerance = 1e-8 * std::max(expected[j], 1e-6 * lambda.back());
      EXPECT_NEAR(found[j] * found[j], expected[j], tolerance) << "mode " << j;
    }
    // As many as the shifted factorisations count between the edges.
    EXPECT_EQ(static_cast<int>(found.size()), CountBelow(dir.path(), upper) - CountBelow(dir.path(), lower));
    // Every frequency has its mode shape.
    EXPECT_EQ(ReadModes(dir.path()).size(), found.size());
  }
}

TEST_P(ModalaxiBand, WindowAboveThePassesEndsAfterOnePass) {
  // W2 below the first pass's values: one pass at W1, nothing beyond W2 kept.
  TempDir dir;
  BandRod().Write(dir.path());
  WriteEigenInput(dir.path(), {.task_type = 1, .count = 3, .w1 = 1.5 * kFirst, .w2 = 1.6 * kFirst});
  RunModalaxi(dir.path());
  EXPECT_TRUE(ReadFrequencies(dir.path()).empty());
  EXPECT_EQ(dir.Read("DATA300.TXT"), "    1\r\n");
  EXPECT_EQ(dir.Read("DEFORMf.TXT"), "");
}

}  // namespace
}  // namespace morvis::solvers::piezo::testing
