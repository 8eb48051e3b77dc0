#pragma once
// The two bounds on a pivot every solver judges its factorisation by; why
// they stand where they do is told in conditions/singular_system.h, which
// turns them into the messages. Here so that the engines can ask for them.

namespace morvis::solvers {

/// Smallest |pivot| / |a_ii| of a system taken as solvable.
inline constexpr double kSingularPivot = 1e-12;

/// Below this smallest |pivot| / |a_ii| a solution has lost half of its
/// digits or more: the run goes on but says so.
inline constexpr double kNearlySingular = 1e-8;

}  // namespace morvis::solvers
