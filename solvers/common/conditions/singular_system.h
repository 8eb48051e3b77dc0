#pragma once
// What every solver (static, natural-frequency, harmonic, transient) says
// when its system cannot be solved, in one wording: the equation where the
// factorisation broke down, its node and unknown, and what in a model leaves
// that unknown free. A model without a prescribed potential thus reads the
// same through each of them.
//
//   SingularSystemMessage  the text of a breakdown the factorisation reported
//   FactoriseOrStop        the check of the diagonal (the scaling needs every
//                          entry) and the factorisation, stopping the run
//                          with that text
//   WarnIfNearlySingular   the warning of a factorisation that worked with
//                          a pivot below kNearlySingular of its diagonal
//
// The rule, one for every solver. A pivot is its equation's diagonal less
// what the elimination took off it; the ratio r = |pivot| / |a_ii| says how
// many of the diagonal's digits cancelled on the way (about -log10 r of
// double precision's sixteen), and the solution keeps about as many digits
// as are left, at most 16 + log10 r. Below kNearlySingular (1e-8) the
// solution keeps fewer than eight digits, half of them: the run goes on and
// warns, and says how many it keeps from an estimate of the system's
// condition (condition_estimate.h): the pivot alone bounds the loss from
// below, and a stiff block on a soft layer loses more than its pivot says.
// Below kSingularPivot (1e-12) fewer than four are left, and a system singular but
// for rounding (a natural frequency of an undamped model) gets through the
// elimination with a pivot of some 1e-13 of its diagonal instead of failing
// the factorisation's own test of rounding noise: it counts as a breakdown
// at its equation. The envelope engine knows every pivot; MUMPS tells only
// whether one fell below a threshold of the scaled matrix's norm, which it
// is asked for both bounds (mumps_engine.h). What the structure alone makes
// singular is found before any factorisation (structural_check.h).
#include <string>

#include "solvers/common/factorisation/pivot_bounds.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers {

/// What leaves a system singular, in the words of every message; a message
/// adds its details in brackets after them.
inline constexpr const char* kNotHeldCause = "the body is not held against rigid motion";
inline constexpr const char* kNoPotentialCause =
    "the electric potential is prescribed nowhere in a region that carries it";
inline constexpr const char* kNoPsiCause = "the acoustic potential psi of a medium is held nowhere";

/// "The system is singular at equation 7 (node 3, v): " (`dofs` null: at
/// "equation 7").
std::string SingularAt(const DofLayout* dofs, int equation);

/// Turns a factorisation that worked but met a pivot below kSingularPivot of
/// its diagonal into a breakdown at that pivot's equation.
void CountRoundingPivotAsBreakdown(FactorOutcome& outcome);

/// "The system is singular at equation 1119 (node 145, fi): the potential of
/// a piezoelectric region is prescribed nowhere (...)". The cause follows
/// from the unknown at the breakdown: a displacement, a potential, psi; a
/// zero diagonal entry; a value that is not finite (the engine's detail
/// given). `dofs` names node and unknown (null: the equation's number
/// alone); `outcome.equation` 0 is an engine that cannot say where, and the
/// causes are then listed. `at_frequency`: the system is K - w^2 M (+ i w C)
/// at w > 0, singular also at a natural frequency of the model without
/// damping.
std::string SingularSystemMessage(const DofLayout* dofs, const FactorOutcome& outcome, bool at_frequency = false);

/// Factorises S (solver order, conditions applied) with `factor`; a diagonal
/// entry that is zero or not finite, or a breakdown of the factorisation,
/// raises SolverNumericError with SingularSystemMessage. A factorisation
/// that worked is warned of when nearly singular (WarnIfNearlySingular) and
/// its outcome returned (its pivot ratio, its inertia).
FactorOutcome FactoriseOrStop(SymmetricFactorisation<double>& factor, const SparseSymmetricMatrix<double>& S,
                              const DofLayout* dofs, bool at_frequency = false);

/// True when the smallest pivot of `outcome` is below kNearlySingular of its
/// diagonal (MUMPS: at or below that bound of the scaled matrix's norm).
bool NearlySingular(const FactorOutcome& outcome);

/// For a nearly singular system, puts the estimate of its condition number
/// (EstimateScaledCondition) into `outcome`; `factor` holds A's factors.
template <class T>
void EstimateConditionIfNearlySingular(FactorOutcome& outcome, const SparseSymmetricMatrix<T>& A,
                                       SymmetricFactorisation<T>& factor);

/// On standard output, when `outcome` is NearlySingular: "Warning: <where>the
/// system is nearly singular (smallest pivot 3.2e-10 of its diagonal, at
/// equation 7 (node 3, v); condition about 4e+10): the solution keeps about 5
/// of its 16 digits." (MUMPS: "a pivot below 1e-08 of the matrix's norm").
/// Without a condition estimate the pivot bounds the digits: "keeps at most
/// 6 of its 16 digits". `where` places the system ("at 1.50000000E+04 Hz ");
/// `dofs` names the equation (null: its number).
void WarnIfNearlySingular(const FactorOutcome& outcome, const std::string& where = "", const DofLayout* dofs = nullptr);

}  // namespace morvis::solvers
