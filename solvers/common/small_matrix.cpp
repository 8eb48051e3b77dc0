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
// results are those of the plain triple loop to the last bit. A term whose
// B(k, j) is zero is skipped: adding a * 0 to a sum that started at +0 never
// changes it, and the strain matrices of the element routines are half zeros.
// The shapes of the element routines get loops of fixed length, which the
// compiler unrolls; any other shape takes the same loops with its own bounds.

namespace {

// Rows [first, n) of the column sums s * A(:, 1..m) B(1..m, j).
template <int kN, int kM>
struct FixedShape {
  static int rows(const SmallMatrix&) { return kN; }
  static int inner(const SmallMatrix&) { return kM; }
};
struct AnyShape {
  static int rows(const SmallMatrix& A) { return A.rows(); }
  static int inner(const SmallMatrix& A) { return A.cols(); }
};

template <class Shape>
inline void ColumnSums(const SmallMatrix& A, const SmallMatrix& B, int j, int first, double* sum) {
  const int n = Shape::rows(A), m = Shape::inner(A);
  for (int i = first; i < n; ++i) sum[i] = 0.0;
  for (int k = 1; k <= m; ++k) {
    const double b = B(k, j);
    if (b == 0.0) continue;
    const double* a = A.Column(k);
    for (int i = first; i < n; ++i) sum[i] += a[i] * b;
  }
}

template <class Shape>
void Mult(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  const int n = Shape::rows(A);
  C.Resize(n, B.cols());
  for (int j = 1; j <= B.cols(); ++j) {
    double sum[SmallMatrix::kCapacity];
    ColumnSums<Shape>(A, B, j, 0, sum);
    for (int i = 1; i <= n; ++i) C(i, j) = s * sum[i - 1];
  }
}

template <class Shape>
void MultSymmetric(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  const int n = Shape::rows(A);
  C.Resize(n, n);
  for (int j = 1; j <= n; ++j) {
    double sum[SmallMatrix::kCapacity];
    ColumnSums<Shape>(A, B, j, j - 1, sum);
    for (int i = j; i <= n; ++i) {
      C(i, j) = s * sum[i - 1];
      C(j, i) = C(i, j);
    }
  }
}

// The product's kernel for the shape of A: n x m.
using Product = void (*)(const SmallMatrix&, const SmallMatrix&, double, SmallMatrix&);
template <template <class> class Kernel>
Product KernelFor(int n, int m) {
  switch (n * 100 + m) {
    case 202: return Kernel<FixedShape<2, 2>>::run;
    case 302: return Kernel<FixedShape<3, 2>>::run;
    case 303: return Kernel<FixedShape<3, 3>>::run;
    case 402: return Kernel<FixedShape<4, 2>>::run;
    case 404: return Kernel<FixedShape<4, 4>>::run;
    case 602: return Kernel<FixedShape<6, 2>>::run;
    case 1202: return Kernel<FixedShape<12, 2>>::run;
    case 1203: return Kernel<FixedShape<12, 3>>::run;
    case 1204: return Kernel<FixedShape<12, 4>>::run;
    default: return Kernel<AnyShape>::run;
  }
}
template <class Shape>
struct General {
  static void run(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) { Mult<Shape>(A, B, s, C); }
};
template <class Shape>
struct Symmetric {
  static void run(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
    MultSymmetric<Shape>(A, B, s, C);
  }
};

}  // namespace

void MULT(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows());
  KernelFor<General>(A.rows(), A.cols())(A, B, s, C);
}

void MULTD(const SmallMatrix& A, const SmallMatrix& B, double s, SmallMatrix& C) {
  assert(A.cols() == B.rows() && A.rows() == B.cols());
  KernelFor<Symmetric>(A.rows(), A.cols())(A, B, s, C);
}

void SUM(const SmallMatrix& A, const SmallMatrix& B, SmallMatrix& C) {
  assert(A.rows() == B.rows() && A.cols() == B.cols());
  C.Resize(A.rows(), A.cols());
  for (int j = 1; j <= A.cols(); ++j)
    for (int i = 1; i <= A.rows(); ++i) C(i, j) = A(i, j) + B(i, j);
}

}  // namespace morvis::solvers
