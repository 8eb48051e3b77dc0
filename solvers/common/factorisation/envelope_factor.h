#pragma once
// Scaling, factorisation and solves of a symmetric envelope matrix
// (envelope_matrix.h), in place.
//
//   NORMA  A <- D^-1/2 A D^-1/2, b <- D^-1/2 b with D = diag(|a_ii|): every
//          diagonal entry becomes +1 or -1 (or a unit-modulus complex value).
//   ESFCD  A = L S L^T with S = diag(+-1), the signs taken from the pivots as
//          they come out: exact for indefinite matrices such as K - w^2 M
//          above a resonance, not only for the quasi-definite static matrix.
//   ESFCT  A = L L^T (real: positive pivots only; complex: the principal
//          square root, no conjugation).
//   ELSLV  L y = b,  EDSLV  S z = y,  EUSLV  L^T x = z.
//
// Row i of L is found as in the published envelope Cholesky method: the row's
// stored entries are solved against the rows above them (a forward solve on
// the leading block), then the pivot is the diagonal minus the row's weighted
// square. The inner products run over contiguous row segments with several
// partial sums, so they pipeline; leading zeros of a row are skipped.
//
// Z is the program's zero test (zero_test.h), used on the scaled system only
// (factorisation and solves), where 1 + x = 1 is a relative tolerance: a
// skipped value stays as it is in the right-hand side and a negligible
// intermediate becomes exactly zero. The scaling itself divides every entry:
// before scaling the entries carry units (a permittivity block is ~1e-8 in SI),
// and leaving the small ones unscaled would drop them from the matrix.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>

#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/factorisation/zero_test.h"

namespace morvis::solvers {

/// Outcome of a factorisation.
struct FactorStatus {
  int failed_row = 0;  ///< 0: factorised; else the row whose pivot vanished or is not finite
  double smallest_pivot_ratio = std::numeric_limits<double>::infinity();  ///< min |pivot| / |a_ii|
  int smallest_pivot_row = 0;                                             ///< the row of that pivot (0: none)
  bool ok() const { return failed_row == 0; }
};

/// A pivot counts as vanished when it is below this multiple of the terms it
/// was computed from: then it is rounding noise and the matrix is singular.
inline constexpr double kPivotNoise = 16 * DBL_EPSILON;

namespace envelope_detail {

inline double Magnitude(double x) { return std::fabs(x); }
inline double Magnitude(const std::complex<double>& x) { return std::abs(x); }
inline bool Finite(double x) { return std::isfinite(x); }
inline bool Finite(const std::complex<double>& x) { return std::isfinite(x.real()) && std::isfinite(x.imag()); }

/// sum a[k] * b[k], k < n, with four partial sums (independent chains).
template <class T>
inline T Dot(const T* a, const T* b, int n) {
  T s0{}, s1{}, s2{}, s3{};
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += a[k] * b[k];
    s1 += a[k + 1] * b[k + 1];
    s2 += a[k + 2] * b[k + 2];
    s3 += a[k + 3] * b[k + 3];
  }
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s1) + (s2 + s3);
}

/// Solves row i's stored entries in place against the factorised rows above
/// it: on return row(i)[k] = z with L(first..i-1) z = a (the leading block's
/// forward solve). Returns the position of the first non-zero entry.
template <ZeroTest Z, class T>
inline int SolveRowAgainstBlock(EnvelopeMatrix<T>& A, int i) {
  const int band = A.Band(i);
  const int first = i - band;
  T* a = A.Row(i);
  int k0 = 0;
  while (k0 < band && IsZero<Z>(a[k0])) ++k0;  // leading zeros solve to zeros
  for (int k = k0; k < band; ++k) {
    const int j = first + k;
    const int lo = std::max(first + k0, A.FirstColumn(j));
    const T* lj = A.Row(j) + (lo - A.FirstColumn(j));
    const T s = a[k] - Dot(lj, a + (lo - first), j - lo);
    a[k] = IsZero<Z>(s) ? T() : s / A.DIAG(j);
  }
  return k0;
}

}  // namespace envelope_detail

