// The factorisation interface on both engines, against dense LAPACK solves
// and the closed-form spectrum of the grid Laplacian: solutions, inertia,
// singular systems, complex symmetric systems, repeated factorisations on
// one analysed pattern, instances in several threads, and the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <functional>
#include <numbers>
#include <thread>

#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/condition_estimate.h"
#include "solvers/common/factorisation/engine_choice.h"
#include "platform/machine_memory.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/envelope_methods.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/testing/dense_reference.h"

namespace morvis::solvers {
namespace {

using Complex = std::complex<double>;
using testing::DenseMatrix;
using testing::DenseSolve;

/// The nx x ny grid with the 5-point couplings (node (x, y) is x + nx (y - 1)),
/// numbered in the given order.
template <class T>
SparseSymmetricMatrix<T> Grid(int nx, int ny, bool reversed = false) {
  const int n = nx * ny;
  Array1<int> XADJ(n + 1), ADJNCY;
  XADJ(1) = 1;
  for (int y = 1; y <= ny; ++y)
    for (int x = 1; x <= nx; ++x) {
      const int node = x + nx * (y - 1);
      if (x > 1) ADJNCY.push_back(node - 1);
      if (x < nx) ADJNCY.push_back(node + 1);
      if (y > 1) ADJNCY.push_back(node - nx);
      if (y < ny) ADJNCY.push_back(node + nx);
      XADJ(node + 1) = ADJNCY.size() + 1;
    }
  Array1<int> PERM(n), INVP(n);
  for (int i = 1; i <= n; ++i) {
    PERM(i) = reversed ? n + 1 - i : i;
    INVP(PERM(i)) = i;
  }
  return SparseSymmetricMatrix<T>::FromGraph(n, XADJ, ADJNCY, PERM, INVP);
}

/// Fills every stored entry and the diagonal from value(i, j) (i >= j).
template <class T>
void Fill(SparseSymmetricMatrix<T>& A, const std::function<T(int, int)>& value) {
  for (int i = 1; i <= A.size(); ++i) {
    A.DIAG(i) = value(i, i);
    for (int k = 0; k < A.RowLength(i); ++k) {
      const int j = A.RowColumns(i)[k];
      if (j < i) A.SetPair(i, j, value(i, j));
    }
  }
}

template <class T>
DenseMatrix<T> Dense(const SparseSymmetricMatrix<T>& A) {
  DenseMatrix<T> d(A.size());
  for (int i = 1; i <= A.size(); ++i)
    for (int j = 1; j <= A.size(); ++j) d(i, j) = A.Value(i, j);
  return d;
}

/// The Dirichlet Laplacian of the grid (4 on the diagonal, -1 beside), shifted by sigma.
SparseSymmetricMatrix<double> ShiftedLaplacian(int nx, int ny, double sigma) {
  SparseSymmetricMatrix<double> A = Grid<double>(nx, ny);
  Fill<double>(A, [sigma](int i, int j) { return i == j ? 4.0 - sigma : -1.0; });
  return A;
}

/// A piezoelectric-like quasi-definite system: a positive block on the odd
/// equations, a negative one on the even equations, coupled.
SparseSymmetricMatrix<double> QuasiDefinite(int nx, int ny) {
  SparseSymmetricMatrix<double> A = Grid<double>(nx, ny, true);
  Fill<double>(A, [](int i, int j) {
    if (i == j) return i % 2 == 1 ? 6.0 + 0.01 * i : -(5.0 + 0.02 * i);
    return i % 2 == j % 2 ? -1.0 + 0.001 * (i + j) : 0.5;
  });
  return A;
}

std::unique_ptr<EnvelopeMethod<double>> RealMethod() {
  return std::make_unique<ScaledSignedEnvelope<ZeroTest::kExact>>();
}
std::unique_ptr<EnvelopeMethod<Complex>> ComplexMethod() {
  return std::make_unique<ScaledComplexCholesky<ZeroTest::kExact>>();
}

FactorSettings Forcing(FactorEngine engine) {
  FactorSettings settings;
  settings.engine = engine;
  return settings;
}

const FactorEngine kEngines[] = {FactorEngine::kEnvelope, FactorEngine::kMumps};
const char* Name(FactorEngine e) { return e == FactorEngine::kMumps ? "MUMPS" : "envelope"; }

/// Largest |x - y| over largest |y|.
template <class T>
double RelativeDifference(const std::vector<T>& x, const std::vector<T>& y) {
  double diff = 0, size = 0;
  for (size_t i = 0; i < y.size(); ++i) {
    diff = std::max(diff, std::abs(x[i] - y[i]));
    size = std::max(size, std::abs(y[i]));
  }
  return diff / size;
}

TEST(SymmetricFactorisation, BothEnginesSolveSeveralRightHandSidesLikeADenseSolve) {
  struct Case {
    const char* what;
    SparseSymmetricMatrix<double> A;
    int negative;  // -1: not checked
  };
  const Case cases[] = {
      {"quasi-definite, one negative pivot per even equation", QuasiDefinite(9, 7), 31},
      {"Laplacian shifted into its spectrum", ShiftedLaplacian(8, 6, 3.3), -1},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : kEngines) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(engine));
      const int n = c.A.size();
      auto f = MakeFactorisation<double>(n, Forcing(engine), RealMethod());
      EXPECT_EQ(f->statistics().engine, Name(engine));
      f->Analyse(c.A);
      const FactorOutcome outcome = f->Factorise(c.A);
      ASSERT_TRUE(outcome.ok()) << outcome.detail;
      if (c.negative >= 0) {
        EXPECT_EQ(outcome.negative_pivots, c.negative);
      }
      std::vector<double> b(static_cast<size_t>(3 * n));
      for (size_t k = 0; k < b.size(); ++k) b[k] = std::sin(0.7 * static_cast<double>(k) + 0.3);
      std::vector<double> x = b;
      ASSERT_TRUE(f->Solve(x.data(), 3));
      for (int r = 0; r < 3; ++r) {
        const auto first = b.begin() + r * n;
        const std::vector<double> expected = DenseSolve(Dense(c.A), std::vector<double>(first, first + n));
        const std::vector<double> got(x.begin() + r * n, x.begin() + (r + 1) * n);
        EXPECT_LT(RelativeDifference(got, expected), 1e-12) << "right-hand side " << r;
      }
      EXPECT_EQ(f->statistics().solves, 3);
    }
}

