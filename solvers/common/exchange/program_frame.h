#pragma once
// The frame of every console solver: runs the program's work, prints the
// reason of a failure on standard output (morvis shows what the program
// printed), and ends with the run-time stop message on success.
#include <functional>

namespace morvis::solvers {

/// Exit codes: 0 done, 1 bad input, 2 the computation failed (singular
/// system, ...), 3 an output file could not be written, 4 anything else.
int RunSolverProgram(const std::function<void()>& work);

}  // namespace morvis::solvers