/// Symmetric diagonal scaling (see the top): entry (i, j) is divided by
/// sqrt(|a_ii|) sqrt(|a_jj|). RHS may be null (the transient solver scales its
/// right-hand sides itself). Returns 0, or the first row whose diagonal entry
/// is zero or not finite (nothing is scaled then).
template <class T>
int NORMA(EnvelopeMatrix<T>& A, Array1<T>* RHS) {
  using envelope_detail::Magnitude;
  const int n = A.size();
  Array1<double> root(n);  // sqrt(|a_ii|) of the matrix as it came
  for (int i = 1; i <= n; ++i) {
    const double d = Magnitude(A.DIAG(i));
    if (!(d > 0) || !std::isfinite(d)) return i;
    root(i) = std::sqrt(d);
  }
  for (int i = 1; i <= n; ++i) {
    const double d = Magnitude(A.DIAG(i));
    T* row = A.Row(i);
    const int first = A.FirstColumn(i);
    const double ri = root(i);
    for (int k = 0; k < A.Band(i); ++k) row[k] /= root(first + k) * ri;
    A.DIAG(i) /= d;
    if (RHS) (*RHS)(i) /= root(i);
  }
  return 0;
}

/// Signed factorisation A = L S L^T (see the top); DSIGN receives S. Returns
/// the failed row when a pivot is zero, not finite or nothing but rounding
/// noise of its terms; the matrix is then only partly factorised.
template <ZeroTest Z>
FactorStatus ESFCD(EnvelopeMatrix<double>& A, Array1<double>& DSIGN) {
  FactorStatus status;
  const int n = A.size();
  DSIGN.assign(n, 1.0);
  for (int i = 1; i <= n; ++i) {
    const int k0 = envelope_detail::SolveRowAgainstBlock<Z>(A, i);
    double* a = A.Row(i);
    const int first = A.FirstColumn(i);
    const double aii = A.DIAG(i);
    double t = aii;
    double terms = std::fabs(aii);
    for (int k = k0; k < A.Band(i); ++k) {
      const double z = a[k];             // z = S L^T entry: L(i,j) * s_j
      const double l = z * DSIGN(first + k);  // L(i, j), s_j = +-1
      a[k] = l;
      t -= z * l;                        // s_j L(i,j)^2
      terms += std::fabs(z * l);
    }
    if (!std::isfinite(t) || std::fabs(t) <= kPivotNoise * terms) {
      status.failed_row = i;
      return status;
    }
    DSIGN(i) = t > 0 ? 1.0 : -1.0;
    A.DIAG(i) = std::sqrt(std::fabs(t));
    if (aii != 0 && std::fabs(t / aii) < status.smallest_pivot_ratio) {
      status.smallest_pivot_ratio = std::fabs(t / aii);
      status.smallest_pivot_row = i;
    }
  }
  return status;
}

/// Cholesky factorisation A = L L^T without conjugation. Real matrices need
/// positive pivots; complex ones take the principal square root. Returns the
/// failed row on a pivot that is not positive (real), zero (complex), not
/// finite or rounding noise.
template <ZeroTest Z, class T>
FactorStatus ESFCT(EnvelopeMatrix<T>& A) {
  using envelope_detail::Magnitude;
  FactorStatus status;
  const int n = A.size();
  for (int i = 1; i <= n; ++i) {
    const int k0 = envelope_detail::SolveRowAgainstBlock<Z>(A, i);
    const T* a = A.Row(i);
    const T aii = A.DIAG(i);
    T t = aii;
    double terms = Magnitude(aii);
    for (int k = k0; k < A.Band(i); ++k) {
      t -= a[k] * a[k];
      terms += Magnitude(a[k] * a[k]);
    }
    bool bad = !envelope_detail::Finite(t) || Magnitude(t) <= kPivotNoise * terms;
    if constexpr (std::is_same_v<T, double>) bad = bad || t <= 0;
    if (bad) {
      status.failed_row = i;
      return status;
    }
    A.DIAG(i) = std::sqrt(t);
    if (Magnitude(aii) != 0 && Magnitude(t) / Magnitude(aii) < status.smallest_pivot_ratio) {
      status.smallest_pivot_ratio = Magnitude(t) / Magnitude(aii);
      status.smallest_pivot_row = i;
    }
  }
  return status;
}