// A solve that says which positions are final as it goes (SolveProgress):
// a watcher on another thread copies each position once it is said final;
// the copy must be the solution the solve returns, bit for bit, and that
// solution the one without progress and a dense solve's. MUMPS says it once
// at the end.
TEST(SymmetricFactorisation, PositionsSaidFinalDuringASolveAreItsResult) {
  const SparseSymmetricMatrix<double> A = QuasiDefinite(40, 30);
  const int n = A.size();
  for (FactorEngine engine : kEngines) {
    SCOPED_TRACE(Name(engine));
    auto f = MakeFactorisation<double>(n, Forcing(engine), RealMethod());
    ASSERT_TRUE(f->Factorise(A).ok());
    EXPECT_EQ(f->PublishesSolveProgress(), engine == FactorEngine::kEnvelope);
    Array1<double> b(n);
    for (int i = 1; i <= n; ++i) b(i) = std::sin(0.37 * i);
    Array1<double> plain = b, x = b, seen(n);
    ASSERT_TRUE(f->Solve(plain));
    SolveProgress progress;
    progress.Start(n);
    std::thread watcher([&] {
      progress.WaitForTheFirst();
      for (int copied = n + 1; copied > 1;) {
        const int final_from = progress.final_from();
        for (int i = final_from; i < copied; ++i) seen(i) = x(i);
        copied = std::min(copied, final_from);
      }
    });
    ASSERT_TRUE(f->Solve(x, progress));
    watcher.join();
    const std::vector<double> expected = DenseSolve(Dense(A), std::vector<double>(b.values().begin(), b.values().end()));
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(seen(i), x(i)) << "position " << i;
      ASSERT_EQ(x(i), plain(i)) << "position " << i;
    }
    EXPECT_LT(RelativeDifference(std::vector<double>(x.values().begin(), x.values().end()), expected), 1e-12);
  }
}

