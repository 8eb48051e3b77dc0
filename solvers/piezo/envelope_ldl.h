#pragma once
// ENVLDL: the symmetric envelope matrix A = L D L^T in place, without
// pivoting; L has a unit diagonal (DIAG becomes 1), the pivots go to D.
// The shifted system K - sigma M of a natural-frequency run is indefinite
// (negative pivots for the potentials and for every eigenvalue below the
// shift), so neither the Cholesky nor the sign-scaled factorisation fits it.
//
// Row i as in the envelope Cholesky method: the row's stored entries are
// solved against the unit lower triangle of the rows above (forward solve on
// the leading block), giving w; then L(i, k) = w(k) / D(k) and the pivot is
// D(i) = a_ii - sum_k D(k) L(i, k)^2.
//
// A pivot that is zero, not finite, or no more than rounding noise of the
// terms it was computed from (16 eps of their sum) stops the factorisation:
// the shift then sits on an eigenvalue of the full system, or the system is
// singular. The count of negative pivots is the number of negative
// eigenvalues of A (Sylvester's law of inertia).
//
// The solves use modalaxi's zero test: a value is zero only when it is 0.0.
#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers::piezo {

struct LdlStatus {
  int failed_row = 0;       ///< 0: factorised; else the row whose pivot vanished
  int negative_pivots = 0;  ///< among the rows factorised
  bool ok() const { return failed_row == 0; }
};

/// Factorises A in place (see the top); D receives the pivots.
LdlStatus ENVLDL(EnvelopeMatrix<double>& A, Array1<double>& D);

/// EDSLV with the pivots of ENVLDL: y <- D^-1 y. False when a non-zero entry
/// meets a zero pivot (the remaining entries are then left undivided).
bool DiagonalSolve(const Array1<double>& D, Array1<double>& y);

/// modalaxi's envelope method for the factorisation interface: ENVLDL, and
/// a solve by the unit forward solve, DiagonalSolve and the unit backward
/// solve. Its negative pivots are the inertia of the shifted system.
class UnitLdlEnvelope : public EnvelopeMethod<double> {
 public:
  std::string name() const override { return "envelope L D L^T"; }
  FactorOutcome Factorise(EnvelopeMatrix<double>& A) override;
  bool Solve(const EnvelopeMatrix<double>& factor, Array1<double>& x) const override;

 private:
  Array1<double> D_;  ///< pivots
};

}  // namespace morvis::solvers::piezo
