// modalaxi end to end on rods of revolution: the natural frequencies against
// closed forms (one-dimensional waves, which quadratic elements resolve to
// better than 1e-3 at ten elements per half-wave, converging at fourth
// order) and against a dense generalized eigen-solve of the same discrete
// pencil (1e-8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/testing/program_run.h"
#include "solvers/piezo/tests/modal_fixture.h"

namespace morvis::solvers::piezo::testing {
namespace {

using morvis::testing::TempDir;
using solvers::testing::TestModelEdge;
using std::numbers::pi;

const double kWaveSpeed = std::sqrt(kYoung / kDensity);

/// Each frequency (rad/s) against the nearest sqrt(|lambda|) of the dense reference.
void ExpectDenseReference(const std::filesystem::path& folder, const std::vector<double>& found) {
  const std::vector<double> lambda = CondensedEigenvalues(folder);
  for (double w : found) {
    double nearest = lambda[0];
    for (double l : lambda)
      if (std::fabs(l - w * w) < std::fabs(nearest - w * w)) nearest = l;
    EXPECT_NEAR(w * w, nearest, 1e-8 * nearest) << "frequency " << w;
  }
}

/// Frequencies of the free-free rod with nz elements along its length.
std::vector<double> FreeFreeRod(const TempDir& dir, int nz) {
  Rod(kRadius, kLength, 1, nz, ElasticRodRegion(kYoung, kDensity)).Write(dir.path());
  WriteEigenInput(dir.path(), {.shift = 0.0, .count = 4});
  RunModalaxi(dir.path());
  return ReadFrequencies(dir.path());
}

class Modalaxi : public OnBothEngines {};
INSTANTIATE_TEST_SUITE_P(BothEngines, Modalaxi, ::testing::ValuesIn(kBothEngines), EngineParameterName);

TEST_P(Modalaxi, FreeFreeRodMatchesClosedFormAndDenseSolve) {
  // omega_n = n pi c / L, and the axial rigid-body mode at 0.
  TempDir coarse, fine;
  const std::vector<double> w15 = FreeFreeRod(coarse, 15);
  const std::vector<double> w = FreeFreeRod(fine, 30);

  ASSERT_EQ(w.size(), 4u);
  ASSERT_EQ(w15.size(), 4u);
  EXPECT_LT(w[0], 1e-4 * pi * kWaveSpeed / kLength) << "rigid-body mode";
  for (int n = 1; n <= 3; ++n) {
    const double exact = n * pi * kWaveSpeed / kLength;
    const size_t k = static_cast<size_t>(n);
    EXPECT_NEAR(w[k], exact, 1e-3 * exact) << "mode " << n;
    // Quadratic elements: the error falls about 16 times when h halves.
    EXPECT_GT((w15[k] - exact) / (w[k] - exact), 10.0) << "mode " << n;
    EXPECT_GT(w[k], exact) << "a consistent mass bounds the frequencies from above";
  }
  ExpectDenseReference(fine.path(), {w[1], w[2], w[3]});

  // Mode 1: axial displacement cos(pi z / L), no radial motion; no
  // potential anywhere in an elastic body.
  const std::vector<Mode> modes = ReadModes(fine.path());
  ASSERT_EQ(modes.size(), 4u);
  for (const Mode& mode : modes)
    for (const auto& v : mode) ASSERT_EQ(v[2], 0.0);
  EXPECT_EQ(fine.Read("DATA110.TXT"), "    1\r\n") << "an empty electric block";
  const auto nodes = ReadNodes(fine.path());
  const Mode& first = modes[1];
  const double scale = first[0][1] / std::cos(pi * nodes[0][1] / kLength);
  for (size_t n = 0; n < nodes.size(); ++n) {
    EXPECT_NEAR(first[n][1], scale * std::cos(pi * nodes[n][1] / kLength), 1e-3 * std::fabs(scale)) << "node " << n + 1;
    // (Beside the rigid-body mode's huge value of the shift-inverted operator
    // the other vectors carry rounding of about 1e-6 of their size.)
    EXPECT_NEAR(first[n][0], 0.0, 1e-4 * std::fabs(scale)) << "node " << n + 1;
  }
}

TEST_P(Modalaxi, ClampedRodIgnoresLoadsAndPrescribedValues) {
  // Held at z = 0 (v = 0 there, whatever value the condition names), free
  // at z = L: omega_n = (2n - 1) pi c / (2L). Tractions and a point force
  // have no part in a modal run.
  TempDir dir;
  SolverInputModel m = Rod(kRadius, kLength, 1, 40, ElasticRodRegion(kYoung, kDensity));
  TestModelEdge& bottom = m.model_edges[0];
  bottom.un_on = 1;  // its normal is -z
  bottom.un[0] = bottom.un[1] = 1e-3;
  m.model_edges[2].sigma_n_kind = 1;
  m.model_edges[2].sigma_n[0] = m.model_edges[2].sigma_n[1] = 5e6;
  solvers::testing::TestVertexCondition force;
  force.vertex = 3;
  force.kinds[3] = 1;
  force.values[3] = 100;
  m.vertex_conditions = {force};
  m.Write(dir.path());
  WriteEigenInput(dir.path(), {.shift = 0.0, .count = 4});

  RunModalaxi(dir.path());

  const std::vector<double> w = ReadFrequencies(dir.path());
  ASSERT_EQ(w.size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    const double exact = (2 * n - 1) * pi * kWaveSpeed / (2 * kLength);
    EXPECT_NEAR(OneBased(w, n), exact, 1e-3 * exact) << "mode " << n;
  }
  ExpectDenseReference(dir.path(), w);
  // The held nodes show no displacement in any mode.
  const auto nodes = ReadNodes(dir.path());
  for (const Mode& mode : ReadModes(dir.path()))
    for (size_t n = 0; n < nodes.size(); ++n)
      if (nodes[n][1] == 0.0) {
        EXPECT_EQ(mode[n][1], 0.0) << "node " << n + 1;
      }
}

TEST_P(Modalaxi, HeldEquationsAddNoEigenvalueToTheShiftedSystem) {
  // Far above every eigenvalue, the shifted system's negative pivots beyond
  // those of the shift-free part must be exactly one per mechanical unknown:
  // a held equation that kept its mass would add K_pp / M_pp as one more.
  TempDir dir;
  SolverInputModel m = Rod(kRadius, kLength, 2, 8, ElasticRodRegion(kYoung, kDensity));
  m.model_edges[0].un_on = m.model_edges[0].ut_on = 1;  // clamped bottom
  m.Write(dir.path());
  WriteEigenInput(dir.path(), {.shift = 0.0, .count = 3});
  RunModalaxi(dir.path());

  const std::vector<double> lambda = CondensedEigenvalues(dir.path());
  EXPECT_EQ(CountBelow(dir.path(), 10 * lambda.back()), static_cast<int>(lambda.size()));
  const double middle = 0.5 * (lambda[5] + lambda[6]);
  EXPECT_EQ(CountBelow(dir.path(), middle), 6);
}

TEST_P(Modalaxi, VertexInTurnedAxesSlidesAlongItsFreeDirection) {
  // The rim corner of the bottom held across the direction (-0.8, 0.6) only
  // (u' = 0.6 u + 0.8 v = 0 in its local axes): the free component keeps its
  // mass and its motion, turned back to the global axes in every mode.
  TempDir dir;
  SolverInputModel m = Rod(kRadius, kLength, 1, 20, ElasticRodRegion(kYoung, kDensity));
  solvers::testing::TestVertexCondition corner;
  corner.vertex = 2;  // (r, z) = (radius, 0)
  corner.kinds[0] = 2;
  corner.values[0] = 1e-4;  // acts as zero
  corner.normal[0] = 0.6;
  corner.normal[1] = 0.8;
  m.vertex_conditions = {corner};
  m.Write(dir.path());
  WriteEigenInput(dir.path(), {.shift = 0.0, .count = 3});

  RunModalaxi(dir.path());

  const std::vector<double> w = ReadFrequencies(dir.path());
  ASSERT_EQ(w.size(), 3u);
  ExpectDenseReference(dir.path(), w);
  const std::vector<Mode> modes = ReadModes(dir.path());
  ASSERT_EQ(modes.size(), 3u);
  for (const Mode& mode : modes) {
    double largest = 0;
    for (const auto& v : mode) largest = std::max({largest, std::fabs(v[0]), std::fabs(v[1])});
    const auto& c = mode[1];  // node 2
    EXPECT_NEAR(0.6 * c[0] + 0.8 * c[1], 0.0, 1e-12 * largest);
    EXPECT_GT(std::hypot(c[0], c[1]), 1e-3 * largest) << "the corner slides";
  }
}

// A rod of the decoupled piezoceramic, poled along its length, grounded at
// the bottom. Top electrode open (floating, no charge): D = 0, every mode at
// omega = n pi v_D / L with v_D^2 = (c33 + e33^2 / eps33) / rho. Shorted (top
// grounded too): the modes antisymmetric about the middle drop to x =
// omega L / (2 v_D) with tan x / x = 1 / kt^2, kt^2 = e33^2 / (eps33 c^D);
// the symmetric ones stay.
constexpr double kPiezoLength = 0.02, kPiezoRadius = 1e-3;

std::vector<double> PiezoRod(const TempDir& dir, bool shorted) {
  SolverInputModel m = Rod(kPiezoRadius, kPiezoLength, 1, 40,
                           {solvers::testing::PiezoFlags(), 0, DecoupledPiezoMaterial()});
  m.model_edges[0].phi_kind = 1;  // grounded
  TestModelEdge& top = m.model_edges[2];
  if (shorted) {
    top.phi_kind = 1;
  } else {
    top.phi_kind = 2;
    top.contact_group = 1;
  }
  m.Write(dir.path());
  WriteEigenInput(dir.path(), {.shift = 0.0, .count = 5});
  RunModalaxi(dir.path());
  return ReadFrequencies(dir.path());
}

TEST_P(Modalaxi, PiezoelectricRodOpenAndShorted) {
  const solvers::testing::TestMaterial mat = DecoupledPiezoMaterial();
  const double c33 = mat.c[2][2], e33 = mat.e[2][2], eps33 = mat.eps[2][2];
  const double cD = c33 + e33 * e33 / eps33;
  const double vD = std::sqrt(cD / mat.density);
  const double kt2 = e33 * e33 / (eps33 * cD);
  auto shorted_root = [&](int n) {  // tan x / x = 1 / kt^2 in ((n - 1) pi / 2, n pi / 2)
    double lo = (n - 1) * pi / 2 + 1e-12, hi = n * pi / 2 - 1e-12;
    for (int k = 0; k < 200; ++k) {
      const double x = 0.5 * (lo + hi);
      (std::tan(x) / x > 1 / kt2 ? hi : lo) = x;
    }
    return 0.5 * (lo + hi);
  };
  TempDir open_dir, short_dir;
  const std::vector<double> open = PiezoRod(open_dir, false);
  const std::vector<double> shorted = PiezoRod(short_dir, true);
  ASSERT_EQ(open.size(), 5u);
  ASSERT_EQ(shorted.size(), 5u);
  for (int n = 1; n <= 4; ++n) {
    const size_t k = static_cast<size_t>(n);
    const double anti = n * pi * vD / kPiezoLength;
    const double resonance = n % 2 ? 2 * vD * shorted_root(n) / kPiezoLength : anti;
    EXPECT_NEAR(open[k], anti, 1e-3 * anti) << "open, mode " << n;
    EXPECT_NEAR(shorted[k], resonance, 1e-3 * resonance) << "shorted, mode " << n;
    if (n % 2) {
      EXPECT_LT(shorted[k], 0.995 * open[k]) << "resonance below anti-resonance, mode " << n;
    } else {
      EXPECT_NEAR(shorted[k], open[k], 1e-6 * open[k]) << "symmetric mode " << n << " does not see the electrodes";
    }
  }
  ExpectDenseReference(open_dir.path(), {open[1], open[2], open[3], open[4]});
  ExpectDenseReference(short_dir.path(), {shorted[1], shorted[2], shorted[3], shorted[4]});

  // Open circuit: D = 0, so fi = e33 / eps33 (w - w(0)) everywhere, and the
  // whole top electrode at one potential.
  const auto nodes = ReadNodes(open_dir.path());
  const std::vector<Mode> modes = ReadModes(open_dir.path());
  ASSERT_EQ(modes.size(), 5u);
  const Mode& mode = modes[1];
  double largest = 0;
  for (const auto& v : mode) largest = std::max(largest, std::fabs(v[2]));
  ASSERT_GT(largest, 0);
  double top = 0;
  for (size_t n = 0; n < nodes.size(); ++n) {
    EXPECT_NEAR(mode[n][2], e33 / eps33 * (mode[n][1] - mode[0][1]), 1e-3 * largest) << "node " << n + 1;
    if (nodes[n][1] == kPiezoLength) {
      if (top == 0) top = mode[n][2];
      EXPECT_EQ(mode[n][2], top) << "electrode node " << n + 1;
    }
    if (nodes[n][1] == 0.0) {
      EXPECT_EQ(mode[n][2], 0.0) << "grounded node " << n + 1;
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::piezo::testing
