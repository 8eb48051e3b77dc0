#include "kernel/run/console_runner.h"

#include <stdlib.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>

#include "kernel/command/execution/mid_console.h"
#include "kernel/services/user_services.h"
#include "platform/child_process.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

// Only one child at a time: a command typed while a solver runs must not start
// another one behind its back.
std::atomic<bool> g_console_run_active{false};

class ConsoleRunGuard {
 public:
  ConsoleRunGuard() : owns_(!g_console_run_active.exchange(true)) {}
  ~ConsoleRunGuard() {
    if (owns_) g_console_run_active = false;
  }
  ConsoleRunGuard(const ConsoleRunGuard&) = delete;
  ConsoleRunGuard& operator=(const ConsoleRunGuard&) = delete;
  bool owns() const { return owns_; }

 private:
  bool owns_;
};

// A folder of our own under the system's temporary folder (mkdtemp), so no
// other run or user can see or replace the captured streams; removed with
// everything in it when the run ends.
class PrivateRunFolder {
 public:
  PrivateRunFolder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    std::string pattern = ((error ? fs::path("/tmp") : base) / "morvis-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~PrivateRunFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  PrivateRunFolder(const PrivateRunFolder&) = delete;
  PrivateRunFolder& operator=(const PrivateRunFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Every line of the file with CR LF after it; a last line without a line end
// counts too, and a CR already in front of the LF is not doubled.
std::string CapturedLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string result;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result += line;
    result += "\r\n";
  }
  return result;
}

std::string RunFailureText(const ChildProcessResult& result) {
  if (!result.started) return "cannot start: " + result.error;
  if (result.killed_by_signal) return "killed by signal " + std::to_string(result.signal);
  return "exit code " + std::to_string(result.exit_code);
}

}  // namespace

ConsoleRunOutcome RunRedirectedAndWait(const ConsoleRunRequest& request) {
  ConsoleRunOutcome outcome;
  ConsoleRunGuard guard;
  if (!guard.owns()) {
    outcome.failure = "another program is still running; one run at a time";
    return outcome;
  }
  PrivateRunFolder folder;
  if (!folder.ok()) {
    outcome.failure = "cannot create a temporary folder for the program's output";
    return outcome;
  }

  ChildProcessOptions options;
  options.program = request.program;
  options.arguments = request.arguments;
  options.stdout_file = folder / "OUTP.TMP";
  options.stderr_file = folder / "ERR.TMP";
  if (!request.input_text.empty()) {
    options.stdin_file = folder / "INP.TMP";
    std::ofstream input(options.stdin_file, std::ios::binary);
    input << request.input_text << '\n';  // one line, as a console program reads it
    if (!input) {
      outcome.failure = "cannot write the program's input";
      return outcome;
    }
  }
  options.on_wait = [] { Services().ProcessEvents(); };

  const ChildProcessResult result = RunChildProcess(options);
  outcome.exit_code = result.exit_code;
  outcome.output = CapturedLines(options.stdout_file);
  const std::string errors = CapturedLines(options.stderr_file);
  if (!errors.empty()) outcome.output += "Error:  \r\n" + errors;
  outcome.worked = result.succeeded();
  if (!outcome.worked) outcome.failure = RunFailureText(result);
  return outcome;
}

bool RunConsoleProgram(const std::string& title, const ConsoleRunRequest& request, ConsoleRunOutcome* outcome) {
  ConsoleRunOutcome local = RunRedirectedAndWait(request);
  tMidConsole().ShowOutput(title, local.output);
  const bool worked = local.worked;
  if (outcome != nullptr) *outcome = std::move(local);
  return worked;
}

}  // namespace morvis
