/*
 * Writes a model graph as the mesher's input, runs tri_main or the reference Triangle program in a
 * folder and reads the resulting mesh back. WriteExchange must come before RunAndRead in the same
 * folder, because tri_main takes its switches and the .pol name from there; ReferenceMesh writes
 * its own input. The set functions reduce either mesh to sorted coordinate keys, so two results
 * compare equal even if they number their nodes and triangles differently.
 */
#include "triangle_test_support.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/child_process.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis::testing {

namespace fs = std::filesystem;

fs::path TriMainProgram() { return TRI_MAIN_PROGRAM; }
fs::path ReferenceTriangleProgram() { return TRIANGLE_PROGRAM; }

PlanarGraph Square10(long double max_area) {
  PlanarGraph graph;
  graph.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  graph.segments = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  graph.regions = {{5, 5, max_area}};
  return graph;
}

void WriteExchange(const fs::path& folder, std::string_view switch_line, const PlanarGraph& graph) {
  std::string error;
  TriangulatorParams params;
  params.switch_line = std::string(switch_line);
  // The .pol file is not attempted once the ini fails, so error holds the message of the step that
  // failed.
  if (!params.SaveIni(folder / kTriangleIniName, kDefaultPolName, error) ||
      !WritePolyFile(folder / kDefaultPolName, graph, error))
    throw std::runtime_error(error);
}

Meshed RunAndRead(const fs::path& folder, const MesherRunOptions& options) {
  MesherRunOptions with_program = options;
  if (with_program.program.empty()) with_program.program = TriMainProgram();
  Meshed meshed;
  meshed.run = RunTriMain(folder, with_program);
  // After a failed run, read keeps its default value, so callers check run.ok first.
  if (meshed.run.ok) meshed.read = ReadTriangleMeshFiles(folder, "a_poly");
  return meshed;
}

MeshFilesRead ReferenceMesh(const fs::path& folder, const std::string& switches, const std::string& poly_text) {
  fs::create_directories(folder);
  {
    // The enclosing block closes and flushes the stream before the child program opens the file.
    std::ofstream out(folder / "ref.poly", std::ios::binary);
    out << poly_text;
  }
  ChildProcessOptions child;
  child.program = ReferenceTriangleProgram();
  // The switches come without a leading dash: "pq30" becomes "-Qpq30".
  child.arguments = {"-Q" + switches, "ref.poly"};
  child.working_directory = folder;
  const ChildProcessResult result = RunChildProcess(child);
  if (!result.succeeded()) throw std::runtime_error("the reference triangle program failed: " + result.error);
  fs::rename(folder / "ref.1.node", folder / "ref.nod");
  // Triangle writes an edge file only when the switches contain e; without it this rename throws.
  fs::rename(folder / "ref.1.edge", folder / "ref.edg");
  fs::rename(folder / "ref.1.ele", folder / "ref.ele");
  return ReadTriangleMeshFiles(folder, "ref");
}

std::vector<NodeKey> NodeSet(const TriangleMesh& mesh) {
  std::vector<NodeKey> keys;
  for (const MeshNode& n : mesh.nodes) keys.emplace_back(n.x, n.y, n.marker);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<EdgeKey> EdgeSet(const TriangleMesh& mesh) {
  std::vector<EdgeKey> keys;
  for (const MeshEdge& e : mesh.edges) {
    std::array<double, 2> a{mesh.nodes[e.first - 1].x, mesh.nodes[e.first - 1].y};
    std::array<double, 2> b{mesh.nodes[e.second - 1].x, mesh.nodes[e.second - 1].y};
    // Both directions of an edge give one key: (10,0)-(0,0) is stored as 0, 0, 10, 0.
    if (b < a) std::swap(a, b);
    keys.emplace_back(std::array<double, 4>{a[0], a[1], b[0], b[1]}, e.marker);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<TriangleKey> TriangleSet(const TriangleMesh& mesh) {
  std::vector<TriangleKey> keys;
  for (const MeshTriangle& t : mesh.triangles) {
    std::array<std::array<double, 2>, 3> corners;
    for (int c = 0; c < 3; ++c) corners[c] = {mesh.nodes[t.nodes[c] - 1].x, mesh.nodes[t.nodes[c] - 1].y};
    // Sorting the corners drops the orientation; Area still shows it through its sign.
    std::sort(corners.begin(), corners.end());
    keys.emplace_back(std::array<double, 6>{corners[0][0], corners[0][1], corners[1][0], corners[1][1],
                                            corners[2][0], corners[2][1]},
                      t.region);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

double Area(const TriangleMesh& mesh, const MeshTriangle& t) {
  const MeshNode& a = mesh.nodes[t.nodes[0] - 1];
  const MeshNode& b = mesh.nodes[t.nodes[1] - 1];
  const MeshNode& c = mesh.nodes[t.nodes[2] - 1];
  // Corners (0,0), (10,0), (10,10) give 0.5 * (10 * 10 - 10 * 0) = 50; swapping two of them gives
  // -50.
  return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace morvis::testing
