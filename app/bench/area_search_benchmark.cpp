// The area search on a large boundary: a circle of n segments (CIRCLE's
// maximum is 10^5), ADDAREA inside it, EXPORTG3D (the flattened copy cut
// where it crosses, its areas searched anew, into "solvers" beside the
// program), the project saved and loaded again (loading finds every area's
// contour anew). Prints the seconds of each step.
//   area_search_benchmark [segments]     (default 100000)
// Run in a scratch folder: the project file is written there. Each step must
// stay near-linear: 10^5 segments in about the time the drawing itself takes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program_startup.h"
#include "kernel/command/execution/command_executor.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "platform/app_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Step(const std::string& line) {
  using namespace morvis;
  std::string result, message;
  int flags = 0;
  const Clock::time_point start = Clock::now();
  const int status = ExecuteCommandLine(GlobalDocument(), line, result, message, flags, 0, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-48s %8.3f s  status %d%s%s\n", line.substr(0, 48).c_str(), seconds, status,
              message.empty() ? "" : "  ", message.substr(0, 60).c_str());
  return status != 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int segments = argc > 1 ? std::atoi(argv[1]) : 100000;
  morvis::InitializeProgram();
  std::filesystem::create_directories(morvis::AppDirPath() / "solvers");  // EXPORTG3D writes there
  const std::string n = std::to_string(segments);
  bool ok = Step("NEWFILE") && Step("CIRCLE,PLANE,0,0,100,100,0," + n) && Step("ADDAREA,1,2") &&
            Step("EXPORTG3D,AREA_SEARCH_BENCHMARK.3DC") && Step("SAVEFILE,area_search_benchmark.sdo") &&
            Step("NEWFILE") && Step("LOADFILE,area_search_benchmark.sdo");
  const morvis::Object_2D* document = morvis::GlobalDocument();
  std::printf("edges %d, areas %d, area polygons %d\n", document->Edges.Count() - 1, document->Areas.Count() - 1,
              document->Fields.Count());
  return ok ? 0 : 1;
}
