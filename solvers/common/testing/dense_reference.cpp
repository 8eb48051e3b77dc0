/*
 * Solves small dense systems and finds eigenvalues by calling the Fortran routines of LAPACK
 * directly. The matrices are handed over as they are stored, column by column without gaps, so n
 * also serves as the leading dimension. Arguments are taken by value because LAPACK overwrites
 * them, which leaves the caller's matrix and right-hand side unchanged.
 */
#include "solvers/common/testing/dense_reference.h"

#include <stdexcept>

extern "C" {
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
            int* info);
void zgesv_(const int* n, const int* nrhs, std::complex<double>* a, const int* lda, int* ipiv,
            std::complex<double>* b, const int* ldb, int* info);
// The two lengths at the end are the hidden arguments a Fortran compiler adds for character
// parameters; both are 1 in the calls below.
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w, double* work,
            const int* lwork, int* info, size_t jobz_length, size_t uplo_length);
// Present when LAPACK comes with OpenBLAS: its worker threads only slow the
// tiny reference systems down.
void openblas_set_num_threads(int) __attribute__((weak));
}

namespace morvis::solvers::testing {
namespace {
void OneThread() {
  // The initialiser of a static local runs once, even with several threads calling. The weak
  // symbol has a null address when the library lacks it, so it is tested before the call.
  static const bool once = [] {
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    return true;
  }();
  (void)once;
}
}  // namespace

std::vector<double> DenseSolve(DenseMatrix<double> A, std::vector<double> b) {
  OneThread();
  const int n = A.n, one = 1;
  std::vector<int> pivots(static_cast<size_t>(n));
  int info = 0;
  // On return b holds the solution and A.a the LU factors. A positive info means a pivot is
  // exactly zero; a nearly singular matrix passes this test.
  dgesv_(&n, &one, A.a.data(), &n, pivots.data(), b.data(), &n, &info);
  if (info != 0) throw std::runtime_error("dense reference: singular matrix");
  return b;
}

std::vector<std::complex<double>> DenseSolve(DenseMatrix<std::complex<double>> A,
                                             std::vector<std::complex<double>> b) {
  OneThread();
  const int n = A.n, one = 1;
  std::vector<int> pivots(static_cast<size_t>(n));
  int info = 0;
  zgesv_(&n, &one, A.a.data(), &n, pivots.data(), b.data(), &n, &info);
  if (info != 0) throw std::runtime_error("dense reference: singular matrix");
  return b;
}

std::vector<double> DenseEigenvalues(DenseMatrix<double> A) {
  OneThread();
  const int n = A.n;
  std::vector<double> w(static_cast<size_t>(n));
  // LAPACK demands a leading dimension of at least 1, so an empty matrix must not reach it.
  if (n == 0) return w;
  const int query = -1;
  int info = 0;
  double size = 0;
  // With a work length of -1 dsyev computes no eigenvalues and only stores the best work size in
  // size; the second call does the work.
  dsyev_("N", "L", &n, A.a.data(), &n, w.data(), &size, &query, &info, 1, 1);
  const int lwork = static_cast<int>(size);
  std::vector<double> work(static_cast<size_t>(lwork));
  dsyev_("N", "L", &n, A.a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  if (info != 0) throw std::runtime_error("dense reference: dsyev did not converge");
  return w;
}

}  // namespace morvis::solvers::testing
