// One pass at one shift: the eigenvalues and eigenvectors of the Lanczos
// driver against closed forms and against LAPACK's dense dsygv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "solvers/modal/tests/dense_pencil.h"
#include "solvers/modal/tests/stage_fixture.h"

namespace morvis::solvers::modal::testing {
namespace {

/// The `count` values of `all` nearest to sigma, ascending.
std::vector<double> NearestTo(std::vector<double> all, double sigma, int count) {
  std::sort(all.begin(), all.end(), [&](double a, double b) { return std::fabs(a - sigma) < std::fabs(b - sigma); });
  all.resize(static_cast<size_t>(count));
  std::sort(all.begin(), all.end());
  return all;
}

void ExpectSameValues(const std::vector<double>& found, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(found.size(), expected.size());
  for (size_t j = 0; j < found.size(); ++j)
    EXPECT_NEAR(found[j], expected[j], tolerance * std::fabs(expected[j])) << "eigenvalue " << j;
}

/// max_i |(K x - lambda M x)_i| / max_i |lambda (M x)_i|, and x^T M x.
void ExpectEigenpair(const Dense& K, const Dense& M, double lambda, const double* x) {
  const int n = K.n;
  double residual = 0, size = 0, mass = 0;
  for (int i = 0; i < n; ++i) {
    double kx = 0, mx = 0;
    for (int j = 0; j < n; ++j) {
      kx += K(i, j) * x[j];
      mx += M(i, j) * x[j];
    }
    residual = std::max(residual, std::fabs(kx - lambda * mx));
    size = std::max(size, std::fabs(lambda * mx));
    mass += x[i] * mx;
  }
  EXPECT_LT(residual, 1e-8 * size) << "lambda " << lambda;
  EXPECT_NEAR(mass, 1.0, 1e-10) << "eigenvectors are M-normalised";
}

// Consistent-mass rods, whose discrete eigenvalues are known exactly, in one
// pass from shift 0: a fixed rod is a genuinely generalised pencil (M not
// diagonal); a free-free rod makes K itself singular at the shift, and the
// pass must still give the rigid-body mode (frequency 0) and the lowest
// elastic ones, having moved the shift off it downwards.
TEST(SinglePass, LowestModesOfRodsMatchClosedForm) {
  struct Case {
    const char* what;
    int elements;
    double length;
    bool fixed;
    int modes;
    std::vector<double> shifts;  // those tried; the sign of the second is what counts
    const char* console_says;
  };
  const Case cases[] = {
      {"fixed rod", 60, 1.0, true, 6, {0.0}, " The number of converged Ritz values is 6"},
      {"free-free rod: shift on the rigid-body mode", 40, 0.1, false, 4, {0.0, -1.0}, "lies on an eigenvalue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double h = c.length / c.elements;
    Dense K, M;
    RodPencil(c.elements, h, c.fixed, K, M);
    DensePencil pencil(K, M);
    std::ostringstream console;

    const EigenStageOutcome outcome = EIGDRV(SinglePass(0.0, c.modes), pencil, console);

    ASSERT_FALSE(outcome.failed) << console.str();
    ASSERT_EQ(outcome.passes.size(), 1u);
    EXPECT_EQ(outcome.passes_begun, 1);
    const EigenPass& pass = outcome.passes[0];
    std::vector<double> exact = RodEigenvalues(c.elements, h, c.fixed);
    exact.resize(static_cast<size_t>(c.modes));
    ASSERT_EQ(pass.eigenvalues.size(), exact.size());
    for (size_t j = 0; j < exact.size(); ++j) {
      if (!c.fixed && j == 0) {
        EXPECT_LT(std::fabs(pass.eigenvalues[0]), 1e-9 * exact[1]) << "rigid-body mode";
        continue;
      }
      EXPECT_NEAR(pass.eigenvalues[j], exact[j], 1e-10 * exact[j]) << "eigenvalue " << j;
      EXPECT_NEAR(pass.frequencies[j], std::sqrt(exact[j]), 1e-10 * std::sqrt(exact[j]));
      ExpectEigenpair(K, M, pass.eigenvalues[j], pass.vectors.data() + j * static_cast<size_t>(K.n));
    }
    ASSERT_EQ(pencil.shifts_tried().size(), c.shifts.size());
    EXPECT_EQ(pencil.shifts_tried()[0], 0.0);
    if (c.shifts.size() > 1) {
      EXPECT_LT(pencil.shifts_tried()[1], 0.0) << "moved downwards first";
    }
    EXPECT_NE(console.str().find(c.console_says), std::string::npos) << console.str();
  }
}

TEST(SinglePass, RandomPencilMatchesDenseSolveNearShift) {
  const int n = 40;
  const Dense K = RandomSpd(n, 1.0, 100.0, 11);
  const Dense M = RandomSpd(n, 1.0, 3.0, 12);
  const std::vector<double> reference = DenseGeneralizedEigenvalues(K, M);
  const double sigma = 0.5 * (reference[19] + reference[20]);

  struct Case {
    int scheme;  // WHICH: 3 LM (nearest the shift both ways), 1 LA (nearest above)
    std::vector<double> expected;
  };
  std::vector<double> above(reference.begin() + 20, reference.begin() + 25);
  const Case cases[] = {{3, NearestTo(reference, sigma, 5)}, {1, above}};
  for (const Case& c : cases) {
    SCOPED_TRACE("EigenScheme " + std::to_string(c.scheme));
    DensePencil pencil(K, M);
    std::ostringstream console;
    EigenStageSettings settings = SinglePass(std::sqrt(sigma), 5);
    settings.parameters.EigenScheme = c.scheme;

    const EigenStageOutcome outcome = EIGDRV(settings, pencil, console);

    ASSERT_FALSE(outcome.failed) << console.str();
    ExpectSameValues(outcome.passes[0].eigenvalues, c.expected, 1e-10);
    for (size_t j = 0; j < c.expected.size(); ++j)
      ExpectEigenpair(K, M, c.expected[j], outcome.passes[0].vectors.data() + j * n);
  }
}

TEST(SinglePass, CondensedPotentialIsSolvedThroughTheFullSystem) {
  // Full system [Kuu C; C^T -A] with mass [Muu 0; 0 0]; the eigen unknowns are
  // the mechanical ones. The driver must find the eigenvalues of the condensed
  // stiffness K* = Kuu + C A^-1 C^T without ever forming it. One more
  // potential equation is decoupled, as a prescribed potential is.
  const int nu = 30, nphi = 8, full = nu + nphi + 1;
  const Dense Kuu = RandomSpd(nu, 10.0, 1000.0, 21);
  const Dense Muu = RandomSpd(nu, 1.0, 2.0, 22);
  const Dense A = RandomSpd(nphi, 5.0, 50.0, 23);
  Dense C(std::max(nu, nphi));  // nu x nphi used
  for (int i = 0; i < nu; ++i)
    for (int k = 0; k < nphi; ++k) C(i, k) = std::sin(1.0 + i * 0.7 + k * 1.3) * 3.0;

  Dense K(full), M(full);
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nu; ++j) {
      K(i, j) = Kuu(i, j);
      M(i, j) = Muu(i, j);
    }
  for (int i = 0; i < nu; ++i)
    for (int k = 0; k < nphi; ++k) K(i, nu + k) = K(nu + k, i) = C(i, k);
  for (int k = 0; k < nphi; ++k)
    for (int l = 0; l < nphi; ++l) K(nu + k, nu + l) = -A(k, l);
  K(full - 1, full - 1) = -5.0;

  // K* by dense algebra: Kuu + C A^-1 C^T, one column of C^T at a time.
  Dense Kstar = Kuu;
  for (int col = 0; col < nu; ++col) {
    std::vector<double> b(static_cast<size_t>(nphi));
    for (int k = 0; k < nphi; ++k) b[static_cast<size_t>(k)] = C(col, k);
    const std::vector<double> x = DenseSolveSpd(A, b);
    for (int i = 0; i < nu; ++i)
      for (int k = 0; k < nphi; ++k) Kstar(i, col) += C(i, k) * x[static_cast<size_t>(k)];
  }
  const std::vector<double> reference = DenseGeneralizedEigenvalues(Kstar, Muu);
  const double sigma = 0.5 * (reference[9] + reference[10]);

  std::vector<int> map(static_cast<size_t>(nu));
  for (int i = 0; i < nu; ++i) map[static_cast<size_t>(i)] = i;
  DensePencil pencil(K, M, map);
  std::ostringstream console;
  const EigenStageOutcome outcome = EIGDRV(SinglePass(std::sqrt(sigma), 6), pencil, console);

  ASSERT_FALSE(outcome.failed) << console.str();
  ExpectSameValues(outcome.passes[0].eigenvalues, NearestTo(reference, sigma, 6), 1e-10);
  // Sylvester: the shifted full system has one negative pivot per potential
  // equation and one per eigenvalue below the shift.
  EXPECT_EQ(pencil.negative_pivots(), (nphi + 1) + 10);
}

TEST(SinglePass, WithoutEigenvectorsGivesTheSameFrequenciesAndNoVectors) {
  const int elements = 50;
  Dense K, M;
  RodPencil(elements, 1.0 / elements, true, K, M);
  std::vector<double> frequencies[2];
  for (int need : {0, 1}) {
    DensePencil pencil(K, M);
    std::ostringstream console;
    EigenStageSettings settings = SinglePass(5.0, 4);
    settings.parameters.NeedVector = need;
    const EigenStageOutcome outcome = EIGDRV(settings, pencil, console);
    ASSERT_FALSE(outcome.failed) << console.str();
    EXPECT_EQ(outcome.passes[0].vectors.empty(), need == 0);
    frequencies[need] = outcome.passes[0].frequencies;
  }
  ExpectSameValues(frequencies[0], frequencies[1], 1e-10);
}

}  // namespace
}  // namespace morvis::solvers::modal::testing
