/*
 * Decides whether a linear system can be solved and words the outcome for the user.
 * FactoriseOrStop checks the diagonal, factorises, counts a pivot lost in rounding as a breakdown,
 * and then either throws with the composed message or goes on to the condition estimate and the
 * warning. These steps pass one FactorOutcome along, each reading what the earlier ones wrote into
 * it, so their order matters.
 */
#include "solvers/common/conditions/singular_system.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <iostream>

#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/condition_estimate.h"

namespace morvis::solvers {
namespace {

// FactoriseOrStop writes this text as the detail and SingularSystemMessage compares against it to
// choose its wording, so both must use the constant.
constexpr const char* kZeroDiagonal = "zero diagonal";

std::string Where(const DofLayout* dofs, int equation) {
  if (dofs) return dofs->DescribePosition(equation);
  return equation > 0 ? "equation " + std::to_string(equation) : "an equation";
}

// What leaves an unknown of this kind free when the system breaks down there.
std::string Cause(int kind) {
  // Kind 0, passed when the equation or the layout is not known, reaches the default and names
  // both common causes.
  switch (kind) {
    case kDofU:
    case kDofV:
      return kNotHeldCause;
    case kDofPhi:
      return std::string(kNoPotentialCause) + " (each such body needs an electrode held at a potential)";
    case kDofPsi:
      return std::string(kNoPsiCause) + " (a medium needs a free surface)";
    default:
      return std::string(kNotHeldCause) + ", or the electric potential is prescribed nowhere";
  }
}

}  // namespace

std::string SingularAt(const DofLayout* dofs, int equation) {
  return "The system is singular at " + Where(dofs, equation) + ": ";
}

void CountRoundingPivotAsBreakdown(FactorOutcome& outcome) {
  // The negated comparison also returns for a ratio that is NaN, leaving the outcome as it was. A
  // ratio exactly at the bound is not a breakdown.
  if (!outcome.ok() || !(outcome.smallest_pivot_ratio < kSingularPivot)) return;
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1e", outcome.smallest_pivot_ratio);
  outcome.status = FactorOutcome::Status::kSingular;
  outcome.equation = outcome.smallest_pivot_equation;
  outcome.detail = std::string("a pivot vanishes within rounding (") + ratio + " of its diagonal)";
}

std::string SingularSystemMessage(const DofLayout* dofs, const FactorOutcome& outcome, bool at_frequency) {
  const int p = outcome.equation;
  // With a layout the equation must also lie within its range, because it is used below to look up
  // the unknown's kind.
  const bool located = dofs ? p >= 1 && p <= dofs->NEQNS : p >= 1;
  if (outcome.status == FactorOutcome::Status::kNotFinite)
    return "The system cannot be solved at " + Where(dofs, p) + ": a value there is not finite (" + outcome.detail +
           ")";
  std::string text = located ? SingularAt(dofs, p)
                             : std::string("The system is singular (the engine cannot say at which equation): ");
  if (located && outcome.detail == kZeroDiagonal)
    text += "its diagonal entry is zero, nothing in the model holds this unknown";
  else
    text += Cause(located && dofs ? dofs->DOFKND(dofs->DOFPRM(p)) : 0);
  // Added after either cause, since a resonance can make a properly held model singular too. The
  // message for a value that is not finite returns earlier and omits it.
  if (at_frequency) text += "; or the frequency is a natural frequency of the model without damping";
  return text;
}

FactorOutcome FactoriseOrStop(SymmetricFactorisation<double>& factor, const SparseSymmetricMatrix<double>& S,
                              const DofLayout* dofs, bool at_frequency) {
  for (int i = 1; i <= S.size(); ++i) {
    const double d = S.DIAG(i);
    // NaN fails the first test and infinity the second, so both stop here along with zero. The
    // first bad equation is the one reported.
    if (std::fabs(d) > 0 && std::isfinite(d)) continue;
    FactorOutcome zero;
    zero.status = std::isfinite(d) ? FactorOutcome::Status::kSingular : FactorOutcome::Status::kNotFinite;
    zero.equation = i;
    zero.detail = std::isfinite(d) ? kZeroDiagonal : "its diagonal entry";
    throw SolverNumericError(SingularSystemMessage(dofs, zero, at_frequency));
  }
  FactorOutcome outcome = factor.Factorise(S);
  // Must come before the test of ok(): a factorisation that got through with a ratio of 1e-13
  // would otherwise end in a mere warning.
  CountRoundingPivotAsBreakdown(outcome);
  if (!outcome.ok()) throw SolverNumericError(SingularSystemMessage(dofs, outcome, at_frequency));
  // Runs before the warning, which prints the estimate stored here.
  EstimateConditionIfNearlySingular(outcome, S, factor);
  WarnIfNearlySingular(outcome, "", dofs);
  return outcome;
}

bool NearlySingular(const FactorOutcome& outcome) {
  const double r = outcome.smallest_pivot_ratio;
  // A bound (MUMPS) is the threshold itself: a pivot at or below it.
  return outcome.smallest_pivot_bounded ? r <= kNearlySingular : r < kNearlySingular;
}

template <class T>
void EstimateConditionIfNearlySingular(FactorOutcome& outcome, const SparseSymmetricMatrix<T>& A,
                                       SymmetricFactorisation<T>& factor) {
  // A failed outcome is skipped because the estimate works with the factors, which must still be
  // those of A.
  if (outcome.ok() && NearlySingular(outcome)) outcome.condition_estimate = EstimateScaledCondition(A, factor);
}
template void EstimateConditionIfNearlySingular(FactorOutcome&, const SparseSymmetricMatrix<double>&,
                                                SymmetricFactorisation<double>&);
template void EstimateConditionIfNearlySingular(FactorOutcome&, const SparseSymmetricMatrix<std::complex<double>>&,
                                                SymmetricFactorisation<std::complex<double>>&);

void WarnIfNearlySingular(const FactorOutcome& outcome, const std::string& where, const DofLayout* dofs) {
  // The test is made here, so callers may pass any outcome without checking it first.
  if (!NearlySingular(outcome)) return;
  const double r = outcome.smallest_pivot_ratio;
  char text[160];
  if (outcome.smallest_pivot_bounded)
    std::snprintf(text, sizeof text, "a pivot below %.0e of the matrix's norm", r);
  else
    std::snprintf(text, sizeof text, "smallest pivot %.2g of its diagonal", r);
  // The pivot text is copied into the line here, which frees the buffer for the ending written
  // below.
  std::string line = std::string("Warning: ") + where + "the system is nearly singular (" + text;
  if (outcome.smallest_pivot_equation > 0) line += ", at " + Where(dofs, outcome.smallest_pivot_equation);
  // An estimate that is not positive counts as absent, and the pivot alone then bounds the digits.
  if (outcome.condition_estimate > 0) {
    std::snprintf(text, sizeof text, "; condition about %.0e): the solution keeps about %d of its 16 digits.",
                  outcome.condition_estimate, DigitsKept(outcome.condition_estimate));
  } else {
    // The pivot alone (the modal electric block, definite): 1 / r is a lower
    // bound of the condition.
    const int at_most = std::max(0, static_cast<int>(std::floor(16 + std::log10(r))));
    // For r = 3.2e-10, 16 + log10(r) is about 6.5, so 6 digits are printed; for r = 1e-17 the sum
    // is negative and 0 is printed.
    std::snprintf(text, sizeof text, "): the solution keeps at most %d of its 16 digits.", at_most);
  }
  std::cout << line << text << std::endl;
}

}  // namespace morvis::solvers
