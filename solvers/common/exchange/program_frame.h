#pragma once
// The frame of every console solver: runs the program's work, prints the
// reason of a failure on standard output (morvis shows what the program
// printed), and ends with the run-time stop message on success.
#include <functional>

namespace morvis::solvers {

/// Exit codes (platform/console_exit_codes.h): 0 done, 1 bad input, 2 the
/// computation failed (singular system, ...), 3 an output file could not be
/// written, 5 the same for want of room (a full disk, the file-size limit),
/// 6 not enough memory (the model's need against the bound, or an allocation
/// refused: platform/memory_refusal.h), 4 anything else. A file not written is said on the line that begins with
/// kOutputNotWrittenHead: its name and the system's reason.
int RunSolverProgram(const std::function<void()>& work);

}  // namespace morvis::solvers
