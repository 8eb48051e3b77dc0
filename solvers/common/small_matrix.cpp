#include "solvers/common/small_matrix.h"

namespace morvis::solvers {

void ZERO(int n, int m, SmallMatrix& A) {
  A.Resize(n, m);
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= n; ++i) A(i, j) = 0.0;
}

void TRANS(const SmallMatrix& A, SmallMatrix& B) {
  B.Resize(A.cols(), A.rows());
  for (int i = 1; i <= A.rows(); ++i)
    for (int j = 1; j <= A.cols(); ++j) B(j, i) = A(i, j);
}

// The products run column by column of C, k outermost within a column, so
// that the inner loop runs down a column of A (contiguous) for all rows at
// once; every entry is still summed over k in ascending order from 0, so the
// results are those of the plain triple loop to the last bit.

void MULT(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows());
  const int n = A.rows(), m = A.cols();
  C.Resize(n, B.cols());
  for (int j = 1; j <= B.cols(); ++j) {
    double sum[SmallMatrix::kCapacity] = {};
    for (int k = 1; k <= m; ++k) {
      const double b = B(k, j);
      const double* a = A.Column(k);
      for (int i = 0; i < n; ++i) sum[i] += a[i] * b;
    }
    for (int i = 1; i <= n; ++i) C(i, j) = s * sum[i - 1];
  }
}

void MULTD(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows() && A.rows() == B.cols());
  const int n = A.rows(), m = A.cols();
  C.Resize(n, n);
  for (int j = 1; j <= n; ++j) {
    double sum[SmallMatrix::kCapacity] = {};
    for (int k = 1; k <= m; ++k) {
      const double b = B(k, j);
      const double* a = A.Column(k);
      for (int i = j - 1; i < n; ++i) sum[i] += a[i] * b;
    }
    for (int i = j; i <= n; ++i) {
      C(i, j) = s * sum[i - 1];
      C(j, i) = C(i, j);
    }
  }
}

void SUM(const SmallMatrix& A, const SmallMatrix& B, SmallMatrix& C) {
  assert(A.rows() == B.rows() && A.cols() == B.cols());
  C.Resize(A.rows(), A.cols());
  for (int j = 1; j <= A.cols(); ++j)
    for (int i = 1; i <= A.rows(); ++i) C(i, j) = A(i, j) + B(i, j);
}

}  // namespace morvis::solvers
