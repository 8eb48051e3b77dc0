#include "kernel/run/console_runner.h"

#include <atomic>
#include <csignal>
#include <sstream>

#include "kernel/command/execution/mid_console.h"
#include "kernel/services/user_services.h"
#include "platform/child_process.h"
#include "platform/machine_memory.h"

namespace morvis {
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

// Every line of the text with CR LF after it; a last line without a line end
// counts too, and a CR already in front of the LF is not doubled.
std::string CapturedLines(const std::string& text) {
  std::istringstream in(text);
  std::string result;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result += line;
    result += "\r\n";
  }
  return result;
}

// "1234 MB", whole megabytes rounded up.
std::string Megabytes(std::uint64_t bytes) { return std::to_string(WholeMegabytes(bytes)) + " MB"; }

// A SIGKILL this side did not send (the bounds and a stop are this side's).
bool EndedBySystem(const ChildProcessResult& result) {
  return result.killed_by_signal && result.signal == SIGKILL && !result.memory_exceeded && !result.timed_out &&
         !result.stopped;
}

std::string RunFailureText(const ChildProcessResult& result, const ConsoleRunOutcome& outcome) {
  if (!result.started) return "cannot start: " + result.error;
  if (result.stopped) return "stopped on request";
  if (result.memory_exceeded)
    return "stopped at the memory bound of " + Megabytes(outcome.memory_limit) + ": it needs more memory";
  if (outcome.likely_out_of_memory)
    return "ended by the system (signal 9), most likely for want of memory: it had grown to " +
           Megabytes(result.peak_resident_bytes) + " of its bound of " + Megabytes(outcome.memory_limit);
  if (EndedBySystem(result)) return "ended by the system (signal 9)";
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
  // The captured streams and the input live in files without a name: no
  // other run or user can see or replace them, and nothing stays behind.
  ChildProcessOptions options;
  options.program = request.program;
  options.arguments = request.arguments;
  options.capture_output = true;
  // One line, as a console program reads it.
  if (!request.input_text.empty()) options.stdin_text = request.input_text + '\n';
  options.on_wait = [] { Services().ProcessEvents(); };
  outcome.memory_limit = request.memory_limit.value_or(MemoryBoundNow());
  options.memory_limit = outcome.memory_limit;

  const ChildProcessResult result = RunChildProcess(options);
  outcome.exit_code = result.exit_code;
  outcome.peak_resident_bytes = result.peak_resident_bytes;
  outcome.memory_exceeded = result.memory_exceeded;
  outcome.likely_out_of_memory =
      EndedBySystem(result) && NearMemoryBound(result.peak_resident_bytes, outcome.memory_limit);
  outcome.output = CapturedLines(result.output);
  const std::string errors = CapturedLines(result.errors);
  if (!errors.empty()) outcome.output += "Error:  \r\n" + errors;
  outcome.worked = result.succeeded();
  outcome.stopped = result.stopped;
  if (!outcome.worked) outcome.failure = RunFailureText(result, outcome);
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
