// What the mesh kept beside undo snapshots costs: the time of a snapshot
// while the mesh stays the same (shared by its change stamps, or after a
// record-for-record comparison) and when it changed (a new copy), the time
// of an Undo that puts it back, and the memory the kept meshes take. A
// document with a solved mesh of about `triangles` triangles (a grid, every
// node with the nine solution values and the post-processor's fields), its
// snapshots written into a scratch folder.
//
//   undo_snapshot_benchmark [triangles] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "platform/app_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// An n × n grid of nodes, two triangles per cell, solved.
void SolvedGrid(morvis::Object_2D& d, int n, long double value) {
  d.ClearMesh();
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      morvis::VertexData& v = *d.MeshVertices.GetItem(d.MeshVertices.AddVertex(i, j, 0));
      for (int k = 0; k < morvis::kResultCount; ++k) v.Results[static_cast<std::size_t>(k)] = value + k;
    }
  const auto node = [n](int i, int j) { return 1 + j * n + i; };
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), e = node(i, j + 1);
      for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, a}, {c, e}, {e, a}}) d.MeshEdges.FindEdge(p, q, true);
      d.MeshElements.AddElement(a, b, c, 0, 0, 0, 1, 1);
      d.MeshElements.AddElement(a, c, e, 0, 0, 0, 1, 1);
    }
  d.Meshed = true;
  d.Solved = true;
}

}  // namespace

int main(int argc, char** argv) {
  const int triangles = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "undo_snapshot_benchmark";
  std::filesystem::create_directories(folder);
  morvis::SetAppDirOverride(folder);
  int n = 2;
  while (2 * (n - 1) * (n - 1) < triangles) ++n;

  morvis::Object_2D document;
  const long before = ResidentKb();
  SolvedGrid(document, n, 1);
  const long with_mesh = ResidentKb();
  std::printf("mesh: %d nodes, %d edges, %d triangles, %ld kB resident\n", document.MeshVertices.Count() - 1,
              document.MeshEdges.Count() - 1, document.MeshElements.Count() - 1, with_mesh - before);

  morvis::tUndoObject& undo = document.Undo;
  const auto timed = [&](const char* what) {
    const auto start = Clock::now();
    undo.TakeSnapshot();
    std::printf("%-48s %8.1f ms, kept copies %zu kB\n", what, MillisecondsSince(start), undo.KeptBytes() / 1024);
  };
  timed("snapshot, the first copy of the mesh:");
  timed("snapshot, the mesh unchanged:");
  for (int i = 1; i < document.MeshVertices.Count(); ++i) document.MeshVertices.GetItem(i);  // writable: stamps renewed
  timed("snapshot, the mesh handed out but the same:");
  SolvedGrid(document, n, 2);
  timed("snapshot, another solution:");
  std::printf("resident growth with the kept copies: %ld kB\n", ResidentKb() - with_mesh);

  std::string message;
  const auto start = Clock::now();
  const int status = undo.RestoreSnapshot(message);
  std::printf("undo, the mesh put back: %.1f ms (status %d%s%s)\n", MillisecondsSince(start), status,
              message.empty() ? "" : ", ", message.c_str());
  return status == 0 ? 0 : 1;
}
