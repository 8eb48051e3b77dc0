#include "solvers/acoustic/harmonic_factor.h"

namespace morvis::solvers::acoustic {

FactorReport HarmonicFactor::Solve(EnvelopeMatrix<Complex>& A, Array1<Complex>& RHS) {
  const FactorReport report = envelope_.Factorise(A);
  if (report.ok()) envelope_.Solve(A, RHS);
  return report;
}

}  // namespace morvis::solvers::acoustic
