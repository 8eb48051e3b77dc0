#pragma once
// The one place where the frequency sweep hands a frequency's system to a
// factorisation: everything about engines stays behind this class. One
// object per thread; objects share nothing, so several threads each with
// their own factorise at once.
//
// Today the engine is the envelope method of the harmonic solvers
// (complex_envelope_method.h), which factorises the system in place.
#include "solvers/acoustic/complex_envelope_method.h"

namespace morvis::solvers::acoustic {

class HarmonicFactor {
 public:
  using Complex = std::complex<double>;

  /// Solves A x = RHS: A (solver order, after the boundary conditions) is
  /// consumed, RHS becomes x. On a breakdown the report names the equation
  /// and RHS is not usable.
  FactorReport Solve(EnvelopeMatrix<Complex>& A, Array1<Complex>& RHS);

 private:
  ComplexEnvelopeCholesky envelope_;
};

}  // namespace morvis::solvers::acoustic
