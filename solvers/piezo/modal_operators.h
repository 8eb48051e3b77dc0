#pragma once
// The pencil of a natural-frequency run as the eigen stage sees it
// (eigen_operators.h): N = NMECH unknowns, the free mechanical equations,
// with the potentials condensed out implicitly.
//
//   ShiftAndFactor  forms K - sigma M of the whole constrained system and
//                   factorises it through the factorisation interface
//                   (symmetric_factorisation.h): by ENVLDL (envelope_ldl.h)
//                   on the envelope engine, by MUMPS on large systems; the
//                   shifted system is handed over in sparse form, over the
//                   entries where K or M is not zero, analysed once;
//   SHSOLV          x <- the mechanical part of (K - sigma M)^-1 [x; 0]: the
//                   vector is scattered to its solver positions, solved
//                   forward, by the pivots and backward, and gathered again;
//                   solving with the full system is solving with the
//                   condensed one, K* = Kuu + C A^-1 C^T;
//   MASSMV          y = Muu x with the mechanical mass block, in sparse form
//                   (its envelope's entries that are not zero, a small part
//                   of them: 99 000 of 1.8 million on a 29 000-equation disc).
//
// The envelope factorisation does not pivot, and an indefinite K - sigma M
// can meet a small intermediate pivot that spoils it without vanishing (the
// error then grows far beyond rounding). Each factorisation is therefore probed:
// a known vector's product is solved and the backward error measured; above
// 1e-14 every shifted solve is refined (residual with the shifted system, a
// correction solve) until its own backward error is below that, at most five
// times, which restores full accuracy. Residuals use the sparse shifted
// system the factorisation was given.
//
// Every equation outside the mechanical block (potentials, held equations)
// carries no mass, so the negative pivots of K - sigma M are those of the
// massless part plus the eigenvalues below sigma (Sylvester's law of
// inertia). The massless part has one negative pivot per potential equation
// (-Kff is negative definite, a prescribed or tied potential keeps its
// negative diagonal) and none from the held displacements (their diagonals
// are positive), so each factorisation also tells how many eigenvalues lie
// below its shift.
#include <memory>

#include "solvers/common/factorisation/engine_choice.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/modal/eigen_operators.h"
#include "solvers/piezo/block_files.h"

namespace morvis::solvers::piezo {

class EnvelopePencil : public modal::ShiftInvertOperators {
 public:
  /// Takes the system the eigen stage reads (block_files.h); the engine is
  /// the one `settings` force, or the one the automatic choice takes for the
  /// shifted system's size and envelope and the work the stage expects
  /// (EngineByExpectedWork).
  explicit EnvelopePencil(EigenSystem system, const FactorSettings& settings = FactorSettings(),
                          const ExpectedWork& work = ExpectedWork());

  int size() const override { return system_.NMECH; }
  /// The largest K_ii / M_ii over the mechanical equations.
  double EigenvalueScale() const override;
  modal::ShiftFactorStatus ShiftAndFactor(double sigma) override;
  void MASSMV(const double* x, double* y) override;
  bool SHSOLV(double* x) override;

  /// Negative pivots of the last successful factorisation.
  int negative_pivots() const { return negative_pivots_; }
  /// Whether the last factorisation needed refined solves (see the top).
  bool refines() const { return refine_; }
  const EigenSystem& system() const { return system_; }
  /// The engine's figures (factorisations, solves, times).
  const FactorStatistics& statistics() const { return factor_->statistics(); }
  /// The engine and why it was taken.
  const EngineChoice& engine_choice() const { return choice_; }

 private:
  /// x <- (K - sigma M)^-1 x with the factor; false on a zero pivot.
  bool Solve(Array1<double>& x);
  /// residual_ = b - (K - sigma M) y; returns its largest magnitude.
  double Residual(const Array1<double>& b, const Array1<double>& y);
  /// Normwise backward error of y as a solution of (K - sigma M) y = b,
  /// residual_ holding b - (K - sigma M) y of largest magnitude `r`.
  double BackwardError(double r, const Array1<double>& b, const Array1<double>& y) const;
  /// Backward error of a solve of a known vector's product.
  double ProbeBackwardError();

  EigenSystem system_;
  SparseSymmetricMatrix<double> shifted_;  ///< K - sigma M where K or M is not zero
  SparseSymmetricMatrix<double> K_, M_;    ///< K and M on shifted_'s pattern, stored alike
  SparseSymmetricMatrix<double> mass_;     ///< Muu where it is not zero
  EngineChoice choice_;
  std::unique_ptr<SymmetricFactorisation<double>> factor_;
  double sigma_ = 0;
  double norm_ = 0;  ///< largest absolute row sum of K - sigma M
  Array1<double> work_, rhs_, residual_;  ///< NEQNS each
  bool factored_ = false;
  bool refine_ = false;
  int negative_pivots_ = 0;
};

}  // namespace morvis::solvers::piezo
