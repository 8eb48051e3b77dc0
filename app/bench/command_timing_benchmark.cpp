// The time of every line of a command file as morvis-run runs it, and what
// the process held at its peak; for the work around the solvers (MESH,
// SOLVE, SOLVE,true: the reading back alone).
//   command_timing_benchmark FILE
// FILE holds plain command lines (no IF/FOR/DO blocks). Run from the program
// folder's copy of this program (beside solvers/ and the task file), e.g.
//   cp build/release/bin -r /tmp/prog && cp build/bench/bench/command_timing_benchmark /tmp/prog/
// and point XDG_CONFIG_HOME at a scratch folder: SETMESHOPT and the solver
// options persist there.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/program_startup.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/global_document.h"
#include "platform/text_case.h"

int main(int argc, char** argv) {
  using namespace morvis;
  using Clock = std::chrono::steady_clock;
  if (argc != 2) {
    std::fprintf(stderr, "usage: command_timing_benchmark FILE\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  InitializeProgram();
  int worst = 0;
  std::string line;
  while (std::getline(file, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    std::string result, message;
    int flags = 0;
    const Clock::time_point start = Clock::now();
    const int status = ExecuteCommandLine(GlobalDocument(), line, result, message, flags, 0, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr, "%-40s %9.3f s  status %d%s%s\n", line.substr(0, 40).c_str(), seconds, status,
                 message.empty() ? "" : "  ", message.substr(0, 80).c_str());
    worst = std::max(worst, status);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "peak resident size of this process: %.0f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024);
  return worst == 2 ? 1 : 0;
}
