/*
 * Dense linear algebra for small test problems: a pencil factorised at a shift, LAPACK references,
 * and matrices built to have known eigenvalues. A successful ShiftAndFactor must come before
 * SHSOLV, which reads the L_ and D_ it leaves; a failed one leaves them partly overwritten.
 * Vectors are numbered by the map, while the factor covers the full system. The generators draw
 * from seeded engines, so a repeated call gives the same matrix.
 */
#include "solvers/modal/tests/dense_pencil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

extern "C" {
// Fortran entry points: arguments go by address, and the lengths of the character arguments follow
// by value at the end.
void dsygv_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* b,
            const int* ldb, double* w, double* work, const int* lwork, int* info, std::size_t jobz_length,
            std::size_t uplo_length);
void dposv_(const char* uplo, const int* n, const int* nrhs, double* a, const int* lda, double* b, const int* ldb,
            int* info, std::size_t uplo_length);
// Present when BLAS comes from OpenBLAS: its threads only slow tiny problems.
void openblas_set_num_threads(int) __attribute__((weak));
}

namespace morvis::solvers::modal::testing {
namespace {

void OneBlasThread() {
  static const bool once = [] {
    // A weak symbol that nothing defines has a null address, hence the test before the call.
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    return true;
  }();
  (void)once;
}

std::vector<int> Identity(int n) {
  std::vector<int> map(static_cast<size_t>(n));
  std::iota(map.begin(), map.end(), 0);
  return map;
}

}  // namespace

DensePencil::DensePencil(Dense K, Dense M) : DensePencil(K, M, Identity(K.n)) {}

DensePencil::DensePencil(Dense K, Dense M, std::vector<int> map)
    : K_(std::move(K)), M_(std::move(M)), map_(std::move(map)), L_(K_.n) {
  OneBlasThread();
}

// The largest diagonal ratio K/M over the mapped positions, 0 if none has mass. An inner node of a
// rod with h = 0.1 gives 20 / 0.0667 = 300.
double DensePencil::EigenvalueScale() const {
  double scale = 0;
  for (int i : map_)
    if (M_(i, i) > 0) scale = std::max(scale, K_(i, i) / M_(i, i));
  return scale;
}

// Factorises row by row in the lower triangle of L_, the only part filled and read. The shift is
// recorded first, so failed attempts also count towards fail_factor_from_. On failure
// negative_pivots_ keeps the value of the last success.
ShiftFactorStatus DensePencil::ShiftAndFactor(double sigma) {
  shifts_tried_.push_back(sigma);
  if (fail_factor_from_ > 0 && static_cast<int>(shifts_tried_.size()) >= fail_factor_from_)
    return {false, "pivot 1 vanished"};
  const int n = K_.n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) L_(i, j) = K_(i, j) - sigma * M_(i, j);
  D_.assign(static_cast<size_t>(n), 0.0);
  int negative = 0;
  for (int i = 0; i < n; ++i) {
    // Row i of L D: w(j) = A(i,j) - sum_k<j L(i,k) D(k) L(j,k); L(i,j) = w(j)/D(j).
    double t = L_(i, i);
    double terms = std::fabs(t);
    for (int j = 0; j < i; ++j) {
      double w = L_(i, j);
      for (int k = 0; k < j; ++k) w -= L_(i, k) * D_[static_cast<size_t>(k)] * L_(j, k);
      const double l = w / D_[static_cast<size_t>(j)];
      L_(i, j) = l;
      t -= l * w;
      terms += std::fabs(l * w);
    }
    // The pivot is compared with the sum of the magnitudes it was formed from, so the test does
    // not depend on the units: 1 - 1 leaves 0 against terms = 2 and is refused. A NaN or infinite
    // pivot is refused too.
    if (!std::isfinite(t) || std::fabs(t) <= 16 * DBL_EPSILON * terms)
      return {false, "pivot " + std::to_string(i + 1) + " vanished"};
    D_[static_cast<size_t>(i)] = t;
    if (t < 0) ++negative;
  }
  negative_pivots_ = negative;
  ShiftFactorStatus status;
  // With positions condensed out, the pivots of the full system would not count eigenvalues of the
  // mapped problem alone, so no count is given.
  if (report_counts_ && static_cast<int>(map_.size()) == K_.n) status.eigenvalues_below = negative;
  return status;
}