TEST(SymmetricFactorisation, NegativePivotsCountTheEigenvaluesBelowTheShift) {
  // The grid Laplacian's eigenvalues: (2 - 2 cos(p pi / (nx + 1))) + (2 - 2 cos(q pi / (ny + 1))).
  const int nx = 11, ny = 7;
  std::vector<double> lambda;
  for (int p = 1; p <= nx; ++p)
    for (int q = 1; q <= ny; ++q)
      lambda.push_back(4 - 2 * std::cos(p * std::numbers::pi / (nx + 1)) -
                       2 * std::cos(q * std::numbers::pi / (ny + 1)));
  for (double sigma : {0.5, 2.05, 4.3, 7.1}) {
    const int below =
        static_cast<int>(std::count_if(lambda.begin(), lambda.end(), [&](double l) { return l < sigma; }));
    for (FactorEngine engine : kEngines) {
      SCOPED_TRACE(std::string(Name(engine)) + ", sigma " + std::to_string(sigma));
      const SparseSymmetricMatrix<double> A = ShiftedLaplacian(nx, ny, sigma);
      auto f = MakeFactorisation<double>(A.size(), Forcing(engine), RealMethod());
      const FactorOutcome outcome = f->Factorise(A);
      ASSERT_TRUE(outcome.ok()) << outcome.detail;
      EXPECT_EQ(outcome.negative_pivots, below);
    }
  }
}

TEST(SymmetricFactorisation, SingularSystemsAreReportedAtAnEquationOnBothEngines) {
  struct Case {
    const char* what;
    std::function<SparseSymmetricMatrix<double>()> make;
  };
  const Case cases[] = {
      {"a free body: row sums zero (Neumann Laplacian)",
       [] {
         SparseSymmetricMatrix<double> A = Grid<double>(6, 5);
         Fill<double>(A, [](int, int) { return -1.0; });
         for (int i = 1; i <= A.size(); ++i) A.DIAG(i) = A.RowLength(i);
         return A;
       }},
      {"an unknown nothing holds (zero row and column)",
       [] {
         SparseSymmetricMatrix<double> A = ShiftedLaplacian(6, 5, 0.0);
         for (int k = 0; k < A.RowLength(13); ++k) A.SetPair(13, A.RowColumns(13)[k], 0.0);
         A.DIAG(13) = 0;
         return A;
       }},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : kEngines) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(engine));
      const SparseSymmetricMatrix<double> A = c.make();
      auto f = MakeFactorisation<double>(A.size(), Forcing(engine), RealMethod());
      const FactorOutcome outcome = f->Factorise(A);
      EXPECT_EQ(outcome.status, FactorOutcome::Status::kSingular);
      EXPECT_GE(outcome.equation, 1);
      EXPECT_LE(outcome.equation, A.size());
      std::vector<double> b(static_cast<size_t>(A.size()), 1.0);
      EXPECT_THROW(f->Solve(b.data(), 1), FactorisationError);
    }
}

// The free grid's Laplacian shifted by d: its null vector, the constant,
// becomes an eigenvector of d, and an elimination's last pivot is
// 1 / (A^-1)_nn = n d (the constant's share of the last unknown is 1 / n),
// over a diagonal of 2 at the grid's last corner: the ratio n d / 2, which
// alone would promise 16 + log10 of it, 7 digits. The condition says more:
// the smallest eigenvalue is d, the largest below 8 (twice the largest
// degree), so a condition near 1e11 leaves some 5 digits of 16. The envelope engine knows the pivot; MUMPS tells
// whether a pivot fell below 1e-8 (warning) or 1e-12 (breakdown) of the
// matrix's norm, which the unit diagonal keeps near 1.
TEST(SymmetricFactorisation, ANearlySingularSystemIsToldOnBothEngines) {
  constexpr int kColumns = 6, kRows = 5, kUnknowns = kColumns * kRows;
  struct Case {
    double d;
    const char* envelope;  // what WarnIfNearlySingular says, null: nothing
    const char* mumps;
  } cases[] = {
      {1e-4, nullptr, nullptr},
      {1e-10,
       "Warning: the system is nearly singular (smallest pivot 1.5e-09 of its diagonal, at equation 30; condition "
       "about 7e+10): the solution keeps about 5 of its 16 digits.\n",
       "Warning: the system is nearly singular (a pivot below 1e-08 of the matrix's norm"},
      {1e-14, "singular", "singular"},
  };
  for (const Case& c : cases)
    for (FactorEngine engine : kEngines) {
      SCOPED_TRACE(std::to_string(c.d) + ", " + Name(engine));
      SparseSymmetricMatrix<double> A = Grid<double>(kColumns, kRows);
      Fill<double>(A, [](int, int) { return -1.0; });
      for (int i = 1; i <= A.size(); ++i) A.DIAG(i) = A.RowLength(i) + c.d;
      ASSERT_EQ(A.size(), kUnknowns);
      auto f = MakeFactorisation<double>(A.size(), Forcing(engine), RealMethod());
      const char* expected = engine == FactorEngine::kMumps ? c.mumps : c.envelope;
      if (expected && std::string(expected) == "singular") {
        EXPECT_THROW(FactoriseOrStop(*f, A, nullptr), SolverNumericError);
        continue;
      }
      ::testing::internal::CaptureStdout();
      FactoriseOrStop(*f, A, nullptr);
      const std::string said = ::testing::internal::GetCapturedStdout();
      if (!expected)
        EXPECT_EQ(said, "");
      else
        EXPECT_EQ(said.substr(0, std::string(expected).size()), expected);
    }
}

