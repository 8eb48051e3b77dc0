// The three-level Newmark scheme against answers it must reproduce exactly:
// the closed-form solution of its own recurrence for one degree of freedom,
// the discrete energy of the trapezoidal rule, the static limit, the
// momentum of a free body, and the potential rows condensed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/transient/newmark_integrator.h"

namespace morvis::solvers::transient {
namespace {

using Matrix = std::vector<std::vector<double>>;

/// A matrix with every pair of rows coupled (the pattern of a complete graph).
SparseSymmetricMatrix<double> Full(const Matrix& a) {
  const int n = static_cast<int>(a.size());
  Array1<int> XADJ(n + 1), ADJNCY, PERM(n), INVP(n);
  XADJ(1) = 1;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      if (j != i) ADJNCY.push_back(j);
    XADJ(i + 1) = ADJNCY.size() + 1;
    PERM(i) = INVP(i) = i;
  }
  SparseSymmetricMatrix<double> A = SparseSymmetricMatrix<double>::FromGraph(n, XADJ, ADJNCY, PERM, INVP);
  for (int i = 1; i <= n; ++i) {
    A.DIAG(i) = OneBased(OneBased(a, i), i);
    for (int j = 1; j < i; ++j) A.SetPair(i, j, OneBased(OneBased(a, i), j));
  }
  return A;
}

Matrix Zeros(int n) { return Matrix(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0)); }

Array1<char> NoPotential(int n) { return Array1<char>(n, 0); }

double Quadratic(const Matrix& a, const std::vector<double>& x) {
  double s = 0;
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = 0; j < x.size(); ++j) s += x[i] * a[i][j] * x[j];
  return s;
}

FactorSettings Forcing(FactorEngine engine) {
  FactorSettings settings;
  settings.engine = engine;
  return settings;
}

