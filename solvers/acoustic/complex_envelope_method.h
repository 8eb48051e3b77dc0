#pragma once
// The envelope method of the harmonic solvers: a complex symmetric system
// A x = b (A = A^T, never conjugated) in envelope form, scaled, factorised as
// A = L L^T and solved, in place.
//
//   CMPLNORMA   entry (i, j) divided by sqrt|a_ii| sqrt|a_jj| (the moduli of
//               the diagonal as it came): every diagonal entry gets modulus 1
//               and keeps its argument;
//   CMPLESFCT   envelope Cholesky factorisation without conjugation, each
//               pivot the principal complex square root;
//   CMPLELSLV   L y = b;   CMPLEUSLV   L^T z = y;   x = z / sqrt|a_ii|.
//
// These are the family's routines (envelope_factor.h) on complex values with
// the exact zero test: a right-hand-side entry is skipped only when both its
// parts are 0. The factorisation stops at the first pivot that is zero, not
// finite, or nothing but rounding noise of the terms it came from, and reports
// that equation; nothing is solved then. A system that is singular but for
// rounding (exactly at a natural frequency of an undamped model) usually gets
// through the elimination with a pivot of some 1e-14 of its diagonal: a pivot
// below kSingularPivot of it is reported the same way, since fewer than four
// digits of the solution would be left.
#include <complex>
#include <string>

#include "solvers/common/envelope_matrix.h"
#include "solvers/common/symmetric_factorization.h"

namespace morvis::solvers::acoustic {

/// Smallest |pivot| / |a_ii| of a system taken as solvable.
inline constexpr double kSingularPivot = 1e-12;

/// The envelope method of the harmonic solvers, run by the envelope engine of
/// the factorisation interface (symmetric_factorization.h).
class ComplexEnvelopeCholesky : public EnvelopeMethod<std::complex<double>> {
 public:
  using Complex = std::complex<double>;

  std::string name() const override { return "complex L L^T"; }

  /// Scales and factorises A in place; keeps the scale for the solves. A
  /// breakdown names the equation; its detail says what broke down.
  FactorOutcome Factorise(EnvelopeMatrix<Complex>& A) override;

  /// x <- A^-1 x with the factor Factorise left in `factor`.
  bool Solve(const EnvelopeMatrix<Complex>& factor, Array1<Complex>& x) const override;

 private:
  Array1<double> root_;  ///< sqrt|a_ii| before scaling
};

}  // namespace morvis::solvers::acoustic