TEST(SymmetricFactorisation, ComplexSymmetricSystemsAreNotConjugated) {
  // K - w^2 M + i w C on the grid: symmetric, not Hermitian.
  const double w = 1.7;
  SparseSymmetricMatrix<Complex> A = Grid<Complex>(9, 6);
  Fill<Complex>(A, [w](int i, int j) {
    const double K = i == j ? 4.0 : -1.0, M = i == j ? 0.5 : 0.1, C = i == j ? 0.3 + 0.01 * i : 0.05;
    return Complex(K - w * w * M, w * C);
  });
  std::vector<Complex> b(static_cast<size_t>(A.size()));
  for (size_t k = 0; k < b.size(); ++k)
    b[k] = Complex(std::cos(static_cast<double>(k)), std::sin(2.0 * static_cast<double>(k)));
  const std::vector<Complex> expected = DenseSolve(Dense(A), b);
  for (FactorEngine engine : kEngines) {
    SCOPED_TRACE(Name(engine));
    auto f = MakeFactorisation<Complex>(A.size(), Forcing(engine), ComplexMethod());
    const FactorOutcome outcome = f->Factorise(A);
    ASSERT_TRUE(outcome.ok()) << outcome.detail;
    EXPECT_EQ(outcome.negative_pivots, -1);
    std::vector<Complex> x = b;
    ASSERT_TRUE(f->Solve(x.data(), 1));
    EXPECT_LT(RelativeDifference(x, expected), 1e-12);
  }
}

// kappa_1 of the scaled system D A D, D = diag(1 / sqrt |a_ii|), from its
// explicit inverse (dense LAPACK solves, one column each).
template <class T>
double ExactScaledCondition(const SparseSymmetricMatrix<T>& A) {
  const int n = A.size();
  DenseMatrix<T> B(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) B(i, j) = A.Value(i, j) / std::sqrt(std::abs(A.DIAG(i)) * std::abs(A.DIAG(j)));
  double norm = 0, inverse_norm = 0;
  for (int j = 1; j <= n; ++j) {
    double column = 0;
    for (int i = 1; i <= n; ++i) column += std::abs(B(i, j));
    norm = std::max(norm, column);
    std::vector<T> e(static_cast<size_t>(n));
    e[static_cast<size_t>(j - 1)] = T(1.0);
    double inverse_column = 0;
    for (const T& v : DenseSolve(B, e)) inverse_column += std::abs(v);
    inverse_norm = std::max(inverse_norm, inverse_column);
  }
  return norm * inverse_norm;
}

