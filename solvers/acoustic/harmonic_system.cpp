/*
 * Fills A in two passes. The first overwrites each value of the pattern, diagonal and row entries
 * alike; the second adds a correction for the potential blocks onto those values, so it has to
 * come after.
 */
#include "solvers/acoustic/harmonic_system.h"

#include <cassert>

namespace morvis::solvers::acoustic {

void FormSystem(const CoupledMatrices& matrices, double omega, SparseSymmetricMatrix<Complex>& A) {
  const SparseSymmetricMatrix<double>& K = matrices.K;
  const SparseSymmetricMatrix<double>& M = matrices.M;
  const SparseSymmetricMatrix<double>& C = matrices.C;
  A.AssignPattern(matrices.pattern);  // every value is written below
  const double w2 = omega * omega;
  const int n = A.size();
  // K, M, C and the pattern hold the same entries row by row.
  for (int i = 1; i <= n; ++i) {
    A.DIAG(i) = Complex(K.DIAG(i) - w2 * M.DIAG(i), omega * C.DIAG(i));
    assert(K.RowLength(i) == A.RowLength(i) && M.RowLength(i) == A.RowLength(i) && C.RowLength(i) == A.RowLength(i));
    const double* k = K.RowValues(i);
    const double* m = M.RowValues(i);
    const double* c = C.RowValues(i);
    Complex* a = A.RowValues(i);
    for (int j = 0; j < A.RowLength(i); ++j) a[j] = Complex(k[j] - w2 * m[j], omega * c[j]);
  }
  for (const PotentialBlock& block : matrices.potential) {
    // The first pass already put the block in at full weight, so only Z - 1 is added: value + (Z -
    // 1) * value = Z * value. With omega * TAU = 1, Z is 0.5 - 0.5i and change is -0.5 - 0.5i;
    // with TAU = 0 it is zero.
    const Complex change = 1.0 / Complex(1.0, omega * block.TAU) - 1.0;
    for (size_t e = 0; e < block.value.size(); ++e) {
      const int I = block.row[e], J = block.col[e];
      if (I == J)
        A.DIAG(I) += change * block.value[e];
      else
        A.AddPair(I, J, change * block.value[e]);
    }
  }
}

}  // namespace morvis::solvers::acoustic