/// Forward solve L y = b in place. Leading zeros of b are skipped, and a row
/// that starts after the last non-zero value found so far adds nothing.
template <ZeroTest Z, class T>
void ELSLV(const EnvelopeMatrix<T>& L, Array1<T>& RHS) {
  const int n = L.size();
  T* b = RHS.one_based();
  int first = 1;
  while (first <= n && IsZero<Z>(b[first])) ++first;
  int last = 0;
  for (int i = first; i <= n; ++i) {
    const int band = L.Band(i);
    const int lo = i - band;
    T s = b[i];
    b[i] = T();
    if (band > 0 && last >= lo) s -= envelope_detail::Dot(L.Row(i), b + lo, band);
    if (!IsZero<Z>(s)) {
      b[i] = s / L.DIAG(i);
      last = i;
    }
  }
}

/// Sign solve S z = y in place. Returns 1 when a non-zero entry meets a zero
/// sign (which ESFCD never produces), else 0.
template <ZeroTest Z>
int EDSLV(const Array1<double>& DSIGN, Array1<double>& RHS) {
  for (int i = RHS.size(); i >= 1; --i) {
    if (IsZero<Z>(RHS(i))) continue;
    if (IsZero<Z>(DSIGN(i))) return 1;
    RHS(i) /= DSIGN(i);
  }
  return 0;
}

/// Backward solve L^T x = z in place; zero entries are skipped.
///
/// Row i, once x_i is known, takes x_i L(i, j) off every entry j of its band.
/// The rows go from the last to the first, and each row's entries from its
/// last to its first, so that the factor is read as one stream downwards
/// through memory, which the processor fetches ahead as it does the forward
/// solve's stream upwards (read upwards within each row, a saw-tooth, the
/// solve took twice the forward solve's time). Every entry of b still takes
/// its updates in descending row order: the digits do not depend on the
/// order within a row.
///
/// `finished`(i) is called once x_i is final and has been used: nothing
/// below reads or writes b_i again.
struct NothingMore {
  void operator()(int) const {}
};

template <ZeroTest Z, class T, class Finished = NothingMore>
void EUSLV(const EnvelopeMatrix<T>& L, Array1<T>& RHS, Finished finished = {}) {
  T* b = RHS.one_based();
  for (int i = L.size(); i >= 1; --i) {
    if (!IsZero<Z>(b[i])) {
      const T s = b[i] / L.DIAG(i);
      b[i] = s;
      const int band = L.Band(i);
      const T* row = L.Row(i);
      T* target = b + (i - band);
      for (int k = band - 1; k >= 0; --k) target[k] -= s * row[k];
    }
    finished(i);
  }
}

/// y = A x for the symmetric envelope matrix A (x and y distinct).
template <class T>
void ENVMV(const EnvelopeMatrix<T>& A, const Array1<T>& x, Array1<T>& y) {
  const int n = A.size();
  y.assign(n, T());
  for (int i = 1; i <= n; ++i) {
    const int first = A.FirstColumn(i);
    const T* row = A.Row(i);
    T s = A.DIAG(i) * x(i);
    for (int k = 0; k < A.Band(i); ++k) {
      y(first + k) += row[k] * x(i);
      s += row[k] * x(first + k);
    }
    y(i) += s;
  }
}

}  // namespace morvis::solvers
