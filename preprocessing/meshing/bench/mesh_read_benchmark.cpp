// Meshes a model of the document into about 10^5 triangles through tri_main
// and reads the result into the document's mesh lists, then converts it to
// 6-node triangles, printing the time of each step and per triangle.
//   mesh_read_benchmark [max-area]     (default 0.13 on a 100 x 100 square)
//
// Reading and converting are linear (hash look-ups); what is left is mostly
// the first touch of the memory of the list records (one heap record per
// vertex and edge, about 0.45 KB each). So the benchmark also times a first
// touch of that much fresh memory on its own: on a virtual machine that backs
// memory lazily that alone can take most of a second per 100 MB. The mesh is
// then stored and converted a second time into memory the first pass freed
// (kept by the allocator): that "warm" time is the code's own.
#include <malloc.h>
#include <stdlib.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "platform/number_text.h"
#include "preprocessing/meshing/conversion/poly_export.h"
#include "preprocessing/meshing/conversion/quadratic_mesh.h"
#include "preprocessing/meshing/mesh_store.h"
#include "preprocessing/triangle/mesh_files_reader.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace {

namespace fs = std::filesystem;
using namespace morvis;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Seconds to map `bytes` of fresh memory and write one byte per page, the
// least any code that fills that much new memory pays; -1 when it cannot map.
double FirstTouchSeconds(size_t bytes) {
  const Clock::time_point start = Clock::now();
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return -1;
  volatile char* page = static_cast<char*>(block);
  for (size_t k = 0; k < bytes; k += 4096) page[k] = 1;
  const double seconds = Seconds(start);
  ::munmap(block, bytes);
  return seconds;
}

double MiB(size_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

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
  // ReadTriangleOutput in its two steps, timed apart: the files, then the lists.
  start = Clock::now();
  MeshFilesRead files = ReadTriangleMeshFiles(folder, "a_poly");
  if (files.ok) files.message = CheckMeshForDocument(files.mesh);
  const double parse_time = Seconds(start);
  fs::remove_all(folder);
  if (!files.ok || !files.message.empty()) {
    std::fprintf(stderr, "%s\n", files.message.c_str());
    return 1;
  }
  start = Clock::now();
  StoreMesh(document, files.mesh);
  const double store_time = Seconds(start);
  const int nodes = document.MeshVertices.Count() - 1;
  const int edges = document.MeshEdges.Count() - 1;
  const int triangles = document.MeshElements.Count() - 1;
  std::printf("nodes %d, edges %d, triangles %d\n", nodes, edges, triangles);
  start = Clock::now();
  BuildQuadraticMesh(document);
  const double quadratic_time = Seconds(start);

  // The warm pass: the same mesh again, into the memory just freed (which
  // the allocator must not hand back to the system).
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
  document.ClearMesh();
  start = Clock::now();
  StoreMesh(document, files.mesh);
  const double warm_store_time = Seconds(start);
  start = Clock::now();
  BuildQuadraticMesh(document);
  const double warm_quadratic_time = Seconds(start);
  files = {};

  const size_t stored_bytes = static_cast<size_t>(nodes) * sizeof(VertexData) +
                              static_cast<size_t>(edges) * sizeof(EdgeData) +
                              static_cast<size_t>(triangles) * sizeof(ElementData);
  // The conversion adds one vertex and one edge per edge.
  const size_t added_bytes = static_cast<size_t>(edges) * (sizeof(VertexData) + sizeof(EdgeData));
  const double per_triangle = 1e6 / (triangles > 0 ? triangles : 1);
  std::printf("tri_main (mesh and write files):        %.3f s\n", mesh_time);
  std::printf("read .nod/.edg/.ele into the document:  %.3f s  (%.2f us per triangle)\n", parse_time + store_time,
              (parse_time + store_time) * per_triangle);
  std::printf("  of which reading the files:           %.3f s\n", parse_time);
  std::printf("  of which filling the mesh lists:      %.3f s  (records %.0f MiB)\n", store_time, MiB(stored_bytes));
  std::printf("6-node conversion:                      %.3f s  (%.2f us per triangle, records %.0f MiB)\n",
              quadratic_time, quadratic_time * per_triangle, MiB(added_bytes));
  std::printf("first touch of fresh memory, same sizes: %.3f s and %.3f s\n", FirstTouchSeconds(stored_bytes),
              FirstTouchSeconds(added_bytes));
  std::printf("warm pass (memory reused): filling the lists %.3f s, 6-node conversion %.3f s\n", warm_store_time,
              warm_quadratic_time);
  return 0;
}
