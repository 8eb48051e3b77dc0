/*
 * Drives ARPACK's reverse communication for one shift: dsaupd hands back requests, the loop
 * answers them inside the work array with a mass product, a shifted solve or both, and dseupd then
 * extracts the pairs. With locked modes the solves are projected, and the pairs above the shift
 * are corrected before sorting. The operators must already be factorised at settings.sigma, since
 * nothing here factorises them. A return before the sort leaves the eigenvalue and vector lists
 * empty.
 */
#include "solvers/modal/lanczos_pass.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>

#include "solvers/common/exchange/one_based.h"
#include "solvers/modal/arpack_fortran.h"

// OpenBLAS's thread count, when OpenBLAS is the BLAS in use (weak: another
// BLAS has none, and then nothing is set).
extern "C" void openblas_set_num_threads(int) __attribute__((weak));
extern "C" int openblas_get_num_threads(void) __attribute__((weak));

namespace morvis::solvers::modal {
namespace {

/// One BLAS thread while it lives, the former count afterwards.
class SingleBlasThread {
 public:
  SingleBlasThread() {
    // A weak function that was not linked has a null address, so both are tested before either is
    // called.
    if (openblas_set_num_threads && openblas_get_num_threads) {
      former_ = openblas_get_num_threads();
      if (former_ != 1) openblas_set_num_threads(1);
    }
  }
  ~SingleBlasThread() {
    // former_ keeps its 1 when the functions are absent, so this test also prevents a call through
    // a null address.
    if (former_ > 1) openblas_set_num_threads(former_);
  }
  // A copy would reset the thread count when it is destroyed, perhaps while the pass is still
  // running.
  SingleBlasThread(const SingleBlasThread&) = delete;
  SingleBlasThread& operator=(const SingleBlasThread&) = delete;

 private:
  int former_ = 1;
};

using Outcome = LanczosPassResult::Outcome;

/// Work arrays of one pass, sized from the problem.
struct Workspace {
  Workspace(int n, int ncv, int nev)
      : resid(static_cast<size_t>(n)),
        v(static_cast<size_t>(n) * static_cast<size_t>(ncv)),
        workd(3 * static_cast<size_t>(n)),
        workl(static_cast<size_t>(ncv) * static_cast<size_t>(ncv + 8)),
        select(static_cast<size_t>(ncv)),
        d(static_cast<size_t>(ncv)),
        z(static_cast<size_t>(n) * static_cast<size_t>(nev)) {}

  std::vector<double> resid, v, workd, workl;
  std::vector<int> select;
  std::vector<double> d, z;
  std::array<int, 11> iparam{};
  std::array<int, 11> ipntr{};
};

/// Puts the first `count` pairs in ascending order of eigenvalue.
void SortPairs(LanczosPassResult& result, const std::vector<double>& d, const std::vector<double>& z, int n,
               int count, bool with_vectors) {
  // Sorts column numbers, not the data, so each eigenvalue stays with its own column of z; d = {7,
  // 3} gives the order 1, 0.
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return d[static_cast<size_t>(a)] < d[static_cast<size_t>(b)]; });
  result.eigenvalues.clear();
  result.vectors.clear();
  for (int j : order) {
    result.eigenvalues.push_back(d[static_cast<size_t>(j)]);
    if (with_vectors) {
      const auto column = z.begin() + static_cast<std::ptrdiff_t>(j) * n;
      result.vectors.insert(result.vectors.end(), column, column + n);
    }
  }
}

}  // namespace

double* ArpackWorkVector(std::vector<double>& workd, const std::array<int, 11>& ipntr, int k, int n) {
  const long long position = OneBased(ipntr, k);
  // The whole vector must fit, not just its start: with n = 100 and 300 entries, position 201 is
  // the last one accepted.
  if (position < 1 || position - 1 + n > static_cast<long long>(workd.size()))
    throw std::runtime_error("ARPACK asked for a vector at WORKD position " + std::to_string(position) +
                             " (IPNTR(" + std::to_string(k) + ")), outside its " +
                             std::to_string(workd.size()) + " entries");
  return workd.data() + (position - 1);
}

bool PairsAreFinite(const std::vector<double>& eigenvalues, const std::vector<double>& vectors) {
  const auto finite = [](double x) { return std::isfinite(x); };
  return std::all_of(eigenvalues.begin(), eigenvalues.end(), finite) &&
         std::all_of(vectors.begin(), vectors.end(), finite);
}

