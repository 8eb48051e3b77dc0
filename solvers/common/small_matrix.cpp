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

void MULT(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows());
  C.Resize(A.rows(), B.cols());
  for (int j = 1; j <= B.cols(); ++j)
    for (int i = 1; i <= A.rows(); ++i) {
      double sum = 0.0;
      for (int k = 1; k <= A.cols(); ++k) sum += A(i, k) * B(k, j);
      C(i, j) = s * sum;
    }
}

void MULTD(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows() && A.rows() == B.cols());
  const int n = A.rows();
  C.Resize(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) {
      double sum = 0.0;
      for (int k = 1; k <= A.cols(); ++k) sum += A(i, k) * B(k, j);
      C(i, j) = s * sum;
      C(j, i) = C(i, j);
    }
}

void SUM(const SmallMatrix& A, const SmallMatrix& B, SmallMatrix& C) {
  assert(A.rows() == B.rows() && A.cols() == B.cols());
  C.Resize(A.rows(), A.cols());
  for (int j = 1; j <= A.cols(); ++j)
    for (int i = 1; i <= A.rows(); ++i) C(i, j) = A(i, j) + B(i, j);
}

}  // namespace morvis::solvers