// x and y must not overlap: y is written while x is still being read.
void DensePencil::MASSMV(const double* x, double* y) {
  const size_t n = map_.size();
  for (size_t a = 0; a < n; ++a) {
    double s = 0;
    for (size_t b = 0; b < n; ++b) s += M_(map_[a], map_[b]) * x[b];
    y[a] = s;
  }
}

// Solves in place: scatters x into a full vector with zeros at the unmapped positions, applies L,
// D and L^T in turn, and gathers the mapped values back.
bool DensePencil::SHSOLV(double* x) {
  // The countdown starts at -1, which never fails. Set to 1, it fails the next solve, leaving x
  // unchanged, and later solves work again.
  if (fail_countdown_ > 0 && --fail_countdown_ == 0) return false;
  const int n = K_.n;
  std::vector<double> w(static_cast<size_t>(n), 0.0);
  for (size_t a = 0; a < map_.size(); ++a) w[static_cast<size_t>(map_[a])] = x[a];
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < i; ++k) w[static_cast<size_t>(i)] -= L_(i, k) * w[static_cast<size_t>(k)];
  for (int i = 0; i < n; ++i) w[static_cast<size_t>(i)] /= D_[static_cast<size_t>(i)];
  for (int i = n - 1; i >= 0; --i)
    for (int k = i + 1; k < n; ++k) w[static_cast<size_t>(i)] -= L_(k, i) * w[static_cast<size_t>(k)];
  for (size_t a = 0; a < map_.size(); ++a) x[a] = w[static_cast<size_t>(map_[a])];
  return true;
}