LanczosPassResult RunLanczosPass(const LanczosPassSettings& settings, ShiftInvertOperators& operators) {
  const SingleBlasThread single_thread;
  LanczosPassResult result;
  const int n = operators.size();
  const int ncv = settings.ncv;
  const int nev = settings.nev;
  // Sizes ARPACK would reject still get workspace that cannot be overrun; it
  // reports them through INFO before touching the arrays.
  Workspace w(std::max(n, 1), std::max(ncv, 1), std::max(nev, 1));
  const int ldv = std::max(n, 1);
  const int lworkl = static_cast<int>(w.workl.size());
  const char bmat = 'G';
  const char* which = settings.which.data();
  const double tol = settings.tolerance;

  w.iparam[0] = 1;                        // exact shifts
  w.iparam[2] = settings.max_iterations;  // restart limit
  w.iparam[6] = 3;                        // shift-invert mode
  int ido = 0;
  int info = 0;                           // random starting vector
  const int one = 1;
  const LockedModes::View& locked = settings.locked;
  std::vector<double> coefficients;
  // y <- OP x (P OP P with locked modes), given M x in y.
  const auto apply_op = [&](double* y) {
    // The solve works in place, so y must hold M P x before it and is projected again after it;
    // both projections are needed to keep the operator self-adjoint in the M inner product.
    if (locked.count > 0) ProjectMassProduct(locked, n, y, coefficients);
    if (!operators.SHSOLV(y)) return false;
    if (locked.count > 0) ProjectSolution(locked, n, y, coefficients);
    return true;
  };

  for (;;) {
    // ido, info and the arrays of w carry the iteration's state from call to call, so they live
    // outside the loop and must stay untouched apart from the vectors asked for.
    dsaupd_(&ido, &bmat, &n, which, &nev, &tol, w.resid.data(), &ncv, w.v.data(), &ldv, w.iparam.data(),
            w.ipntr.data(), w.workd.data(), w.workl.data(), &lworkl, &info, 1, 2);
    if (ido == -1) {
      double* y = ArpackWorkVector(w.workd, w.ipntr, 2, n);
      operators.MASSMV(ArpackWorkVector(w.workd, w.ipntr, 1, n), y);
      if (!apply_op(y)) {
        result.outcome = Outcome::kZeroPivot;
        result.zero_pivot_ido = ido;
        return result;
      }
    } else if (ido == 1) {
      double* y = ArpackWorkVector(w.workd, w.ipntr, 2, n);
      // Copied because the solve overwrites its argument, and y is where ARPACK looks for the
      // result.
      dcopy_(&n, ArpackWorkVector(w.workd, w.ipntr, 3, n), &one, y, &one);  // M x, already computed
      if (!apply_op(y)) {
        result.outcome = Outcome::kZeroPivot;
        result.zero_pivot_ido = ido;
        return result;
      }
    } else if (ido == 2) {
      // No projection here: this is the plain product with M that defines the inner product.
      operators.MASSMV(ArpackWorkVector(w.workd, w.ipntr, 1, n), ArpackWorkVector(w.workd, w.ipntr, 2, n));
    } else {
      break;
    }
  }

  result.info = info;
  result.iterations = w.iparam[2];
  result.converged = w.iparam[4];
  result.op_products = w.iparam[8];
  // Positive values go on: after the iteration limit (info = 1) dseupd can still return the pairs
  // that converged.
  if (info < 0) {
    result.outcome = Outcome::kSaupdError;
    return result;
  }

  const int rvec = settings.want_vectors ? 1 : 0;
  const char howmny = 'A';
  const double sigma = settings.sigma;
  int ierr = 0;
  dseupd_(&rvec, &howmny, w.select.data(), w.d.data(), w.z.data(), &ldv, &sigma, &bmat, &n, which, &nev, &tol,
          w.resid.data(), &ncv, w.v.data(), &ldv, w.iparam.data(), w.ipntr.data(), w.workd.data(), w.workl.data(),
          &lworkl, &ierr, 1, 1, 2);
  result.ierr = ierr;
  if (ierr != 0) {
    result.outcome = Outcome::kSeupdError;
    return result;
  }

  // This count bounds the reads of d and z below, and z has nev columns, so it must not exceed
  // nev.
  result.converged = std::clamp(w.iparam[4], 0, nev);
  if (locked.count > 0 && settings.want_vectors) {
    // The locked modes' parts back into the pairs found above the shift.
    for (int j = 0; j < result.converged; ++j) {
      double& lambda = w.d[static_cast<size_t>(j)];
      // The correction is meant for a pair above the shift with locked modes below it; written
      // this way, the test also skips a NaN.
      if (!(lambda > sigma)) continue;
      const std::span<double> x(w.z.data() + static_cast<size_t>(j) * static_cast<size_t>(n), static_cast<size_t>(n));
      if (!RestoreLockedParts(locked, sigma, operators, lambda, x)) {
        result.outcome = Outcome::kZeroPivot;
        result.zero_pivot_ido = 1;
        return result;
      }
    }
  }
  // Sorting comes after the restoration, which changes eigenvalues and could change their order.
  SortPairs(result, w.d, w.z, n, result.converged, settings.want_vectors);
  // A pass rejected here still carries its pairs, so the caller must look at outcome before using
  // them.
  if (!PairsAreFinite(result.eigenvalues, result.vectors)) result.outcome = Outcome::kNotFinite;
  return result;
}

}  // namespace morvis::solvers::modal
