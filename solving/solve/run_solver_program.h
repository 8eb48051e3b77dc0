#pragma once
// Starting the task's console program in "solvers" and telling whether it
// worked: the solvers end with exit code 0, and anything else (cannot start,
// killed, non-zero exit) is a failed run whose results must not be read.
#include <string>

namespace morvis {

class Object_2D;

/// `command_line` is the task's "SolverEXE": its first word names a program
/// in the program folder (never a shell command; further words are passed as
/// arguments). Runs it with "solvers" as the current folder, shows its output
/// in the console titled with the command line. Status 0 when it worked; 2
/// with `message` saying why not, followed by the captured output. A run that
/// ends for want of memory (the program's own refusal with its figures, a
/// stop at the memory bound, the system's SIGKILL near the bound) says so
/// with the figures and, from `document`'s mesh, the area bound to change.
int RunSolverProgram(const std::string& command_line, std::string& message, const Object_2D* document = nullptr);

}  // namespace morvis
