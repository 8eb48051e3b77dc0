#include "solvers/common/model/small_matrix.h"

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
// results are those of the plain triple loop to the last bit. A term whose
// B(k, j) is zero is skipped: adding a * 0 to a sum that started at +0 never
// changes it, and the strain matrices of the element routines are half zeros.
// The shapes of the element routines get loops of fixed length, which the
// compiler unrolls; any other shape takes the same loops with its own bounds.

namespace {

// C = s A B (all of C), or for a product known to be symmetric its lower
// triangle, mirrored. A is kN x kM; 0 takes A's own size.
template <int kN, int kM, bool kSymmetric>
void Product(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  const int n = kN ? kN : A.rows(), m = kM ? kM : A.cols();
  const int l = kSymmetric ? n : B.cols();
  C.Resize(n, l);
  for (int j = 1; j <= l; ++j) {
    const int first = kSymmetric ? j - 1 : 0;  // rows first+1..n of column j
    double sum[SmallMatrix::kCapacity];
    for (int i = first; i < n; ++i) sum[i] = 0.0;
    for (int k = 1; k <= m; ++k) {
      const double b = B(k, j);
      if (b == 0.0) continue;
      const double* a = A.Column(k);
      for (int i = first; i < n; ++i) sum[i] += a[i] * b;
    }
    for (int i = first + 1; i <= n; ++i) {
      C(i, j) = s * sum[i - 1];
      if (kSymmetric) C(j, i) = C(i, j);
    }
  }
}

// The product for A of n x m.
using ProductRoutine = void (*)(const SmallMatrix&, const SmallMatrix&, double, SmallMatrix&);
template <bool kSymmetric>
ProductRoutine ProductFor(int n, int m) {
  switch (n * 100 + m) {
    case 202: return Product<2, 2, kSymmetric>;
    case 302: return Product<3, 2, kSymmetric>;
    case 303: return Product<3, 3, kSymmetric>;
    case 402: return Product<4, 2, kSymmetric>;
    case 404: return Product<4, 4, kSymmetric>;
    case 602: return Product<6, 2, kSymmetric>;
    case 1202: return Product<12, 2, kSymmetric>;
    case 1203: return Product<12, 3, kSymmetric>;
    case 1204: return Product<12, 4, kSymmetric>;
    default: return Product<0, 0, kSymmetric>;
  }
}

}  // namespace

void MULT(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows());
  ProductFor<false>(A.rows(), A.cols())(A, B, s, C);
}

void MULTD(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows() && A.rows() == B.cols());
  ProductFor<true>(A.rows(), A.cols())(A, B, s, C);
}

void SUM(const SmallMatrix& A, const SmallMatrix& B, SmallMatrix& C) {
  assert(A.rows() == B.rows() && A.cols() == B.cols());
  C.Resize(A.rows(), A.cols());
  for (int j = 1; j <= A.cols(); ++j)
    for (int i = 1; i <= A.rows(); ++i) C(i, j) = A(i, j) + B(i, j);
}

}  // namespace morvis::solvers
