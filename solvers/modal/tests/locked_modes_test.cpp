// Locking in a band walk: found modes are kept out of the shift-inverted
// operator of the passes that follow, and what their own errors would do to
// those passes' pairs is taken back. Checked against LAPACK's eigenpairs of
// dense pencils.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "solvers/modal/locked_modes.h"
#include "solvers/modal/tests/dense_pencil.h"
#include "solvers/modal/tests/stage_fixture.h"

namespace morvis::solvers::modal::testing {
namespace {

std::vector<double> Column(const Dense& a, int j) {
  return std::vector<double>(a.a.begin() + static_cast<std::ptrdiff_t>(j) * a.n,
                             a.a.begin() + static_cast<std::ptrdiff_t>(j + 1) * a.n);
}

double MDot(DensePencil& pencil, const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> my(y.size());
  pencil.MASSMV(y.data(), my.data());
  double s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] * my[i];
  return s;
}

/// y = P OP P x with `view` locked, as a locked pass applies it.
std::vector<double> LockedOperator(DensePencil& pencil, const LockedModes::View& view, std::vector<double> x) {
  const int n = static_cast<int>(x.size());
  std::vector<double> y(x.size()), c;
  pencil.MASSMV(x.data(), y.data());
  ProjectMassProduct(view, n, y.data(), c);
  EXPECT_TRUE(pencil.SHSOLV(y.data()));
  ProjectSolution(view, n, y.data(), c);
  return y;
}

struct Fixture {
  std::vector<double> lambda;
  Dense K, M, vectors;
  Fixture() {
    for (int j = 1; j <= 30; ++j) lambda.push_back(10.0 * j + 0.5 * std::sin(j));
    PencilWithEigenvalues(lambda, 7, K, M);
    DenseGeneralizedEigenvalues(K, M, &vectors);
  }
};

TEST(LockedModes, LockedOperatorSendsLockedModesToZeroAndKeepsEveryOtherPair) {
  Fixture f;
  DensePencil pencil(f.K, f.M);
  const double sigma = 0.5 * (f.lambda[4] + f.lambda[5]);  // modes 1..5 below the shift
  ASSERT_TRUE(pencil.ShiftAndFactor(sigma).ok);
  LockedModes locked(f.K.n);
  for (int j = 0; j < 5; ++j) locked.Add(Column(f.vectors, j), f.lambda[static_cast<size_t>(j)], pencil);
  ASSERT_EQ(locked.size(), 5);
  const LockedModes::View view = locked.Latest(5);

  for (int j = 0; j < f.K.n; ++j) {
    SCOPED_TRACE("mode " + std::to_string(j + 1));
    const std::vector<double> x = Column(f.vectors, j);
    const std::vector<double> y = LockedOperator(pencil, view, x);
    const double theta = j < 5 ? 0.0 : 1.0 / (f.lambda[static_cast<size_t>(j)] - sigma);
    double error = 0, size = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      error = std::max(error, std::fabs(y[i] - theta * x[i]));
      size = std::max(size, std::fabs(x[i]) / std::fabs(f.lambda[0] - sigma));
    }
    EXPECT_LT(error, 1e-12 * size);
  }
}

TEST(LockedModes, KeepsAnMOrthonormalSetOfTheLatestModes) {
  Fixture f;
  DensePencil pencil(f.K, f.M);
  LockedModes locked(f.K.n);
  // Eigenvectors scaled and mixed with the ones before them: Add makes them
  // M-orthonormal again. A combination of kept ones adds nothing.
  std::vector<double> previous(static_cast<size_t>(f.K.n), 0.0);
  for (int j = 0; j < 6; ++j) {
    std::vector<double> x = Column(f.vectors, j);
    for (size_t i = 0; i < x.size(); ++i) x[i] = 3.0 * x[i] + 0.5 * previous[i];
    previous = x;
    locked.Add(x, f.lambda[static_cast<size_t>(j)], pencil);
  }
  std::vector<double> combination(static_cast<size_t>(f.K.n));
  for (size_t i = 0; i < combination.size(); ++i) combination[i] = f.vectors.a[i] - 2.0 * f.vectors.a[i + combination.size()];
  locked.Add(combination, 1.0, pencil);
  ASSERT_EQ(locked.size(), 6);

  const LockedModes::View view = locked.Latest(6);
  const size_t n = static_cast<size_t>(f.K.n);
  const auto column = [&](const double* start, size_t a) { return std::vector<double>(start + a * n, start + (a + 1) * n); };
  for (size_t a = 0; a < 6; ++a) {
    const std::vector<double> ya = column(view.Y, a), mya = column(view.MY, a);
    std::vector<double> product(n);
    pencil.MASSMV(ya.data(), product.data());
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(mya[i], product[i], 1e-12);
    for (size_t b = 0; b < 6; ++b) EXPECT_NEAR(MDot(pencil, ya, column(view.Y, b)), a == b ? 1.0 : 0.0, 1e-13) << a << ", " << b;
    EXPECT_EQ(view.lambda[a], f.lambda[a]);
  }

  // Past kMostLockedModes the oldest go; Latest gives the newest.
  LockedModes many(f.K.n);
  for (int j = 0; j < kMostLockedModes + 5; ++j) {
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = std::sin(0.37 * static_cast<double>((j + 1) * (i + 3)));
    many.Add(x, j, pencil);
  }
  // Only N = 30 independent vectors exist: the rest were combinations.
  EXPECT_EQ(many.size(), f.K.n);
  EXPECT_EQ(many.Latest(2).count, 2);
  EXPECT_EQ(many.Latest(1000).count, f.K.n);
}