// The estimate is a lower bound of kappa_1 and, on these systems, within the
// factor of three the method is known for: definite, quasi-definite (the
// piezoelectric kind) and nearly singular real systems on both engines, and
// a complex symmetric one through the adjoint solves.
TEST(SymmetricFactorisation, TheConditionEstimateBoundsTheExactOneFromBelowWithinAFactorOfThree) {
  const auto check = [](double estimate, double exact) {
    EXPECT_LE(estimate, exact * (1 + 1e-9)) << exact;
    EXPECT_GE(estimate, exact / 3) << exact;
  };
  const std::pair<const char*, SparseSymmetricMatrix<double>> real[] = {
      {"Laplacian", ShiftedLaplacian(7, 5, 0.3)},
      {"quasi-definite", QuasiDefinite(6, 5)},
      // shifted to within 1e-6 of its smallest eigenvalue, 4 - 2 cos(pi/7) - 2 cos(pi/6)
      {"nearly singular",
       ShiftedLaplacian(6, 5, 4 - 2 * std::cos(std::numbers::pi / 7) - 2 * std::cos(std::numbers::pi / 6) - 1e-6)},
  };
  for (const auto& [what, A] : real)
    for (FactorEngine engine : kEngines) {
      SCOPED_TRACE(std::string(what) + ", " + Name(engine));
      auto f = MakeFactorisation<double>(A.size(), Forcing(engine), RealMethod());
      ASSERT_TRUE(f->Factorise(A).ok());
      check(EstimateScaledCondition(A, *f), ExactScaledCondition(A));
    }
  const double w = 1.7;
  SparseSymmetricMatrix<Complex> C = Grid<Complex>(7, 5);
  Fill<Complex>(C, [w](int i, int j) {
    const double K = i == j ? 4.0 : -1.0, M = i == j ? 0.5 : 0.1, D = i == j ? 0.3 + 0.01 * i : 0.05;
    return Complex(K - w * w * M, w * D);
  });
  for (FactorEngine engine : kEngines) {
    SCOPED_TRACE(std::string("complex symmetric, ") + Name(engine));
    auto f = MakeFactorisation<Complex>(C.size(), Forcing(engine), ComplexMethod());
    ASSERT_TRUE(f->Factorise(C).ok());
    check(EstimateScaledCondition(C, *f), ExactScaledCondition(C));
  }
}

TEST(SymmetricFactorisation, OneAnalysedPatternServesManyFactorisations) {
  for (FactorEngine engine : kEngines) {
    SCOPED_TRACE(Name(engine));
    SparseSymmetricMatrix<double> A = ShiftedLaplacian(10, 8, 0.0);
    auto f = MakeFactorisation<double>(A.size(), Forcing(engine), RealMethod());
    f->Analyse(A);
    for (double sigma : {0.1, 1.33, 2.71}) {
      for (int i = 1; i <= A.size(); ++i) A.DIAG(i) = 4.0 - sigma;
      ASSERT_TRUE(f->Factorise(A).ok());
      std::vector<double> x(static_cast<size_t>(A.size()), 1.0);
      ASSERT_TRUE(f->Solve(x.data(), 1));
      const std::vector<double> expected = DenseSolve(Dense(A), std::vector<double>(x.size(), 1.0));
      EXPECT_LT(RelativeDifference(x, expected), 1e-12) << "sigma " << sigma;
    }
    EXPECT_EQ(f->statistics().factorisations, 3);
    if (engine == FactorEngine::kMumps) {
      // Another pattern is refused, not factorised wrongly.
      A.SetPair(1, A.size(), 0.5);
      EXPECT_THROW(f->Factorise(A), FactorisationError);
    }
  }
}

TEST(SymmetricFactorisation, MumpsInstancesInSeveralThreadsGiveTheSerialResults) {
  // Each thread its own object and its own system (a sweep over shifts).
  const int threads = 4, rounds = 5;
  auto solve = [](double sigma) {
    const SparseSymmetricMatrix<double> A = ShiftedLaplacian(30, 20, sigma);
    auto f = MakeFactorisation<double>(A.size(), Forcing(FactorEngine::kMumps), nullptr);
    std::vector<double> x(static_cast<size_t>(A.size()), 1.0);
    if (!f->Factorise(A).ok() || !f->Solve(x.data(), 1)) x.clear();
    return x;
  };
  std::vector<std::vector<double>> serial;
  for (int t = 0; t < threads; ++t) serial.push_back(solve(0.37 + 0.61 * t));
  std::vector<std::vector<std::vector<double>>> parallel(static_cast<size_t>(threads));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (int r = 0; r < rounds; ++r) parallel[static_cast<size_t>(t)].push_back(solve(0.37 + 0.61 * t));
    });
  for (std::thread& th : pool) th.join();
  for (int t = 0; t < threads; ++t) {
    ASSERT_FALSE(serial[static_cast<size_t>(t)].empty());
    // Digit for digit: the ordering is reproducible and MUMPS's work serialised.
    for (const std::vector<double>& x : parallel[static_cast<size_t>(t)]) EXPECT_EQ(x, serial[static_cast<size_t>(t)]);
  }
}

