// Band mode end to end: the passes of modalaxi walk through a window of
// frequencies and list every natural frequency inside it exactly once. The
// dense reference gives the eigenvalues of the window; the negative pivots of
// the shifted system count how many lie below each edge, so a missed or a
// doubled mode shows.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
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

namespace morvis::solvers::piezo::testing {
namespace {

using morvis::testing::TempDir;

TEST(ModalaxiBand, PztDiscBandIsCompleteAndTheSameOnBothEngines) {
  // A PZT-5A disc, diameter 20 times its thickness, electrodes on both faces
  // shorted, free: its axisymmetric modes from 0 to 140 kHz (the axial
  // rigid-body mode, the flexural modes, the first radial ones).
  const double radius = 10e-3, thickness = 1e-3, top = 2 * std::numbers::pi * 140e3;
  std::vector<double> frequencies[2];
  for (FactorEngine engine : kBothEngines) {
    SCOPED_TRACE(EngineName(engine));
    UseEngine(engine);
    TempDir dir;
    SolverInputModel m = Rod(radius, thickness, 30, 3, {solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt5aMaterial()});
    m.model_edges[0].phi_kind = 1;
    m.model_edges[2].phi_kind = 1;
    m.Write(dir.path());
    WriteEigenInput(dir.path(), {.task_type = 1, .count = 4, .scheme = 3, .w1 = 0.0, .w2 = top});
    const std::string output = RunModalaxi(dir.path());
    EXPECT_EQ(output.find("missed"), std::string::npos) << output;
    EXPECT_EQ(dir.Read("REZULT1.TXT").find("WARNING"), std::string::npos);

    // Every eigenvalue of the dense reference inside the band, once.
    const std::vector<double> lambda = CondensedEigenvalues(dir.path());
    std::vector<double> expected;
    for (double l : lambda)
      if (l <= top * top) expected.push_back(l);
    std::vector<double> found = ReadFrequencies(dir.path());
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), expected.size());
    ASSERT_GE(found.size(), 4u) << "the band holds several passes' worth";
    for (size_t j = 0; j < found.size(); ++j)
      EXPECT_NEAR(found[j] * found[j], expected[j], 1e-8 * std::max(expected[j], 1e-6 * lambda.back())) << "mode " << j;
    frequencies[engine == FactorEngine::kMumps ? 1 : 0] = found;
  }
  UseEngine(std::nullopt);
  ASSERT_EQ(frequencies[0].size(), frequencies[1].size());
  // The rigid-body mode is zero to rounding on either engine (its frequency
  // the root of rounding noise): it agrees as an eigenvalue, the others as
  // frequencies.
  for (size_t j = 0; j < frequencies[0].size(); ++j) {
    const double a = frequencies[0][j], b = frequencies[1][j];
    if (a < 1e-3 * top)
      EXPECT_NEAR(a * a, b * b, 1e-10 * top * top) << "mode " << j;
    else
      EXPECT_NEAR(a, b, 1e-10 * a) << "mode " << j;
  }
}

}  // namespace
}  // namespace morvis::solvers::piezo::testing