std::vector<double> DenseGeneralizedEigenvalues(const Dense& K, const Dense& M, Dense* vectors) {
  OneBlasThread();
  // dsygv overwrites both matrices; with jobz 'V' the eigenvectors come back in a.
  Dense a = K, b = M;
  const int n = K.n, itype = 1;
  std::vector<double> w(static_cast<size_t>(n));
  const int lwork = std::max(1, 3 * n - 1) + 64 * n;
  std::vector<double> work(static_cast<size_t>(lwork));
  int info = 0;
  const char jobz = vectors ? 'V' : 'N', uplo = 'L';
  dsygv_(&itype, &jobz, &uplo, &n, a.a.data(), &n, b.a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  if (info != 0) throw std::runtime_error("dsygv info = " + std::to_string(info));
  if (vectors) *vectors = a;
  return w;
}

std::vector<double> DenseSolveSpd(Dense A, std::vector<double> b) {
  OneBlasThread();
  const int n = A.n, nrhs = 1;
  int info = 0;
  const char uplo = 'L';
  dposv_(&uplo, &n, &nrhs, A.a.data(), &n, b.data(), &n, &info, 1);
  if (info != 0) throw std::runtime_error("dposv info = " + std::to_string(info));
  return b;
}

// Assembles the free rod first; fixed ends then drop the first and last row and column. Two
// elements of h = 0.5 leave one unknown with K = 4 and M = 1/3, eigenvalue 12.
void RodPencil(int elements, double h, bool fixed_ends, Dense& K, Dense& M) {
  const int nodes = elements + 1;
  Dense k(nodes), m(nodes);
  for (int e = 0; e < elements; ++e) {
    const int a = e, b = e + 1;
    k(a, a) += 1 / h; k(b, b) += 1 / h; k(a, b) -= 1 / h; k(b, a) -= 1 / h;
    m(a, a) += h / 3; m(b, b) += h / 3; m(a, b) += h / 6; m(b, a) += h / 6;
  }
  if (!fixed_ends) {
    K = k;
    M = m;
    return;
  }
  const int n = nodes - 2;
  K = Dense(n);
  M = Dense(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      K(i, j) = k(i + 1, j + 1);
      M(i, j) = m(i + 1, j + 1);
    }
}

std::vector<double> RodEigenvalues(int elements, double h, bool fixed_ends) {
  std::vector<double> values;
  const int first = fixed_ends ? 1 : 0, last = fixed_ends ? elements - 1 : elements;
  // cos t falls from t = 0 to pi, so the values come out ascending without a sort. In the free
  // case j = 0 gives the rigid-body value 0.
  for (int j = first; j <= last; ++j) {
    const double t = j * std::numbers::pi / elements;
    values.push_back(6 / (h * h) * (1 - std::cos(t)) / (2 + std::cos(t)));
  }
  return values;
}

Dense SymmetricWithEigenvalues(const std::vector<double>& d, unsigned seed) {
  const int n = static_cast<int>(d.size());
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  // Q = product of Householder reflections, exactly orthogonal; A = Q diag(d) Q^T.
  Dense q(n);
  for (int i = 0; i < n; ++i) q(i, i) = 1;
  for (int r = 0; r < 3; ++r) {
    std::vector<double> v(static_cast<size_t>(n));
    double vv = 0;
    for (double& x : v) {
      x = uniform(random);
      vv += x * x;
    }
    for (int j = 0; j < n; ++j) {  // q <- (I - 2 v v^T / v^T v) q
      double s = 0;
      for (int i = 0; i < n; ++i) s += v[static_cast<size_t>(i)] * q(i, j);
      for (int i = 0; i < n; ++i) q(i, j) -= 2 * s / vv * v[static_cast<size_t>(i)];
    }
  }
  Dense a(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int k = 0; k < n; ++k) s += q(i, k) * d[static_cast<size_t>(k)] * q(j, k);
      a(i, j) = s;
    }
  // Rounding can make a(i, j) and a(j, i) differ in the last digits; averaging makes the matrix
  // exactly symmetric.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j) a(i, j) = a(j, i) = 0.5 * (a(i, j) + a(j, i));
  return a;
}

Dense RandomSpd(int n, double low, double high, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> d(static_cast<size_t>(n));
  // Maps a draw from [-1, 1) to the range: 0 gives the midpoint of low and high. low must be
  // positive for a positive definite result.
  for (double& x : d) x = low + (high - low) * 0.5 * (uniform(random) + 1);
  return SymmetricWithEigenvalues(d, seed + 1000);
}

void PencilWithEigenvalues(const std::vector<double>& lambda, unsigned seed, Dense& K, Dense& M) {
  // M = L L^T with L lower triangular (positive diagonal), K = L S L^T with S
  // symmetric of eigenvalues lambda: K x = lambda M x is S z = lambda z, z = L^T x.
  const int n = static_cast<int>(lambda.size());
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  Dense L(n);
  for (int i = 0; i < n; ++i) {
    // The diagonal stays between 1 and 2, so L is invertible and L L^T positive definite.
    L(i, i) = 1.5 + 0.5 * uniform(random);
    for (int j = 0; j < i; ++j) L(i, j) = 0.3 * uniform(random);
  }
  const Dense S = SymmetricWithEigenvalues(lambda, seed + 1);
  const auto product = [n, &L](const Dense& middle) {  // L middle L^T
    Dense a(n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        double s = 0;
        // L is zero above its diagonal, so the sums stop at i and j; the lower half is computed
        // and mirrored.
        for (int k = 0; k <= i; ++k)
          for (int l = 0; l <= j; ++l) s += L(i, k) * middle(k, l) * L(j, l);
        a(i, j) = a(j, i) = s;
      }
    return a;
  };
  Dense identity(n);
  for (int i = 0; i < n; ++i) identity(i, i) = 1;
  K = product(S);
  M = product(identity);
}

}  // namespace morvis::solvers::modal::testing
