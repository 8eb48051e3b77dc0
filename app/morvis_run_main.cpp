// morvis-run FILE: runs a command file the way "morvis FILE" does, without
// any window. The console lines (echo, results, errors) go to standard
// output, message boxes to standard error; the exit code is the worst status
// of the file's commands (0 done, 1 hints, 2 failures). A test tool, beside
// morvis in the program folder so that solvers/ and the task file are found.
#include <cstdio>
#include <exception>
#include <string>

#include "app/program_startup.h"
#include "app/startup_argument.h"
#include "kernel/document/global_document.h"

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
      case StartupArgumentKind::kCommandFile:
        return RunStartupCommandFile(GlobalDocument(), file);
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
