// Meshes a square with holes into about 10^5 triangles through tri_main and
// reads the result back, printing the time of each step.
//   tri_main_benchmark [max-area]     (default 0.13 on a 100 x 100 square)
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/number_text.h"
#include "preprocessing/triangle/mesh_files_reader.h"
#include "preprocessing/triangle/poly_writer.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace {

namespace fs = std::filesystem;
using namespace morvis;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A 100 x 100 square with two square holes, as one area.
PlanarGraph Model(double max_area) {
  PlanarGraph graph;
  // Appends four corners counter-clockwise and the segments that close them. Segment ends are
  // numbered from 1 over the whole graph, so the second square starts at first = 5 and gives 5-6,
  // 6-7, 7-8 and 8-5.
  auto square = [&graph](double x0, double y0, double size) {
    const int first = static_cast<int>(graph.points.size()) + 1;
    graph.points.push_back({x0, y0});
    graph.points.push_back({x0 + size, y0});
    graph.points.push_back({x0 + size, y0 + size});
    graph.points.push_back({x0, y0 + size});
    for (int k = 0; k < 4; ++k) graph.segments.push_back({first + k, first + (k + 1) % 4});
  };
  square(0, 0, 100);
  square(20, 20, 10);
  square(60, 50, 15);
  // Each seed is the centre of an inner square: 20..30 gives 25, 60..75 gives 67.5 and 50..65
  // gives 57.5. The region seed (5, 5) must stay outside both squares.
  graph.holes = {{25, 25}, {67.5, 57.5}};
  graph.regions = {{5, 5, max_area}};
  return graph;
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that does not parse as a number falls back to the same 0.13 as no argument.
  const double max_area = argc > 1 ? static_cast<double>(ParseReal(argv[1]).value_or(0.13L)) : 0.13;
  std::string pattern = (fs::temp_directory_path() / "morvis-bench-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so the string must be writable, and it holds the real
  // folder name only after this call.
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot create a temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;
  std::string error;
  TriangulatorParams params;
  // The numbered a sets the overall maximum and the bare a has the region's own one read; both are
  // max_area here.
  params.switch_line = "-p-q28-a" + FormatSwitchNumber(max_area) + "-a-A-e-Q";
  if (!params.SaveIni(folder / kTriangleIniName, kDefaultPolName, error) ||
      !WritePolyFile(folder / kDefaultPolName, Model(max_area), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  MesherRunOptions options;
  options.program = TRI_MAIN_PROGRAM;
  Clock::time_point start = Clock::now();
  const MesherRun run = RunTriMain(folder, options);
  const double mesh_time = Seconds(start);
  if (!run.ok) {
    std::fprintf(stderr, "%s\n", run.message.c_str());
    fs::remove_all(folder);
    return 1;
  }
  start = Clock::now();
  const MeshFilesRead read = ReadTriangleMeshFiles(folder, "a_poly");
  const double read_time = Seconds(start);
  // The mesh is already in memory, so the folder can go before the result is tested, and both
  // outcomes leave nothing behind.
  fs::remove_all(folder);
  if (!read.ok) {
    std::fprintf(stderr, "%s\n", read.message.c_str());
    return 1;
  }
  std::printf("switches %s\n", params.switch_line.c_str());
  std::printf("nodes %zu, edges %zu, triangles %zu\n", read.mesh.nodes.size(), read.mesh.edges.size(),
              read.mesh.triangles.size());
  std::printf("tri_main (mesh and write files): %.3f s\n", mesh_time);
  std::printf("read back .nod/.edg/.ele:        %.3f s\n", read_time);
  return 0;
}