// One mass on a spring with a dashpot, started from u(-1), u(0) under a
// constant load: the scheme's recurrence a u(n+1) + b u(n) + d u(n-1) = F/BetaNew
// has the closed form u(n) = F/k + P r1^n + Q r2^n with r1, r2 the roots of
// a r^2 + b r + d = 0 (a conjugate pair while the scheme oscillates).
TEST(NewmarkScheme, OneDegreeOfFreedomFollowsTheClosedFormOfItsRecurrence) {
  struct Case {
    const char* name;
    double Gamma, BetaNew, m, k, damping, DT, F;
  };
  const Case cases[] = {
      {"trapezoidal rule, free", 0.5, 0.25, 2.0, 50.0, 0.0, 0.05, 0.0},
      {"linear acceleration, loaded", 0.5, 1.0 / 6, 1.0, 400.0, 0.0, 0.01, 3.0},
      {"dissipative, damped and loaded", 0.6, 0.3025, 3.0, 120.0, 1.5, 0.02, -2.0},
      {"large step of the trapezoidal rule", 0.5, 0.25, 1.0, 1e4, 0.2, 0.5, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double u_m1 = 0.3, u_0 = 0.25;
    NewmarkIntegrator run(Full({{c.k}}), Full({{c.m}}), Full({{c.damping}}), NoPotential(1));
    run.levels().U_prev(1) = u_m1;
    run.levels().U_cur(1) = u_0;
    run.levels().F_prev(1) = run.levels().F_cur(1) = c.F;
    run.StartInterval(c.Gamma, c.BetaNew, 0, c.DT, 0);

    const double b2 = c.BetaNew * c.DT * c.DT, bt = c.BetaNew * c.DT;
    const double a = c.m / b2 + c.Gamma * c.damping / bt + c.k;
    const double b = -2 * c.m / b2 + (1 - 2 * c.Gamma) * c.damping / bt + (c.Gamma + 0.5 - 2 * c.BetaNew) / c.BetaNew * c.k;
    const double d = c.m / b2 - (1 - c.Gamma) * c.damping / bt + (0.5 - c.Gamma + c.BetaNew) / c.BetaNew * c.k;
    using Z = std::complex<double>;
    const Z root = std::sqrt(Z(b * b - 4 * a * d));
    const Z r1 = (-b + root) / (2 * a), r2 = (-b - root) / (2 * a);
    const double us = c.F / c.k;
    // u(n) - us = P r1^n + Q r2^n through n = -1 and n = 0.
    const Z e0 = u_0 - us, em1 = u_m1 - us;
    const Z P = (e0 - r2 * em1 * 1.0) / (1.0 - r2 / r1), Q = e0 - P;
    const double scale = std::abs(P) + std::abs(Q) + std::fabs(us);  // bound of |u(n)|
    for (int n = 1; n <= 300; ++n) {
      const double u = run.Step(Array1<double>(1, c.F))(1);
      const double exact = us + (P * std::pow(r1, n) + Q * std::pow(r2, n)).real();
      ASSERT_NEAR(u, exact, 1e-12 * scale) << "step " << n;
    }
    EXPECT_EQ(run.factorisations(), 1);
  }
}

// With Gamma = 1/2, BetaNew = 1/4 the scheme keeps exactly
//   H = 1/2 v' M v + 1/2 w' K w,  v = (u(n+1) - u(n)) / dt,  w = (u(n+1) + u(n)) / 2,
// for any symmetric M and K, on either factorisation engine.
TEST(NewmarkScheme, TrapezoidalRuleConservesTheDiscreteEnergy) {
  const Matrix K = {{8, -3, 0.5}, {-3, 6, -2}, {0.5, -2, 5}};
  const Matrix M = {{2, 0.4, 0}, {0.4, 1.5, 0.3}, {0, 0.3, 1}};
  for (FactorEngine engine : {FactorEngine::kEnvelope, FactorEngine::kMumps}) {
    NewmarkIntegrator run(Full(K), Full(M), Full(Zeros(3)), NoPotential(3), Forcing(engine));
    const std::vector<double> start = {0.1, -0.2, 0.05}, before = {0.12, -0.21, 0.0};
    for (int i = 1; i <= 3; ++i) {
      run.levels().U_cur(i) = OneBased(start, i);
      run.levels().U_prev(i) = OneBased(before, i);
    }
    const double dt = 0.3;  // about a third of the shortest period: far from resolved
    run.StartInterval(0.5, 0.25, 0, dt, 0);
    auto energy = [&] {
      std::vector<double> v(3), w(3);
      for (int i = 1; i <= 3; ++i) {
        OneBased(v, i) = (run.levels().U_cur(i) - run.levels().U_prev(i)) / dt;
        OneBased(w, i) = (run.levels().U_cur(i) + run.levels().U_prev(i)) / 2;
      }
      return 0.5 * Quadratic(M, v) + 0.5 * Quadratic(K, w);
    };
    const double H0 = energy();
    for (int n = 1; n <= 500; ++n) {
      run.Step(Array1<double>(3));
      ASSERT_NEAR(energy(), H0, 1e-12 * H0) << "step " << n;
    }
  }
}

// No mass and no damping: every step is the static solution of its load.
TEST(NewmarkScheme, WithoutDensityEveryStepIsTheStaticSolution) {
  const Matrix K = {{4, -1, 0}, {-1, 4, -1}, {0, -1, 3}};
  solvers::testing::DenseMatrix<double> dense(3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) dense(i, j) = OneBased(OneBased(K, i), j);
  NewmarkIntegrator run(Full(K), Full(Zeros(3)), Full(Zeros(3)), NoPotential(3));
  run.StartInterval(0.5, 0.25, 0, 0.1, 0);
  for (int n = 1; n <= 20; ++n) {
    const double t = 0.1 * n;
    const std::vector<double> f = {t, -2 * t * t, std::sin(t)};
    Array1<double> F(3);
    for (int i = 1; i <= 3; ++i) F(i) = OneBased(f, i);
    const Array1<double>& u = run.Step(F);
    const std::vector<double> exact = solvers::testing::DenseSolve(dense, f);
    for (int i = 1; i <= 3; ++i) ASSERT_NEAR(u(i), OneBased(exact, i), 1e-12) << "step " << n;
  }
}

// A free chain of three masses pulled at one end by F = a t from rest: the
// springs pass no net force, so the momentum at the half level t(n) + dt/2
// is the impulse a t^2 / 2 up to the scheme's a dt^2 / 8.
TEST(NewmarkScheme, FreeBodyMomentumIsTheImpulseOfARampLoad) {
  const Matrix K = {{5, -5, 0}, {-5, 12, -7}, {0, -7, 7}};
  const Matrix M = {{1, 0, 0}, {0, 2, 0}, {0, 0, 0.5}};
  const double a = 4.0, dt = 1e-3;
  NewmarkIntegrator run(Full(K), Full(M), Full(Zeros(3)), NoPotential(3));
  run.StartInterval(0.5, 0.25, 0, dt, 0);
  const int steps = 2000;
  for (int n = 1; n <= steps; ++n) {
    Array1<double> F(3);
    F(3) = a * n * dt;
    run.Step(F);
  }
  double momentum = 0;
  for (int i = 1; i <= 3; ++i)
    momentum += OneBased(OneBased(M, i), i) * (run.levels().U_cur(i) - run.levels().U_prev(i)) / dt;
  const double t = (steps - 0.5) * dt;
  EXPECT_NEAR(momentum, a * t * t / 2, 1e-6 * a * t * t / 2);
}

// A mass coupled to a potential that carries neither mass nor damping: with
// c = 0 the potential row is the static condition at every step, so the
// displacement moves as one degree of freedom of the condensed stiffness
// k - kuf^2 / kff, and the potential is -kuf u / kff.
TEST(NewmarkScheme, PotentialRowsCondenseExactlyWithoutTheirDamping) {
  const double k = 30, kuf = 4, kff = -2, m = 1.5, dt = 0.02;
  Array1<char> potential(2, 0);
  potential(2) = 1;
  Matrix M = Zeros(2);
  M[0][0] = m;
  NewmarkIntegrator coupled(Full({{k, kuf}, {kuf, kff}}), Full(M), Full(Zeros(2)), potential);
  NewmarkIntegrator condensed(Full({{k - kuf * kuf / kff}}), Full({{m}}), Full({{0}}), NoPotential(1));
  coupled.levels().U_cur(1) = condensed.levels().U_cur(1) = 0.01;
  coupled.levels().U_prev(1) = condensed.levels().U_prev(1) = 0.01;
  coupled.levels().U_cur(2) = coupled.levels().U_prev(2) = -kuf * 0.01 / kff;
  coupled.StartInterval(0.5, 0.25, 0, dt, 0);
  condensed.StartInterval(0.5, 0.25, 0, dt, 0);
  for (int n = 1; n <= 200; ++n) {
    const Array1<double>& u = coupled.Step(Array1<double>(2));
    const double expected = condensed.Step(Array1<double>(1))(1);
    ASSERT_NEAR(u(1), expected, 1e-13);
    ASSERT_NEAR(u(2), -kuf * u(1) / kff, 1e-13);
  }
}

// The potential scale factor keeps the effective matrix symmetric: E equals
// M / (b dt^2) + g C / (b dt) + K with only the potential-potential block of
// K times CF, entry by entry.
TEST(NewmarkScheme, EffectiveMatrixScalesOnlyThePotentialBlock) {
  const Matrix K = {{10, 1, 2}, {1, -3, 0.5}, {2, 0.5, -4}};
  const Matrix M = {{2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  const Matrix C = {{0.3, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  Array1<char> potential(3, 1);
  potential(1) = 0;
  const NewmarkCoefficients k = MakeNewmarkCoefficients(0.5, 0.25, 0.01, 0.1);
  EXPECT_DOUBLE_EQ(k.CF, 1 / (0.01 * 0.5 / 0.025 + 1));
  const SparseSymmetricMatrix<double> E = EFFMAT(Full(K), Full(M), Full(C), potential, k);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const double block = potential(i) && potential(j) ? k.CF : 1.0;
      const auto at = [&](const Matrix& A) { return OneBased(OneBased(A, i), j); };
      EXPECT_DOUBLE_EQ(E.Value(i, j), at(M) / 0.0025 + 0.5 * at(C) / 0.025 + block * at(K)) << i << "," << j;
    }
}

// Intervals of one step size share a factorisation; a new step size gets its
// own and moves the stored previous level along the line through the two
// levels, so a free oscillation goes on with the velocity it had (up to
// the acceleration times the change of the half step, here some 1e-3 of the
// amplitude) instead of four times that velocity (an error of the order of
// the amplitude itself).
TEST(NewmarkScheme, AChangeOfStepSizeKeepsTheMotionAndFactorisesOnce) {
  const double w = 2.0, dt = 0.01;
  NewmarkIntegrator run(Full({{w * w}}), Full({{1}}), Full({{0}}), NoPotential(1));
  run.levels().U_cur(1) = 1;
  run.levels().U_prev(1) = std::cos(w * dt);
  run.StartInterval(0.5, 0.25, 0, dt, 0);
  for (int n = 0; n < 100; ++n) run.Step(Array1<double>(1));
  run.StartInterval(0.5, 0.25, 0, dt, run.time());
  EXPECT_EQ(run.factorisations(), 1);
  run.StartInterval(0.5, 0.25, 0, dt / 4, run.time());
  EXPECT_EQ(run.factorisations(), 2);
  for (int n = 0; n < 400; ++n) run.Step(Array1<double>(1));
  EXPECT_NEAR(run.time(), 2.0, 1e-12);
  EXPECT_NEAR(run.levels().U_cur(1), std::cos(w * 2.0), 1e-2);
}

TEST(NewmarkScheme, RefusesCoefficientsItWouldDivideBy) {
  EXPECT_THROW(MakeNewmarkCoefficients(0.5, 0.0, 0, 0.1), SolverInputError);
  EXPECT_THROW(MakeNewmarkCoefficients(0.5, 0.25, 0, 0.0), SolverInputError);
  EXPECT_THROW(MakeNewmarkCoefficients(0.5, 0.25, 0, std::nan("")), SolverInputError);
}

// A chain of n unknowns, entry i coupled to i + 1: diagonal d(i), coupling o(i).
template <class Diagonal, class Coupling>
SparseSymmetricMatrix<double> Chain(int n, Diagonal d, Coupling o) {
  Array1<int> XADJ(n + 1), ADJNCY, PERM(n), INVP(n);
  XADJ(1) = 1;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) ADJNCY.push_back(i - 1);
    if (i < n) ADJNCY.push_back(i + 1);
    XADJ(i + 1) = ADJNCY.size() + 1;
    PERM(i) = INVP(i) = i;
  }
  SparseSymmetricMatrix<double> A = SparseSymmetricMatrix<double>::FromGraph(n, XADJ, ADJNCY, PERM, INVP);
  for (int i = 1; i <= n; ++i) {
    A.DIAG(i) = d(i);
    if (i > 1) A.SetPair(i, i - 1, o(i - 1));
  }
  return A;
}

// A large model forms each step's products with M, C and K on a second
// thread while the previous solve finishes (from 20 000 unknowns on, without
// a turn back of the solution). The same run with a release hook that does
// nothing takes the plain road; both must give the same digits through a
// change of step size, a change to the levels between steps, damping and
// damped potential rows. The undamped chain also keeps the trapezoidal
// rule's discrete energy (see above) on the second thread's products.
TEST(NewmarkScheme, ProductsFormedDuringTheSolveGiveTheSameDigitsAndKeepTheEnergy) {
  constexpr int n = 20011;
  struct Case {
    const char* name;
    double damping;  // C = damping * K, and the potential rows' c
    bool potentials;
  };
  for (const Case& c : {Case{"undamped", 0, false}, Case{"damped, potential rows", 0.01, true}}) {
    SCOPED_TRACE(c.name);
    Array1<char> potential(n, 0);
    if (c.potentials)
      for (int i = 7; i <= n; i += 97) potential(i) = 1;
    const auto k_diag = [&](int i) { return potential(i) ? -3.0 : 2.0 + 0.001 * (i % 13); };
    const auto k_off = [&](int i) { return potential(i) || potential(i + 1) ? 0.5 : -1.0; };
    const auto m_diag = [&](int i) { return potential(i) ? 0.0 : 1.0 + 0.1 * (i % 7); };
    const auto none = [](int) { return 0.0; };
    const auto c_diag = [&](int i) { return potential(i) ? 0.0 : c.damping * k_diag(i); };
    const auto c_off = [&](int i) { return potential(i) || potential(i + 1) ? 0.0 : c.damping * k_off(i); };
    const auto make = [&] {
      return NewmarkIntegrator(Chain(n, k_diag, k_off), Chain(n, m_diag, none), Chain(n, c_diag, c_off), potential,
                               Forcing(FactorEngine::kEnvelope));
    };
    NewmarkIntegrator ahead = make(), plain = make();
    plain.SetRelease([](Array1<double>&) {});
    for (NewmarkIntegrator* run : {&ahead, &plain})
      for (int i = 1; i <= n; ++i) {
        run->levels().U_cur(i) = std::sin(0.01 * i);
        run->levels().U_prev(i) = std::sin(0.01 * i) * 0.999;
      }
    const double dt = 0.05;
    const auto energy = [&](const NewmarkIntegrator& run) {
      const NewmarkLevels& l = run.levels();
      double H = 0;
      for (int i = 1; i <= n; ++i) {
        const double v = (l.U_cur(i) - l.U_prev(i)) / dt, w = (l.U_cur(i) + l.U_prev(i)) / 2;
        H += 0.5 * m_diag(i) * v * v + 0.5 * k_diag(i) * w * w;
        if (i < n) H += k_off(i) * w * (l.U_cur(i + 1) + l.U_prev(i + 1)) / 2;
      }
      return H;
    };
    const double H0 = energy(ahead);
    for (NewmarkIntegrator* run : {&ahead, &plain}) run->StartInterval(0.5, 0.25, c.damping, dt, 0);
    for (int step = 1; step <= 60; ++step) {
      if (step == 31)  // a new step size
        for (NewmarkIntegrator* run : {&ahead, &plain}) run->StartInterval(0.5, 0.25, c.damping, dt / 2, 1.5);
      if (step == 41)  // the levels changed between steps
        for (NewmarkIntegrator* run : {&ahead, &plain}) run->levels().U_cur(n / 2) += 1e-3;
      Array1<double> F(n);
      if (c.damping != 0) F(1) = 0.1 * step;  // the undamped chain runs free, keeping its energy
      const Array1<double>& u = ahead.Step(F);
      const Array1<double>& expected = plain.Step(F);
      for (int i = 1; i <= n; ++i) ASSERT_EQ(u(i), expected(i)) << "step " << step << ", unknown " << i;
      if (c.damping == 0 && step == 30) {
        EXPECT_NEAR(energy(std::as_const(ahead)), H0, 1e-11 * std::fabs(H0));
      }
    }
  }
}

}  // namespace
}  // namespace morvis::solvers::transient
