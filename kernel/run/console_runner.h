#pragma once
// Every console program of the package (solvers, post-processors, the layered
// export) is started through here: the program itself, never a shell, with
// its standard streams redirected to temporary files that have no name on
// disk, while the windows keep repainting. The captured text is handed back;
// nothing of the run stays behind, and a stop request ends the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvis {

struct ConsoleRunRequest {
  std::filesystem::path program;        // absolute path of the program file; never handed to a shell
  std::vector<std::string> arguments;   // argv[1..]
  std::string input_text;               // written to the child's standard input; empty: none
  /// The child's resident memory may not grow past this (bytes): past it the
  /// run is stopped. Nothing: the bound of every process of a run
  /// (MemoryBoundNow, platform/machine_memory.h).
  std::optional<std::uint64_t> memory_limit = std::nullopt;
};

struct ConsoleRunOutcome {
  bool worked = false;     // started, ended by itself, exit code 0
  int exit_code = -1;
  std::string output;      // standard output, then "Error:  " CR LF and standard error, each line + CR LF
  std::string failure;     // why it did not work: cannot start / killed / "exit code n"; empty when worked
  std::uint64_t memory_limit = 0;         // the bound the child ran under (bytes)
  std::uint64_t peak_resident_bytes = 0;  // the child's largest resident size seen
  bool memory_exceeded = false;           // stopped for growing past memory_limit
  /// Ended by SIGKILL from outside with its size near memory_limit
  /// (kNearMemoryBoundShare, platform/machine_memory.h): most likely the
  /// system's out-of-memory killer.
  bool likely_out_of_memory = false;
  bool stopped = false;    // ended by a stop request (platform/stop_request.h): the user's, no fault
};

/// Runs in the caller's current folder; keeps windows alive through Services().ProcessEvents()
/// every 5 ms; one run at a time (a second request while one runs is
/// refused: worked=false, failure says so).
ConsoleRunOutcome RunRedirectedAndWait(const ConsoleRunRequest& request);

/// The same, then the captured output goes to the console (title, output)
/// whatever the outcome. Returns outcome.worked.
bool RunConsoleProgram(const std::string& title, const ConsoleRunRequest& request,
                       ConsoleRunOutcome* outcome = nullptr);

}  // namespace morvis
