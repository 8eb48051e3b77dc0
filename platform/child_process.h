#pragma once
// Running a console program as a child process with its standard handles
// redirected. The program is started
// directly (no shell sees the arguments), in its own process group, with only
// standard input, output and error open; the caller waits on its own thread and
// gets a callback every few milliseconds so that windows keep repainting.
//
// A child never outlives the run that started it: it is killed with its
// process group when the run ends early (time limit, memory limit, stop
// request, a throwing callback, exit()), and the kernel kills it when the
// thread that started it dies in any other way, SIGKILL included.
#include <chrono>
#include <cstdint>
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
  /// Standard input is this text instead (held in a temporary file that has
  /// no name on disk, so nothing of it can stay behind).
  std::optional<std::string> stdin_text;
  /// Standard output and error are written to these files, created anew;
  /// empty: /dev/null. The same path for both collects them in one file.
  std::filesystem::path stdout_file;
  std::filesystem::path stderr_file;
  /// Standard output and error are captured in temporary files without a
  /// name and come back as `output` and `errors` of the result; the two
  /// paths above are then not used.
  bool capture_output = false;
  /// Longer than this and the child (with its process group) is killed.
  std::optional<std::chrono::milliseconds> time_limit;
  /// Upper bound of the child's resident memory in bytes: a child found above
  /// it (looked at every poll) is killed with its group. Watched from here
  /// rather than set as a resource limit, which would also count the address
  /// space a sanitizer reserves, and so that the end is known for what it is.
  std::optional<std::uint64_t> memory_limit;
  /// A stop request (platform/stop_request.h) kills the child.
  bool stops_on_request = true;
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
  /// The child was killed because a stop was requested.
  bool stopped = false;
  /// The child was killed because it grew past the memory limit.
  bool memory_exceeded = false;
  /// The child's largest resident size seen over its run, looked at every
  /// poll (bytes; 0 when not known): whether an end by the system's SIGKILL
  /// may be blamed on memory.
  std::uint64_t peak_resident_bytes = 0;
  /// What the child wrote, with `capture_output`.
  std::string output;
  std::string errors;

  /// Started and ended by itself with exit status 0.
  bool succeeded() const {
    return started && !killed_by_signal && !timed_out && !stopped && !memory_exceeded && exit_code == 0;
  }
};

/// Starts the program and waits for it to end; the child is always reaped.
ChildProcessResult RunChildProcess(const ChildProcessOptions& options);

/// Kills the process group of every child a RunChildProcess of this process
/// is waiting for. Async-signal-safe: for a handler that ends the program.
/// The waiting calls then reap their children and return.
void KillRunningChildren() noexcept;

}  // namespace morvis
