/*
 * Factorises an indefinite symmetric envelope matrix row by row and solves with the result. The
 * pivots stay in the method object and not in the factor, so Solve needs the D_ left by the
 * Factorise call for that same matrix.
 */
#include "solvers/piezo/envelope_ldl.h"

#include <cmath>
#include <string>

#include "solvers/common/factorisation/envelope_factor.h"

namespace morvis::solvers::piezo {

LdlStatus ENVLDL(EnvelopeMatrix<double>& A, Array1<double>& D) {
  LdlStatus status;
  const int n = A.size();
  D.assign(n, 0.0);
  for (int i = 1; i <= n; ++i) {
    // w: the row solved against the unit triangle above (DIAG of those rows is 1).
    const int k0 = envelope_detail::SolveRowAgainstBlock<ZeroTest::kExact>(A, i);
    double* a = A.Row(i);
    const int first = A.FirstColumn(i);
    const double aii = A.DIAG(i);
    double t = aii;
    double terms = std::fabs(aii);
    for (int k = k0; k < A.Band(i); ++k) {
      const double w = a[k];
      // For the rows (4) and (2, 3), row 2 has w = 2 and l = 2 / 4 = 0.5; the pivot is 3 - 2 * 0.5
      // = 2, and terms is 4.
      const double l = w / D(first + k);  // L(i, j)
      a[k] = l;
      t -= w * l;  // D(j) L(i, j)^2
      terms += std::fabs(w * l);
    }
    // A NaN makes the <= test false, so without the finite check it would pass as a pivot.
    if (!std::isfinite(t) || std::fabs(t) <= kPivotNoise * terms) {
      status.failed_row = i;
      return status;
    }
    D(i) = t;
    // Later rows are solved against this one as part of a unit triangle.
    A.DIAG(i) = 1.0;
    if (t < 0) ++status.negative_pivots;
  }
  return status;
}

bool DiagonalSolve(const Array1<double>& D, Array1<double>& y) {
  for (int i = y.size(); i >= 1; --i) {
    if (y(i) == 0.0) continue;
    if (D(i) == 0.0) return false;
    y(i) /= D(i);
  }
  return true;
}

FactorOutcome UnitLdlEnvelope::Factorise(EnvelopeMatrix<double>& A) {
  const LdlStatus status = ENVLDL(A, D_);
  FactorOutcome outcome;
  if (!status.ok()) {
    outcome.status = FactorOutcome::Status::kSingular;
    outcome.equation = status.failed_row;
    outcome.detail = "pivot " + std::to_string(status.failed_row) + " vanishes";
    return outcome;
  }
  outcome.negative_pivots = status.negative_pivots;
  return outcome;
}

bool UnitLdlEnvelope::Solve(const EnvelopeMatrix<double>& factor, Array1<double>& x) const {
  ELSLV<ZeroTest::kExact>(factor, x);  // unit diagonal
  if (!DiagonalSolve(D_, x)) return false;
  EUSLV<ZeroTest::kExact>(factor, x);
  return true;
}

}  // namespace morvis::solvers::piezo
