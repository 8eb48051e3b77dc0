#pragma once
// How many digits a solution of A x = b can keep: the condition number of
// the diagonally scaled system B = D A D, D = diag(1 / sqrt |a_ii|), which is
// the system every engine factorises (both scale it so), estimated from a
// factorisation that worked.
//
// kappa_1(B) = ||B||_1 ||B^-1||_1. ||B||_1 is read off the entries; ||B^-1||_1
// is Hager's estimate as Higham refined it (LAPACK's xLACN2): a few solves
// with the factors climb to a column of B^-1 of large norm, and one more
// solve with an alternating vector guards against the cases where that
// climb stops short. The estimate is a lower bound of ||B^-1||_1, nearly
// always within a factor of three of it. A is symmetric (complex symmetric
// for the harmonic systems: B^T = B, so B^-H y = conj(B^-1 conj(y))).
//
// A solution computed by a backward-stable factorisation keeps about
// 16 - log10 kappa digits of double precision's sixteen, in the norm of the
// whole solution. The smallest pivot alone says less: for a definite B
// (the modal solver's electric block, factorised by Cholesky) |pivot| /
// |a_ii| is never below B's smallest eigenvalue, so 1 / ratio is a lower
// bound of kappa and the digits it gives may be too many (a stiff block on
// a soft layer keeps fewer than its pivot says); for the indefinite and
// complex systems it bounds nothing, which is why they are estimated.
//
// Cost: at most eleven solves with one right-hand side; the solvers spend it
// only on a system whose pivots already warn.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers {

namespace condition_detail {

inline double Conjugate(double v) { return v; }
inline std::complex<double> Conjugate(const std::complex<double>& v) { return std::conj(v); }
// sign(v): v / |v|, 1 at 0 (xLACN2's choice).
inline double Sign(double v) { return v >= 0 ? 1.0 : -1.0; }
inline std::complex<double> Sign(const std::complex<double>& v) {
  const double a = std::abs(v);
  return a > 0 ? v / a : std::complex<double>(1.0);
}
inline double Real(double v) { return v; }
inline double Real(const std::complex<double>& v) { return v.real(); }

}  // namespace condition_detail

/// Estimate of kappa_1(D A D) from `factor`, a factorisation of A that
/// worked; 0 when a solve fails or A has a zero diagonal (no estimate).
template <class T>
double EstimateScaledCondition(const SparseSymmetricMatrix<T>& A, SymmetricFactorisation<T>& factor) {
  using condition_detail::Conjugate;
  const int n = A.size();
  if (n == 0) return 0;
  std::vector<double> d(static_cast<size_t>(n));  // sqrt |a_ii|: B^-1 = diag(d) A^-1 diag(d)
  for (int i = 1; i <= n; ++i) {
    d[static_cast<size_t>(i - 1)] = std::sqrt(std::abs(A.DIAG(i)));
    if (!(d[static_cast<size_t>(i - 1)] > 0)) return 0;
  }
  // ||B||_1: the largest column sum of |b_ij| = |a_ij| / (d_i d_j); every
  // row holds all its off-diagonal columns.
  double norm_B = 0;
  for (int i = 1; i <= n; ++i) {
    const int* c = A.RowColumns(i);
    const T* v = A.RowValues(i);
    const double di = d[static_cast<size_t>(i - 1)];
    double sum = 1.0;  // |a_ii| / d_i^2
    for (int k = 0; k < A.RowLength(i); ++k) sum += std::abs(v[k]) / (di * d[static_cast<size_t>(c[k] - 1)]);
    norm_B = std::max(norm_B, sum);
  }
  std::vector<T> x(static_cast<size_t>(n));
  // x <- B^-1 x (transposed: B^-H x); false when the engine cannot solve.
  auto solve = [&](bool adjoint) {
    for (int i = 0; i < n; ++i) x[static_cast<size_t>(i)] = d[static_cast<size_t>(i)] *
                                                         (adjoint ? Conjugate(x[static_cast<size_t>(i)]) : x[static_cast<size_t>(i)]);
    if (!factor.Solve(x.data(), 1)) return false;
    for (int i = 0; i < n; ++i) {
      const T y = d[static_cast<size_t>(i)] * x[static_cast<size_t>(i)];
      x[static_cast<size_t>(i)] = adjoint ? Conjugate(y) : y;
    }
    return true;
  };
  auto norm1 = [&] {
    double s = 0;
    for (const T& v : x) s += std::abs(v);
    return s;
  };

  // Hager's climb: from the mean column, then from the column where the
  // gradient sign(B^-1 x)^H B^-1 is largest, while the norm grows.
  std::fill(x.begin(), x.end(), T(1.0 / n));
  double estimate = 0;
  int column = -1;
  for (int iteration = 0; iteration < 5; ++iteration) {
    if (!solve(false)) return 0;
    const double norm = norm1();
    if (iteration > 0 && norm <= estimate) break;
    estimate = norm;
    for (T& v : x) v = condition_detail::Sign(v);
    if (!solve(true)) return 0;
    int largest = 0;
    for (int i = 1; i < n; ++i)
      if (std::abs(x[static_cast<size_t>(i)]) > std::abs(x[static_cast<size_t>(largest)])) largest = i;
    if (largest == column) break;  // the climb has come back where it was
    column = largest;
    std::fill(x.begin(), x.end(), T());
    x[static_cast<size_t>(column)] = T(1.0);
  }
  // Higham's guard: x_i = (-1)^i (1 + i / (n - 1)), its image's norm scaled.
  for (int i = 0; i < n; ++i)
    x[static_cast<size_t>(i)] = T((i % 2 == 0 ? 1.0 : -1.0) * (1.0 + (n > 1 ? double(i) / (n - 1) : 0.0)));
  if (!solve(false)) return 0;
  estimate = std::max(estimate, 2 * norm1() / (3.0 * n));
  return norm_B * estimate;
}

/// The digits of sixteen a solution keeps with a condition `kappa`, never
/// more than it can: floor(16 - log10 kappa), at least 0.
inline int DigitsKept(double kappa) {
  return std::max(0, static_cast<int>(std::floor(16 - std::log10(std::max(kappa, 1.0)))));
}

}  // namespace morvis::solvers
