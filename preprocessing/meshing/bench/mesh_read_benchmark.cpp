// Meshes a model of the document into about 10^5 triangles through tri_main
// and reads the result into the document's mesh lists, then converts it to
// 6-node triangles, printing the time of each step.
//   mesh_read_benchmark [max-area]     (default 0.13 on a 100 x 100 square)
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kernel/document/object_2d.h"
#include "platform/number_text.h"
#include "preprocessing/meshing/mesh_store.h"
#include "preprocessing/meshing/poly_export.h"
#include "preprocessing/meshing/quadratic_mesh.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace {

namespace fs = std::filesystem;
using namespace morvis;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void AddSquare(Object_2D& document, long double x0, long double y0, long double size) {
  const int first = document.Vertices.Count();
  document.Vertices.AddVertex(x0, y0, 0);
  document.Vertices.AddVertex(x0 + size, y0, 0);
  document.Vertices.AddVertex(x0 + size, y0 + size, 0);
  document.Vertices.AddVertex(x0, y0 + size, 0);
  for (int k = 0; k < 4; ++k) document.Edges.AddEdge(first + k, first + (k + 1) % 4);
}

// A 100 x 100 square with two square holes, as one area.
void BuildModel(Object_2D& document, long double max_area) {
  AddSquare(document, 0, 0, 100);
  AddSquare(document, 20, 20, 10);
  AddSquare(document, 60, 50, 15);
  document.Areas.AddAreaPoint(true, "", 25, 25, 0);
  document.Areas.AddAreaPoint(true, "", 67.5L, 57.5L, 0);
  const int area = document.Areas.AddAreaPoint(false, "", 5, 5, 0);
  document.Areas.GetItem(area).MaxTriangleArea = max_area;
}

}  // namespace

int main(int argc, char** argv) {
  const double max_area = argc > 1 ? static_cast<double>(ParseReal(argv[1]).value_or(0.13L)) : 0.13;
  std::string pattern = (fs::temp_directory_path() / "morvis-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot create a temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;
  Object_2D document;
  BuildModel(document, max_area);

  std::string error;
  TriangulatorParams params;
  params.switch_line = "-p-q28-a-A-e-Q";
  if (!params.SaveIni(folder / kTriangleIniName, kDefaultPolName, error) ||
      !Save_POLY(folder / kDefaultPolName, document.Vertices, document.Edges, document.Areas, 0, error)) {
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
  const bool read = ReadTriangleOutput(document, folder, "a_poly", error);
  const double read_time = Seconds(start);
  fs::remove_all(folder);
  if (!read) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("nodes %d, edges %d, triangles %d\n", document.MeshVertices.Count() - 1,
              document.MeshEdges.Count() - 1, document.MeshElements.Count() - 1);
  start = Clock::now();
  BuildQuadraticMesh(document);
  const double quadratic_time = Seconds(start);
  std::printf("tri_main (mesh and write files):        %.3f s\n", mesh_time);
  std::printf("read .nod/.edg/.ele into the document:  %.3f s\n", read_time);
  std::printf("6-node conversion:                      %.3f s\n", quadratic_time);
  return 0;
}