// An engine that knows its factor's size (the envelope from the profile,
// MUMPS after its analysis) refuses a factor that does not fit beside what
// the process holds within the memory bound, before it takes the memory; the
// same system under a bound that holds it factorises. A 200 x 200 grid:
// 40 000 equations, an envelope of 8·10^6 entries (64 MB).
TEST(SymmetricFactorisation, BothEnginesRefuseAFactorPastTheMemoryBoundBeforeTakingIt) {
  const SparseSymmetricMatrix<double> A = ShiftedLaplacian(200, 200, 0.0);
  const char* old = std::getenv(kMemoryBoundVariable);
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  for (const FactorEngine engine : kEngines) {
    SCOPED_TRACE(Name(engine));
    struct Case {
      std::uint64_t megabytes_beyond;  // the bound: what the process holds now and this much more
      bool refused;
    };
    for (const Case c : {Case{4, true}, Case{2000, false}}) {
      const std::uint64_t bound_mb = (ResidentBytesNow() >> 20) + c.megabytes_beyond;
      setenv(kMemoryBoundVariable, std::to_string(bound_mb).c_str(), 1);
      auto f = MakeFactorisation<double>(A.size(), Forcing(engine), RealMethod());
      [[maybe_unused]] const std::uint64_t before = ResidentBytesNow();
      try {
        const FactorOutcome outcome = f->Factorise(A);
        EXPECT_FALSE(c.refused) << "factorised under " << bound_mb << " MB";
        EXPECT_TRUE(outcome.ok());
      } catch (const SolverMemoryError& e) {
        EXPECT_TRUE(c.refused) << "refused under " << bound_mb << " MB";
        EXPECT_EQ(e.bound(), bound_mb << 20);
        EXPECT_GT(e.needed(), e.bound());
#if !defined(__SANITIZE_ADDRESS__)  // its quarantine keeps what the analysis freed resident
        // Nothing of the factor was taken (MUMPS's analysis holds a little).
        EXPECT_LT(ResidentBytesNow(), before + (std::uint64_t{16} << 20));
#endif
      }
    }
  }
  if (kept)
    setenv(kMemoryBoundVariable, kept->c_str(), 1);
  else
    unsetenv(kMemoryBoundVariable);
}

TEST(FactorSettings, AreReadFromTheSettingsFile) {
  morvis::testing::TempDir dir;
  SetSettingsFile(dir / "settings.ini");
  struct Case {
    const char* name;
    const char* value;
    const char* refused;  // part of the message, or null when taken
  } cases[] = {
      {"Engine", " MUMPS ", nullptr},  {"Engine", "Envelope", nullptr},   {"Engine", "fastest", "Engine = \"fastest\""},
      {"Crossover", "25000", nullptr}, {"Crossover", "0", "Crossover"},   {"Crossover", "3e4", "Crossover"},
      {"Ordering", "pord", nullptr},   {"Ordering", "metis", "Ordering"}, {"BlasThreads", "2", nullptr},
  };
  EXPECT_EQ(ReadFactorSettings().engine, FactorEngine::kAutomatic);  // nothing stored: the defaults
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.value);
    Settings().DeleteKey(kFactorisationKey);
    Settings().WriteString(kFactorisationKey, c.name, c.value);
    if (c.refused) {
      try {
        ReadFactorSettings();
        ADD_FAILURE() << "taken";
      } catch (const SolverInputError& e) {
        EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
      }
    } else {
      EXPECT_NO_THROW(ReadFactorSettings());
    }
  }
  Settings().DeleteKey(kFactorisationKey);
  Settings().WriteString(kFactorisationKey, "Engine", "mumps");
  Settings().WriteString(kFactorisationKey, "Crossover", "25000");
  const FactorSettings s = ReadFactorSettings();
  EXPECT_EQ(s.engine, FactorEngine::kMumps);
  EXPECT_EQ(s.crossover, 25000);
  EXPECT_EQ(EngineBySize(10, s), FactorEngine::kMumps);
  EXPECT_EQ(EngineBySize(24999, FactorSettings{.crossover = 25000}), FactorEngine::kEnvelope);
  EXPECT_EQ(EngineBySize(25000, FactorSettings{.crossover = 25000}), FactorEngine::kMumps);
  SetSettingsFile({});
}

