#pragma once
// The one place where the frequency sweep hands a frequency's system to a
// factorisation (symmetric_factorisation.h): the engine is the one its
// settings name (the sweep's plan, sweep_plan.h), the envelope engine
// running the complex envelope method of the family (ScaledComplexCholesky of
// envelope_methods.h, exact zero test: a right-hand-side entry is skipped
// only when both its parts are 0).
//
// A system that is singular but for rounding (exactly at a natural frequency
// of an undamped model) usually gets through the elimination with a pivot of
// some 1e-14 of its diagonal: it is reported as a breakdown too, as every
// solver does (CountRoundingPivotAsBreakdown, singular_system.h).
// One object per thread; objects share nothing of their own, so several
// threads each with their own factorise at once (MUMPS calls themselves are
// taken one at a time by the interface).
//
// The pattern is analysed once and again only when it changes: the boundary
// conditions of a frequency may add entries (local axes), which they do the
// same way at every frequency unless a value happens to vanish.
#include <complex>
#include <memory>
#include <vector>

#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers::acoustic {

class HarmonicFactor {
 public:
  using Complex = std::complex<double>;

  explicit HarmonicFactor(const FactorSettings& settings = FactorSettings()) : settings_(settings) {}

  /// Solves A x = RHS (A in solver order, after the boundary conditions);
  /// RHS becomes x. On a breakdown the outcome names the equation (0 when
  /// the engine cannot tell) and RHS is not usable.
  FactorOutcome Solve(const SparseSymmetricMatrix<Complex>& A, Array1<Complex>& RHS);

  /// Analyses A's pattern now rather than at the first Solve (a sweep whose
  /// workers are processes analyses once, before they part).
  void Analyse(const SparseSymmetricMatrix<Complex>& A);

  /// The figures of the factorisations so far; null before the first.
  const FactorStatistics* statistics() const { return factor_ ? &factor_->statistics() : nullptr; }

 private:
  bool SamePattern(const SparseSymmetricMatrix<Complex>& A) const;
  void KeepPattern(const SparseSymmetricMatrix<Complex>& A);

  FactorSettings settings_;
  std::unique_ptr<SymmetricFactorisation<Complex>> factor_;
  std::vector<int> pattern_;  ///< per row: its count of lower entries, then their columns
};

}  // namespace morvis::solvers::acoustic