TEST(LockedModes, RestoringTheLockedPartsTakesInexactLockedModesOutOfThePair) {
  // A locked mode carrying a part eps of a wanted one (its pass's tolerance)
  // makes the locked pass find the wanted pair off by eps^2 times the locked
  // mode's large value of OP; the restored pair is right to rounding.
  Fixture f;
  DensePencil pencil(f.K, f.M);
  const double sigma = 0.5 * (f.lambda[4] + f.lambda[5]);
  ASSERT_TRUE(pencil.ShiftAndFactor(sigma).ok);
  const int wanted = 6;  // mode 7, above the shift
  const double exact = f.lambda[wanted];
  for (double eps : {1e-3, 1e-4}) {
    SCOPED_TRACE(eps);
    LockedModes locked(f.K.n);
    for (int j = 0; j < 5; ++j) {
      std::vector<double> y = Column(f.vectors, j);
      const std::vector<double> w = Column(f.vectors, wanted);
      for (size_t i = 0; i < y.size(); ++i) y[i] += eps * (j + 1) * w[i];
      locked.Add(y, f.lambda[static_cast<size_t>(j)], pencil);
    }
    const LockedModes::View view = locked.Latest(5);
    // The pass's pair: the wanted vector with the locked ones taken out, and
    // its Rayleigh quotient with the locked operator.
    std::vector<double> x = Column(f.vectors, wanted), c;
    std::vector<double> mx(x.size());
    pencil.MASSMV(x.data(), mx.data());
    for (int k = 0; k < view.count; ++k) {
      double ck = 0;
      for (size_t i = 0; i < x.size(); ++i) ck += view.MY[static_cast<size_t>(k) * x.size() + i] * x[i];
      for (size_t i = 0; i < x.size(); ++i) x[i] -= ck * view.Y[static_cast<size_t>(k) * x.size() + i];
    }
    const double norm = std::sqrt(MDot(pencil, x, x));
    for (double& v : x) v /= norm;
    const double theta = MDot(pencil, x, LockedOperator(pencil, view, x));
    double lambda = sigma + 1.0 / theta;
    EXPECT_GT(std::fabs(lambda - exact), eps * eps * exact) << "the locked pass's pair is off";

    ASSERT_TRUE(RestoreLockedParts(view, sigma, pencil, lambda, x));
    // Right to the fourth power of eps (a second-order Rayleigh-Ritz).
    EXPECT_NEAR(lambda, exact, (1e3 * eps * eps * eps * eps + 1e-13) * exact);
    // The vector is the mode again, M-normalised (up to its sign).
    const std::vector<double> mode = Column(f.vectors, wanted);
    const double along = MDot(pencil, x, mode);
    EXPECT_NEAR(std::fabs(along), 1.0, 1e-10);
    EXPECT_NEAR(MDot(pencil, x, x), 1.0, 1e-12);
  }
}

TEST(BandMode, LooseToleranceGivesEveryEigenvalueToRoundingAcrossLockedPasses) {
  // Close pairs that fall across the passes' boundaries: the top kept value
  // of a pass is only as good as TOL = 1e-6 makes it, and it is locked next
  // to the shift of the next pass. Every eigenvalue must still come out
  // right to rounding, once.
  std::vector<double> lambda;
  for (int j = 1; j <= 60; ++j) lambda.push_back(100.0 * j + (j % 3 == 0 ? -99.0 : 0.0));  // pairs 100 (3j - 1), 100 (3j - 1) + 1
  std::sort(lambda.begin(), lambda.end());
  Dense K, M;
  PencilWithEigenvalues(lambda, 11, K, M);
  const std::vector<double> exact = DenseGeneralizedEigenvalues(K, M);
  const double w1 = std::sqrt(0.5 * (exact[1] + exact[2]));
  const double w2 = std::sqrt(0.5 * (exact[28] + exact[29]));
  for (int nev : {4, 6, 8}) {
    SCOPED_TRACE("EigenNum " + std::to_string(nev));
    DensePencil pencil(K, M);
    pencil.ReportCounts();
    EigenStageSettings settings = Band(w1, w2, nev);
    settings.parameters.Nev = 1e-6;
    std::ostringstream console;
    const EigenStageOutcome outcome = EIGDRV(settings, pencil, console);
    ASSERT_FALSE(outcome.failed) << console.str();
    EXPECT_TRUE(outcome.missed.empty()) << console.str();
    const std::vector<double> found = KeptEigenvalues(outcome);
    ASSERT_EQ(found.size(), 27u) << console.str();
    for (size_t j = 0; j < found.size(); ++j) EXPECT_NEAR(found[j], exact[j + 2], 1e-11 * exact[j + 2]) << j;
    EXPECT_GT(outcome.passes_begun, 2);
  }
}

}  // namespace
}  // namespace morvis::solvers::modal::testing
