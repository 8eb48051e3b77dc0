/*
 * Copies the leading block of a 1-based table into a contiguous array and hands it to LAPACK,
 * whose info result decides the returned bool. LAPACK factors in place, so each function works on
 * its own copy and the caller's matrix keeps its values.
 */
#include "postprocessors/field/material_matrices.h"

#include <vector>

extern "C" {
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
}

namespace morvis::field {
namespace {

// The n x n leading block in LAPACK's column-major layout.
std::vector<double> ColumnMajor(const solvers::Table2<double>& a, int n) {
  std::vector<double> m(static_cast<size_t>(n) * static_cast<size_t>(n));
  // Entry (i, j) goes to 1-based position (j - 1) n + i; for n = 3, (2, 3) lands at 8.
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) OneBased(m, (j - 1) * n + i) = a(i, j);
  return m;
}

}  // namespace

bool IsPositiveDefinite(const solvers::Table2<double>& a, int n) {
  std::vector<double> m = ColumnMajor(a, n);
  int info = 0;
  dpotrf_("L", &n, m.data(), &n, &info);
  // A positive info is the order of the first leading minor that is not positive.
  return info == 0;
}

bool Invert(const solvers::Table2<double>& a, int n, solvers::Table2<double>& inverse) {
  std::vector<double> m = ColumnMajor(a, n);
  std::vector<int> pivots(static_cast<size_t>(n));
  int info = 0;
  dgetrf_(&n, &n, m.data(), &n, pivots.data(), &info);
  if (info != 0) return false;
  const int lwork = 16 * n;
  std::vector<double> work(static_cast<size_t>(lwork));
  // dgetri_ starts from the LU factors and pivots that dgetrf_ left in m and pivots.
  dgetri_(&n, m.data(), &n, pivots.data(), work.data(), &lwork, &info);
  if (info != 0) return false;
  inverse = solvers::Table2<double>(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) inverse(i, j) = OneBased(m, (j - 1) * n + i);
  return true;
}

}  // namespace morvis::field
