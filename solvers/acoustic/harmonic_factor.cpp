/*
 * Solves one complex system per call while keeping the factorisation object between calls. Each
 * Solve passes through Analyse, which compares the matrix with a stored copy of its lower pattern
 * before the numeric work.
 */
#include "solvers/acoustic/harmonic_factor.h"

#include <string>

#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/factorisation/envelope_methods.h"

namespace morvis::solvers::acoustic {

bool HarmonicFactor::SamePattern(const SparseSymmetricMatrix<Complex>& A) const {
  size_t at = 0;
  for (int i = 1; i <= A.size(); ++i) {
    const int* c = A.RowColumns(i);
    int lower = 0;
    while (lower < A.RowLength(i) && c[lower] < i) ++lower;
    // This bound covers the count and all its columns, so the loop below can index freely. A row
    // with columns 2 and 5 before its diagonal is stored as 2, 2, 5.
    if (at + static_cast<size_t>(lower) + 1 > pattern_.size() || pattern_[at++] != lower) return false;
    for (int k = 0; k < lower; ++k)
      if (pattern_[at++] != c[k]) return false;
  }
  return at == pattern_.size();
}

void HarmonicFactor::KeepPattern(const SparseSymmetricMatrix<Complex>& A) {
  pattern_.clear();
  for (int i = 1; i <= A.size(); ++i) {
    const size_t count_at = pattern_.size();
    pattern_.push_back(0);
    const int* c = A.RowColumns(i);
    for (int k = 0; k < A.RowLength(i) && c[k] < i; ++k) pattern_.push_back(c[k]);
    // Fills the slot reserved above: count_at 4 and size 7 give 2 columns.
    pattern_[count_at] = static_cast<int>(pattern_.size() - count_at - 1);
  }
}

void HarmonicFactor::Analyse(const SparseSymmetricMatrix<Complex>& A) {
  if (!factor_ || factor_->size() != A.size()) {
    factor_ =
        MakeFactorisation<Complex>(A.size(), settings_, std::make_unique<ScaledComplexCholesky<ZeroTest::kExact>>());
    // A new factorisation has no analysis yet; emptying the pattern forces one below.
    pattern_.clear();
  }
  if (pattern_.empty() || !SamePattern(A)) {
    factor_->Analyse(A);
    KeepPattern(A);
  }
}

FactorOutcome HarmonicFactor::Solve(const SparseSymmetricMatrix<Complex>& A, Array1<Complex>& RHS) {
  Analyse(A);
  FactorOutcome outcome = factor_->Factorise(A);
  // Must precede the solve: a pivot counted as breakdown makes the outcome not ok, and RHS is then
  // left unsolved.
  CountRoundingPivotAsBreakdown(outcome);
  EstimateConditionIfNearlySingular(outcome, A, *factor_);
  if (outcome.ok() && !factor_->Solve(RHS)) {
    outcome.status = FactorOutcome::Status::kSingular;
    outcome.detail = "a solve met a zero pivot";
  }
  return outcome;
}

}  // namespace morvis::solvers::acoustic
