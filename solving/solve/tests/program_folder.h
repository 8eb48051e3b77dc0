#pragma once
// A program folder laid out as the build lays it out - the task file, the
// material base, the plug-ins and triangle.ini in "solvers", the programs
// linked in - in a fresh temporary folder, and morvis-run started on command
// files there: to the end, or in the background to be interrupted.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace morvis::testing {

class ProgramFolder {
 public:
  ProgramFolder();

  /// Puts `target` in place of the program `name` of the program folder.
  void Link(const std::string& name, const std::filesystem::path& target) const;

  /// Runs morvis-run on `file` with this folder as program folder and a
  /// settings file of its own; the exit code. Output goes to `log`.
  int RunCommandFile(const std::string& file, const std::string& log = "run.log") const;
  /// Starts it in the background with these further environment variables
  /// and, when `file_size_limit` is not negative, files limited to that many
  /// bytes as a shell's "ulimit -f" limits them (the signal at its default).
  pid_t StartCommandFile(const std::string& file, const std::string& log,
                         const std::map<std::string, std::string>& environment = {},
                         long long file_size_limit = -1) const;

  /// Runs `program` without arguments in `folder`, as morvis runs a console
  /// program there, with the settings file morvis-run is given; its output
  /// goes to `log`. The exit code.
  int RunProgramIn(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::filesystem::path& log) const;

  /// The text of a log file.
  std::string Log(const std::string& log = "run.log") const { return dir.Read(log); }
  /// The numbers PRNVAR printed: the result lines of a log that are one
  /// number each ("Result> 1.5").
  static std::vector<double> PrintedNumbers(const std::string& log_text);
  /// The lines of a file of "solvers", by its name without regard to case.
  std::vector<std::string> SolverFileLines(const std::string& name) const;

  TempDir dir;
};

/// The value stored in the XML file `file` a command file saved (XMLSAVE);
/// nullopt when it holds none (the variable was never set).
std::optional<double> SavedValue(const ProgramFolder& folder, const std::string& file);

/// The exit status of process `pid`, waiting at most `limit`; past it the
/// process is killed and nullopt returned.
std::optional<int> WaitFor(pid_t pid, std::chrono::seconds limit);

}  // namespace morvis::testing
