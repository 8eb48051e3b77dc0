/*
 * Gives the meshing tests a working environment, small drawings and a way to compare documents
 * before and after a command. The fixture's constructor fills the program folder and the command
 * registries, and its destructor empties the registries again. In between, a test draws a model,
 * sets the switch line, may swap the mesher for a script, and sends a command line through the
 * executor. Snapshots taken around a run are plain copies of the document's values, so they can be
 * compared after the document has changed.
 */
#include "meshing_test_support.h"

#include <fstream>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "platform/case_path.h"
#include "preprocessing/meshing/mesh_commands.h"

namespace morvis::testing {
namespace fs = std::filesystem;

int AddPolygon(Object_2D& document, const std::vector<std::array<long double, 2>>& points) {
  // Taken before anything is added, so a second polygon links to its own vertices and not to those
  // already drawn.
  const int first_vertex = document.Vertices.Count();
  for (const auto& p : points) document.Vertices.AddVertex(p[0], p[1], 0);
  const int first_edge = document.Edges.Count();
  const int n = static_cast<int>(points.size());
  // The modulo closes the outline: with four points, k = 3 gives (3 + 1) % 4 = 0, which joins the
  // last vertex to the first.
  for (int k = 0; k < n; ++k) document.Edges.AddEdge(first_vertex + k, first_vertex + (k + 1) % n);
  return first_edge;
}

int AddArea(Object_2D& document, long double x, long double y, long double max_area) {
  const int a = document.Areas.AddAreaPoint(false, "", x, y, 0);
  document.Areas.GetItem(a).MaterialIndex = 0;
  document.Areas.GetItem(a).MaxTriangleArea = max_area;
  return a;
}

int AddHole(Object_2D& document, long double x, long double y) {
  return document.Areas.AddAreaPoint(true, "", x, y, 0);
}

TriangleMesh DocumentMesh(const Object_2D& document) {
  TriangleMesh mesh;
  // Record 0 of the mesh lists is skipped, so item i lands at index i - 1, while the node and edge
  // numbers stored inside edges and triangles keep the document's numbering.
  for (int i = 1; i < document.MeshVertices.Count(); ++i) {
    const Point3 p = document.MeshVertices.GetPoint(i);
    mesh.nodes.push_back({static_cast<double>(p.x), static_cast<double>(p.y), 0});
  }
  for (int g = 1; g < document.MeshEdges.Count(); ++g) {
    const EdgeData* e = document.MeshEdges.GetItem(g);
    mesh.edges.push_back({e->V1, e->V2, e->Conditions.Marker});
  }
  for (int t = 1; t < document.MeshElements.Count(); ++t) {
    const ElementData* e = document.MeshElements.GetItem(t);
    MeshTriangle triangle;
    triangle.nodes = {e->N1, e->N2, e->N3};
    triangle.edges = {e->E1, e->E2, e->E3};
    triangle.region = e->Region;
    mesh.triangles.push_back(triangle);
  }
  return mesh;
}

DocumentState StateOf(const Object_2D& document) {
  DocumentState state;
  state.mesh = DocumentMesh(document);
  state.meshed = document.Meshed;
  state.solved = document.Solved;
  for (int a = 0; a < document.Areas.Count(); ++a) state.max_areas.push_back(document.Areas.GetItem(a).MaxTriangleArea);
  state.vertex_base = document.MeshVertices.BaseCount();
  state.edge_base = document.MeshEdges.BaseCount();
  return state;
}

bool operator==(const DocumentState& a, const DocumentState& b) {
  // Coordinates are compared exactly, without tolerance, since an untouched mesh must match to the
  // bit. The sizes are checked first so that the loops can index both meshes.
  auto same_mesh = [](const TriangleMesh& x, const TriangleMesh& y) {
    if (x.nodes.size() != y.nodes.size() || x.edges.size() != y.edges.size() ||
        x.triangles.size() != y.triangles.size())
      return false;
    for (size_t i = 0; i < x.nodes.size(); ++i)
      if (x.nodes[i].x != y.nodes[i].x || x.nodes[i].y != y.nodes[i].y) return false;
    for (size_t i = 0; i < x.edges.size(); ++i)
      if (x.edges[i].first != y.edges[i].first || x.edges[i].second != y.edges[i].second ||
          x.edges[i].marker != y.edges[i].marker)
        return false;
    for (size_t i = 0; i < x.triangles.size(); ++i)
      if (x.triangles[i].nodes != y.triangles[i].nodes || x.triangles[i].edges != y.triangles[i].edges ||
          x.triangles[i].region != y.triangles[i].region)
        return false;
    return true;
  };
  return same_mesh(a.mesh, b.mesh) && a.meshed == b.meshed && a.solved == b.solved && a.max_areas == b.max_areas &&
         a.vertex_base == b.vertex_base && a.edge_base == b.edge_base;
}

// Positive for counterclockwise points, negative for clockwise ones. The square (0,0), (10,0),
// (10,10), (0,10) sums to 0 + 100 + 100 + 0 = 200, giving 100; an empty list gives 0.
long double PolygonArea(const std::vector<std::array<long double, 2>>& points) {
  long double twice = 0;
  for (size_t k = 0; k < points.size(); ++k) {
    const auto& p = points[k];
    const auto& q = points[(k + 1) % points.size()];
    twice += p[0] * q[1] - q[0] * p[1];
  }
  return twice / 2;
}

MeshingTest::MeshingTest() {
  env_.InstallShippedTasks();
  fs::create_symlink(TRI_MAIN_PROGRAM, env_.app_dir() / "tri_main");
  WriteSwitches("-p");
  // The registries are shared by the whole process, so whatever an earlier test left is dropped
  // before registering.
  FormalCommands().Clear();
  CommandHandlers().Clear();
  RegisterMeshCommands();
  document.TaskType = "STATPLANE";
}

MeshingTest::~MeshingTest() {
  FormalCommands().Clear();
  CommandHandlers().Clear();
}

MeshingTest::Outcome MeshingTest::Run(const std::string& line) {
  Outcome out;
  out.status = ExecuteCommandLine(&document, line, out.result, out.message, out.flags, 0, 0);
  return out;
}

void MeshingTest::WriteSwitches(std::string_view switch_line, std::string_view pol_name) const {
  // Binary mode keeps the CRLF line ends exactly as written on every platform.
  std::ofstream out(env_.solvers() / "triangle.ini", std::ios::binary | std::ios::trunc);
  out << "Current Project\r\n" << switch_line << "\r\n" << pol_name << "\r\n";
}

void MeshingTest::ReplaceMesher(std::string_view script) const {
  const fs::path program = env_.app_dir() / "tri_main";
  // The constructor put a symbolic link here. Removing it first makes the script a new file;
  // writing through the link would overwrite the real mesher program.
  fs::remove(program);
  {
    // The inner block closes the stream, so the whole script is on disk before it is made
    // executable and run.
    std::ofstream out(program, std::ios::binary);
    out << "#!/bin/sh\n" << script << "\n";
  }
  fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
}

std::string MeshingTest::SolversFile(std::string_view name) const {
  // An empty file and a missing one give the same result.
  return ReadFileNoCase(env_.solvers() / name).value_or("");
}

void MeshingTest::DrawSquare(long double max_area) {
  AddPolygon(document, {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}});
  AddArea(document, 5, 5, max_area);
}

}  // namespace morvis::testing
