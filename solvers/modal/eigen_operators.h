#pragma once
// What the Lanczos driver needs of the model: the pencil K - lambda M on the
// N unknowns of the eigenproblem, given as operations, never as matrices.
//
// For modalaxi the N unknowns are the free mechanical equations; the electric
// potential is condensed out. The shifted solve then runs through the factored
// full system (mechanical and electric equations together), and the mass
// product uses the mechanical mass block. The driver knows none of that: any
// symmetric pencil with M positive definite on the N unknowns will do.
#include <string>

namespace morvis::solvers::modal {

/// Outcome of factorising K - sigma M.
struct ShiftFactorStatus {
  bool ok = true;
  std::string message;  ///< why the factorisation failed (a vanished pivot, ...)
  /// The number of eigenvalues of the pencil below sigma, from the inertia of
  /// K - sigma M (Sylvester's law); -1 when the operators cannot tell.
  int eigenvalues_below = -1;
};

class ShiftInvertOperators {
 public:
  virtual ~ShiftInvertOperators() = default;

  /// N, the number of unknowns of the eigenproblem.
  virtual int size() const = 0;

  /// A positive value of the order of the pencil's larger eigenvalues, such as
  /// the largest ratio of a stiffness to a mass diagonal entry. It sets how far
  /// apart two eigenvalues must be to count as different, and how far a shift
  /// that sits on an eigenvalue is moved off it.
  virtual double EigenvalueScale() const = 0;

  /// Forms K - sigma M and factorises it; the solves below use this factor.
  /// Fails when a pivot vanishes, i.e. sigma sits on an eigenvalue of the full
  /// system (or the system is singular).
  virtual ShiftFactorStatus ShiftAndFactor(double sigma) = 0;

  /// `MASSMV`: y = M x (x and y hold N values each and do not overlap).
  virtual void MASSMV(const double* x, double* y) = 0;

  /// `SHSOLV`: x <- (K - sigma M)^-1 x with the current factor. False when the
  /// solve met a zero pivot (x is then not usable).
  virtual bool SHSOLV(double* x) = 0;
};

}  // namespace morvis::solvers::modal
