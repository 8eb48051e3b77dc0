/*
 * Puts the shared solver parameters back to their initial values on construction and destruction,
 * so changes made in between do not linger.
 */
#include "solving/config/testing/solving_test_environment.h"

#include "solving/config/solver_parameters.h"

namespace morvis::testing {

SolvingTestEnvironment::SolvingTestEnvironment() { SolverParameters() = SolverParametersRecord{}; }

SolvingTestEnvironment::~SolvingTestEnvironment() { SolverParameters() = SolverParametersRecord{}; }

}  // namespace morvis::testing