TEST(EngineChoice, WeighsTheWorkOfTheRunPastTheCrossover) {
  // Profiles of n unknowns with every row's envelope band b, 23 matrix
  // entries a row (a plane elastic model of 6-node triangles).
  const auto profile = [](int n, double b) { return SystemProfile{n, 23.0 * n, n * b, n * b * b}; };
  const FactorSettings automatic;  // crossover 20 000
  struct Case {
    const char* what;
    SystemProfile system;
    ExpectedWork work;
    FactorSettings settings;
    FactorEngine engine;
    const char* reason;  // the start of the listing's words
    std::uint64_t room = UINT64_MAX;  // what the process may still take
  } cases[] = {
      {"forced envelope", profile(500000, 900), {1, 1}, Forcing(FactorEngine::kEnvelope), FactorEngine::kEnvelope,
       "by the settings"},
      {"forced MUMPS", profile(1000, 5), {2, 1000}, Forcing(FactorEngine::kMumps), FactorEngine::kMumps,
       "by the settings"},
      {"below the crossover", profile(19999, 400), {1, 100000}, automatic, FactorEngine::kEnvelope,
       "below the crossover of 20000 unknowns"},
      {"a slender model solved a thousand times", profile(100000, 100), {2, 1000}, automatic,
       FactorEngine::kEnvelope, "for 2 factorisations and 1000 solves of an envelope of 10000000 entries"},
      {"a wide model solved a thousand times", profile(100000, 600), {2, 1000}, automatic, FactorEngine::kMumps,
       "for 2 factorisations and 1000 solves"},
      {"a wide model solved once", profile(100000, 400), {1, 1}, automatic, FactorEngine::kMumps,
       "for 1 factorisation and 1 solve"},
      {"a model past the crossover set low", profile(3000, 40), {3, 130}, FactorSettings{.crossover = 10},
       FactorEngine::kEnvelope, "for 3 factorisations and 130 solves"},
      // The slender model's envelope takes (10^7 + 10^5) doubles, 80.8 MB.
      {"the slender model with 80 MB left", profile(100000, 100), {2, 1000}, automatic, FactorEngine::kMumps,
       "the envelope of 10000000 entries would not fit in the memory left (77 MB)", std::uint64_t{80000000}},
      {"the slender model with 81 MB left", profile(100000, 100), {2, 1000}, automatic, FactorEngine::kEnvelope,
       "for 2 factorisations and 1000 solves", std::uint64_t{81000000}},
      {"a forced envelope whatever the memory", profile(100000, 100), {2, 1000}, Forcing(FactorEngine::kEnvelope),
       FactorEngine::kEnvelope, "by the settings", std::uint64_t{1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EngineChoice choice = EngineByExpectedWork(c.system, c.work, c.settings, c.room);
    EXPECT_EQ(choice.engine, c.engine);
    EXPECT_EQ(choice.reason.rfind(c.reason, 0), 0u) << choice.reason;
    if (c.settings.engine == FactorEngine::kAutomatic && c.system.unknowns >= c.settings.crossover &&
        c.room == UINT64_MAX) {
      // The words give the ratio of the expected times, the chosen one's first.
      const EngineCosts costs = ExpectedCosts(c.system, c.work);
      EXPECT_EQ(c.engine == FactorEngine::kEnvelope, costs.envelope <= costs.mumps);
      EXPECT_NE(choice.reason.find(c.engine == FactorEngine::kEnvelope ? " of MUMPS's" : " of the envelope's"),
                std::string::npos)
          << choice.reason;
    }
  }
}

}  // namespace
}  // namespace morvis::solvers
