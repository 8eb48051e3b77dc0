// morvis-run FILE: runs a command file as "morvis FILE" does, without any
// window. The console lines go to standard output in the order the lines ran
// (each line's echo, what it printed, its result or its failure named by line
// number and text, app/line_by_line_run.h), message boxes to standard error;
// the exit code is the worst status of the file's commands (0 done, 1 hints,
// 2 failures). Beside morvis in the program folder, so that solvers/ and the
// task file are found.
//
// SIGINT (Ctrl+C), SIGTERM, SIGHUP and SIGQUIT stop the file at its next
// command; a program it runs meanwhile is killed at once. A stop is said and
// gives status 2 also when it came during the last command. A second such
// signal ends morvis-run on the spot, its child processes with it.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "app/line_by_line_run.h"
#include "app/program_startup.h"
#include "app/startup_argument.h"
#include "kernel/document/project/global_document.h"
#include "platform/child_process.h"
#include "platform/stop_request.h"

namespace {

extern "C" void OnStopSignal(int) {
  if (morvis::StopRequested()) {
    morvis::KillRunningChildren();
    ::_exit(2);
  }
  morvis::RequestStop();
  static const char kNote[] = "morvis-run: stop requested: no further command runs\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
}

void InstallStopHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvis;
  if (argc != 2) {
    std::fprintf(stderr, "usage: morvis-run FILE   (FILE: a command file, .inp or .txt)\n");
    return 2;
  }
  const std::string file = argv[1];
  try {
    // No FinalizeProgram: a test run must not write the user's preferences.
    InitializeProgram();
    switch (ClassifyStartupArgument(file)) {
      case StartupArgumentKind::kCommandFile: {
        InstallStopHandlers();
        const int status = RunCommandFileLineByLine(GlobalDocument(), file);
        // A signal after the file's last look at the stop request (while
        // its outcome was reported) still ends the run as stopped.
        if (status != 2 && StopRequested()) {
          std::fprintf(stderr, "morvis-run: stopped on request after the last command\n");
          return 2;
        }
        return status;
      }
      case StartupArgumentKind::kProject:
        std::fprintf(stderr, "morvis-run: %s is a project, not a command file (.inp or .txt)\n", file.c_str());
        return 2;
      case StartupArgumentKind::kIgnored:
        break;
    }
    std::fprintf(stderr, "morvis-run: %s is not an existing command file (.inp or .txt)\n", file.c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvis-run: %s\n", e.what());
    return 2;
  }
}
