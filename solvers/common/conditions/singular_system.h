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
// A system singular but for rounding (a potential prescribed nowhere, a
// natural frequency of an undamped model) usually gets through the
// elimination with a pivot of some 1e-13 of its diagonal instead of failing
// the factorisation's own test of rounding noise. Where the engine knows its
// pivots (the envelope), one below kSingularPivot of its diagonal counts as a
// breakdown at its equation in every solver: fewer than four digits of the
// solution would be left.
#include <string>

#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers {

/// Smallest |pivot| / |a_ii| of a system taken as solvable.
inline constexpr double kSingularPivot = 1e-12;

/// Below this smallest |pivot| / |a_ii| a solution has lost most of its
/// digits: the run goes on but says so.
inline constexpr double kNearlySingular = 1e-11;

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
/// raises SolverNumericError with SingularSystemMessage. Returns the outcome
/// of a factorisation that worked (its pivot ratio, its inertia).
FactorOutcome FactoriseOrStop(SymmetricFactorisation<double>& factor, const SparseSymmetricMatrix<double>& S,
                              const DofLayout* dofs, bool at_frequency = false);

/// On standard output, when the smallest pivot of `outcome` is below
/// kNearlySingular of its diagonal: "Warning: <where>the system is nearly
/// singular (smallest pivot <ratio> of its diagonal); the solution may be
/// inaccurate." `where` places the system ("at 1.50000000E+04 Hz ").
void WarnIfNearlySingular(const FactorOutcome& outcome, const std::string& where = "");

}  // namespace morvis::solvers
