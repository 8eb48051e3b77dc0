#pragma once
// Running a console program as a child process, in place of the Windows
// process creation with redirected standard handles. The program is started
// directly (no shell sees the arguments), in its own process group, with only
// standard input, output and error open; the caller waits on its own thread and
// gets a callback every few milliseconds so that windows keep repainting.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvis {

struct ChildProcessOptions {
  /// The program file. A relative path is taken from the caller's current
  /// folder (not from `working_directory`); PATH is not searched.
  std::filesystem::path program;
  /// argv[1..]; argv[0] is the program path.
  std::vector<std::string> arguments;
  /// Current folder of the child; empty: the caller's.
  std::filesystem::path working_directory;
  /// Standard input is read from this existing file; empty: /dev/null.
  std::filesystem::path stdin_file;
  /// Standard output and error are written to these files, created anew;
  /// empty: /dev/null. The same path for both collects them in one file.
  std::filesystem::path stdout_file;
  std::filesystem::path stderr_file;
  /// Longer than this and the child (with its process group) is killed.
  std::optional<std::chrono::milliseconds> time_limit;
  /// Called about every 5 ms while the child runs. If it throws, the child is
  /// killed and reaped before the exception goes on.
  std::function<void()> on_wait;
};

struct ChildProcessResult {
  /// False when the program could not be started; `error` says why.
  bool started = false;
  std::string error;
  /// The child's exit status when it ended normally, otherwise -1.
  int exit_code = -1;
  /// The child ended on a signal (also after a kill for the time limit).
  bool killed_by_signal = false;
  int signal = 0;
  /// The child was killed because it ran past the time limit.
  bool timed_out = false;

  /// Started and ended by itself with exit status 0.
  bool succeeded() const { return started && !killed_by_signal && !timed_out && exit_code == 0; }
};

/// Starts the program and waits for it to end; the child is always reaped.
ChildProcessResult RunChildProcess(const ChildProcessOptions& options);

}  // namespace morvis
