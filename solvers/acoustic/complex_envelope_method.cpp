#include "solvers/acoustic/complex_envelope_method.h"

#include <cmath>

#include "solvers/common/envelope_factor.h"

namespace morvis::solvers::acoustic {

FactorReport ComplexEnvelopeCholesky::Factorise(EnvelopeMatrix<Complex>& A) {
  FactorReport report;
  root_.assign(A.size(), 0.0);
  for (int i = 1; i <= A.size(); ++i) root_(i) = std::sqrt(std::abs(A.DIAG(i)));
  if (const int row = NORMA(A, static_cast<Array1<Complex>*>(nullptr)); row != 0) {
    report.failed_equation = row;
    report.reason = std::isfinite(root_(row)) ? "its diagonal entry is zero" : "its diagonal entry is not finite";
    return report;
  }
  const FactorStatus status = ESFCT<ZeroTest::kExact>(A);
  if (!status.ok()) {
    report.failed_equation = status.failed_row;
    report.reason = "its pivot vanishes";
    return report;
  }
  report.smallest_pivot_ratio = status.smallest_pivot_ratio;
  return report;
}

void ComplexEnvelopeCholesky::Solve(const EnvelopeMatrix<Complex>& factor, Array1<Complex>& x) const {
  for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
  ELSLV<ZeroTest::kExact>(factor, x);
  EUSLV<ZeroTest::kExact>(factor, x);
  for (int i = 1; i <= x.size(); ++i) x(i) /= root_(i);
}

}  // namespace morvis::solvers::acoustic
