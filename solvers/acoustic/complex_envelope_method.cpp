/*
 * Scales a complex symmetric matrix, factorises it in place and solves with the factor. Factorise
 * leaves the scale in root_ and Solve divides by it, so Solve needs the factor from the latest
 * Factorise of the same object. A report other than success means there is no factor to solve
 * with.
 */
#include "solvers/acoustic/complex_envelope_method.h"

#include <cmath>
#include <cstdio>

#include "solvers/common/envelope_factor.h"

namespace morvis::solvers::acoustic {

FactorOutcome ComplexEnvelopeCholesky::Factorise(EnvelopeMatrix<Complex>& A) {
  FactorOutcome report;
  root_.assign(A.size(), 0.0);
  // Taken before NORMA, which overwrites the diagonal these roots come from.
  for (int i = 1; i <= A.size(); ++i) root_(i) = std::sqrt(std::abs(A.DIAG(i)));
  if (const int row = NORMA(A, static_cast<Array1<Complex>*>(nullptr)); row != 0) {
    report.equation = row;
    const bool finite = std::isfinite(root_(row));
    report.status = finite ? FactorOutcome::Status::kSingular : FactorOutcome::Status::kNotFinite;
    report.detail = finite ? "its diagonal entry is zero" : "its diagonal entry is not finite";
    return report;
  }
  const FactorStatus status = ESFCT<ZeroTest::kExact>(A);
  if (!status.ok()) {
    report.equation = status.failed_row;
    report.status = FactorOutcome::Status::kSingular;
    report.detail = "its pivot vanishes";
    return report;
  }
  // On the scaled system |a_ii| = 1, so |pivot| / |a_ii| = |L_ii|^2.
  int smallest = 1;
  // std::norm is the squared modulus: |L_ii| = 1e-7 gives 1e-14, which is below kSingularPivot.
  for (int i = 1; i <= A.size(); ++i)
    if (std::norm(A.DIAG(i)) < std::norm(A.DIAG(smallest))) smallest = i;
  report.smallest_pivot_ratio = A.size() > 0 ? std::norm(A.DIAG(smallest)) : 1.0;
  if (report.smallest_pivot_ratio < kSingularPivot) {
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.1e", report.smallest_pivot_ratio);
    report.equation = smallest;
    report.status = FactorOutcome::Status::kSingular;
    report.detail = std::string("its pivot vanishes within rounding (") + ratio + " of its diagonal)";
  }
  return report;
}

bool ComplexEnvelopeCholesky::Solve(const EnvelopeMatrix<Complex>& factor, Array1<Complex>& x) const {
  // The factor belongs to the scaled matrix, so the right-hand side is scaled before the two
  // sweeps and the solution after them.
  for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
  ELSLV<ZeroTest::kExact>(factor, x);
  EUSLV<ZeroTest::kExact>(factor, x);
  for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
  return true;
}

}  // namespace morvis::solvers::acoustic
