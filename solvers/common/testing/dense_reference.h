#pragma once
// Dense reference solutions through LAPACK for the tests: the same small
// system solved without the envelope code.
#include <complex>
#include <vector>

#include "solvers/common/factorisation/envelope_matrix.h"

namespace morvis::solvers::testing {

/// Column-major n x n matrix.
template <class T>
struct DenseMatrix {
  int n = 0;
  std::vector<T> a;
  explicit DenseMatrix(int size = 0) : n(size), a(static_cast<size_t>(size) * static_cast<size_t>(size), T()) {}
  T& operator()(int i, int j) { return OneBased(a, (j - 1) * n + i); }
  T operator()(int i, int j) const { return OneBased(a, (j - 1) * n + i); }
};

/// The full symmetric matrix of an envelope matrix.
template <class T>
DenseMatrix<T> ToDense(const EnvelopeMatrix<T>& A) {
  DenseMatrix<T> d(A.size());
  for (int i = 1; i <= A.size(); ++i)
    for (int j = 1; j <= A.size(); ++j) d(i, j) = A.Value(i, j);
  return d;
}

/// x with A x = b by LU with partial pivoting (LAPACK dgesv / zgesv); b and
/// x 1-based vectors given as std::vector of n entries.
std::vector<double> DenseSolve(DenseMatrix<double> A, std::vector<double> b);
std::vector<std::complex<double>> DenseSolve(DenseMatrix<std::complex<double>> A,
                                             std::vector<std::complex<double>> b);

/// Eigenvalues, ascending, of the symmetric matrix A (LAPACK dsyev on its
/// lower triangle).
std::vector<double> DenseEigenvalues(DenseMatrix<double> A);

}  // namespace morvis::solvers::testing
