/*
 * Turns the command line of a task type into an executable lying directly in the program folder.
 * Every lookup first cuts the line down to one bare word, and a word with a folder part ends the
 * search before the disk is touched. CheckSolverProgram joins this to the task file: it reads the
 * program's name there, looks it up, and gives status 2 with a message for a failed read, a blank
 * name or a program not found.
 */
#include "kernel/tasks/solver_program.h"

#include <unistd.h>

#include "kernel/tasks/task_file.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

// With a quoted name the rest of the line is ignored: "my prog.exe" -x gives my prog.exe. A
// missing closing quote takes everything up to the end of the line, blanks included.
std::string FirstWord(const std::string& command_line) {
  const std::string line = Trim(command_line);
  if (!line.empty() && line[0] == '"') {
    const auto close = line.find('"', 1);
    return line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return line.substr(0, line.find_first_of(" \t"));
}

std::optional<fs::path> ExecutableInProgramFolder(const std::string& name) {
  std::optional<fs::path> found;
  try {
    found = FindPathNoCase(AppDirPath() / name);
  } catch (const AmbiguousPathError&) {
    return std::nullopt;  // two programs differing only in case: none is meant for sure
  }
  // A folder of that name, or a file this user may not execute, counts as not found.
  if (!found || !fs::is_regular_file(*found) || ::access(found->c_str(), X_OK) != 0) return std::nullopt;
  return found;
}

// The first word of a command line when it can name a program of the
// program folder: empty for none, a folder part or a folder of its own.
std::string ProgramWord(const std::string& command_line) {
  const std::string name = FirstWord(command_line);
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos) return {};
  return name;
}

// The length test keeps a bare ".exe" as it is, so cutting four characters never leaves an empty
// name.
bool EndsWithExe(const std::string& name) { return name.size() > 4 && AsciiUpper(name).ends_with(".EXE"); }

}  // namespace

std::optional<fs::path> FindConsoleProgram(const std::string& command_line) {
  const std::string name = ProgramWord(command_line);
  if (name.empty()) return std::nullopt;
  // The name as written wins; the name without its ending is tried only when that fails.
  if (auto found = ExecutableInProgramFolder(name)) return found;
  if (EndsWithExe(name)) return ExecutableInProgramFolder(name.substr(0, name.size() - 4));
  return std::nullopt;
}

std::string ConsoleProgramName(const std::string& command_line) {
  const std::string name = ProgramWord(command_line);
  return EndsWithExe(name) ? name.substr(0, name.size() - 4) : name;
}

int CheckSolverProgram(const std::string& task, std::string& message) {
  std::string solver;
  std::string program;
  if (ReadTaskSolverNames(task, message, solver, program) != 0) return 2;
  if (Trim(program).empty()) {
    message = FormatText("Для задачи (%s) не задана программа решателя (SolverEXE в %s)", {task, kTaskFileName});
    return 2;
  }
  if (!FindConsoleProgram(program)) {
    message = FormatText("Программа решателя (%s) для задачи (%s) не найдена в папке %s",
                         {Trim(program), task, GetAppDir()});
    return 2;
  }
  return 0;
}

}  // namespace morvis
