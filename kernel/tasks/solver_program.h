#pragma once
// The console programs that the task file names ("SolverEXE", a post-processor
// ending in ".exe") lie in the program folder. They are found there by their
// own name only, so a task file can never start a program elsewhere.
#include <filesystem>
#include <optional>
#include <string>

namespace morvis {

/// The program that a command line names: its first word (a name in double
/// quotes may hold blanks), looked up in the program folder without regard to
/// case; a name ending in ".exe" (as task files name their programs) also finds the program
/// without that ending. Empty when the word is empty, holds a folder part, or
/// names no executable file there.
std::optional<std::filesystem::path> FindConsoleProgram(const std::string& command_line);

/// The name of the program a command line names, as FindConsoleProgram takes
/// it: its first word with a final ".exe" (any case) taken off. Empty when
/// that word would find no program at all (empty, a folder part).
std::string ConsoleProgramName(const std::string& command_line);

/// Whether the task type's solver program ("SolverEXE") is present: status 0;
/// status 2 with a message naming the task type and the program otherwise.
/// SOLVE asks this before it starts a run.
int CheckSolverProgram(const std::string& task, std::string& message);

}  // namespace morvis
