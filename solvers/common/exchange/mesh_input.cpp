/*
 * Reads the numbered mesh files into a SolverMesh and refuses tables that do not fit together.
 * Control runs from nodes to edges, triangles, region flags and triangle regions, and this order
 * matters: each step checks its numbers against counts or rows stored by an earlier one.
 * ReadSolverMesh takes a mesh of vertices, ReadRefinedMesh one whose edges carry mid-edge nodes,
 * and both end with a test of the triangle areas. The remaining Check functions compare a finished
 * mesh with what a caller requires and throw SolverInputError naming the file and line.
 */
#include "solvers/common/exchange/mesh_input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

std::string Range(int count) { return "(1.." + std::to_string(count) + ")"; }

// DATA11.TXT / DATA21.TXT: a count, then x, y, z per node.
void ReadVertices(const std::filesystem::path& folder, const char* file, SolverMesh& mesh, int& count) {
  RecordReader in(folder, file);
  count = in.ReadCount("mesh nodes");
  // The coordinates are gathered in one flat list, and the table is built after the last record
  // has been read.
  std::vector<double> xyz;
  xyz.reserve(static_cast<size_t>(count) * 3);
  static const FortranFormat kRow("(3(E21.14,X))");
  for (int k = 1; k <= count; ++k) {
    const std::vector<double> v = in.ReadReals(kRow, 3);
    xyz.insert(xyz.end(), v.begin(), v.end());
  }
  in.ExpectEnd("mesh nodes");
  mesh.COORD = Table2<double>(count, 3);
  // The flat list holds three values per node, counted from 1: y of node 2 is value 3 * 1 + 2 = 5.
  for (int k = 1; k <= count; ++k)
    for (int j = 1; j <= 3; ++j) mesh.COORD(k, j) = OneBased(xyz, 3 * (k - 1) + j);
}

// DATA12.TXT (ends and marker of each edge; nodes are mesh vertices) or
// DATA22.TXT (`refined`: ends, mid-edge node and marker; nodes are rows of
// DATA21.TXT, `nodes` of them).
void ReadEdges(const std::filesystem::path& folder, const char* file, bool refined, int nodes, SolverMesh& mesh) {
  RecordReader in(folder, file);
  mesh.NE = in.ReadCount("mesh edges");
  // Both layouts share one table: two ends, the mid-edge node (0 when not refined) and the
  // boundary marker.
  mesh.IEDGE = Table2<int>(mesh.NE, 4);
  static const FortranFormat kRow("(4I5)");
  const char* node_kind = refined ? " is not a node of DATA21.TXT " : " is not a mesh vertex ";
  // Maps the two ends of an edge, smaller first, to the number of the edge that had them first.
  std::map<std::pair<int, int>, int> seen;
  for (int e = 1; e <= mesh.NE; ++e) {
    const std::vector<long long> row = in.ReadIntegers(kRow, 4);
    // The range is tested on the long long values, before they are narrowed to int. In the
    // unrefined layout the third number is neither tested nor kept.
    for (int j = 0; j < (refined ? 3 : 2); ++j)
      if (row[j] < 1 || row[j] > nodes)
        in.Fail(std::string(j == 2 ? "mid-edge node " : "node ") + std::to_string(row[j]) + " of edge " +
                std::to_string(e) + node_kind + Range(nodes));
    if (row[0] == row[1]) in.Fail("edge " + std::to_string(e) + " begins and ends at node " + std::to_string(row[0]));
    if (refined && (row[2] == row[0] || row[2] == row[1]))
      in.Fail("the mid-edge node " + std::to_string(row[2]) + " of edge " + std::to_string(e) + " is one of its ends");
    if (row[3] < 0 || row[3] > 1'000'000) in.Fail("boundary marker " + std::to_string(row[3]) + " is not valid");
    const int a = static_cast<int>(row[0]), b = static_cast<int>(row[1]);
    // Ordering the ends makes 3-7 and 7-3 the same key, so an edge repeated in the opposite
    // direction is found too.
    const std::pair<int, int> key(std::min(a, b), std::max(a, b));
    // emplace leaves an existing entry as it is, so on a repeat it->second is still the earlier
    // edge, which the message names.
    const auto [it, fresh] = seen.emplace(key, e);
    if (!fresh)
      in.Fail("edge " + std::to_string(e) + " repeats edge " + std::to_string(it->second) + " (nodes " +
              std::to_string(key.first) + " and " + std::to_string(key.second) + ")");
    mesh.IEDGE(e, 1) = static_cast<int>(row[0]);
    mesh.IEDGE(e, 2) = static_cast<int>(row[1]);
    mesh.IEDGE(e, 3) = refined ? static_cast<int>(row[2]) : 0;
    mesh.IEDGE(e, 4) = static_cast<int>(row[3]);
  }
  in.ExpectEnd("mesh edges");
}

// DATA13.TXT / DATA23.TXT: three edge numbers and a marker per triangle.
void ReadTriangles(const std::filesystem::path& folder, const char* file, SolverMesh& mesh) {
  RecordReader in(folder, file);
  mesh.NT = in.ReadCount("triangles");
  mesh.ITRI = Table2<int>(mesh.NT, 4);
  static const FortranFormat kRow("(4I5)");
  for (int t = 1; t <= mesh.NT; ++t) {
    const std::vector<long long> row = in.ReadIntegers(kRow, 4);
    for (int j = 0; j < 3; ++j) {
      // This test must come before the closing test below, which uses the edge numbers as row
      // indices into IEDGE.
      if (row[j] < 1 || row[j] > mesh.NE)
        in.Fail("edge " + std::to_string(row[j]) + " of triangle " + std::to_string(t) + " is not a mesh edge " +
                Range(mesh.NE));
      mesh.ITRI(t, j + 1) = static_cast<int>(row[j]);
    }
    mesh.ITRI(t, 4) = static_cast<int>(row[3]);
    // The three edges must close a triangle: three corners, each on two edges.
    std::map<int, int> uses;
    // Counts how often each node is an end of the three edges. Edges 1-2, 2-3 and 3-1 give every
    // node the count 2.
    for (int j = 1; j <= 3; ++j) {
      ++uses[mesh.IEDGE(mesh.ITRI(t, j), 1)];
      ++uses[mesh.IEDGE(mesh.ITRI(t, j), 2)];
    }
    // Both conditions are needed. Edges 1-2, 1-2 and 2-3 touch three nodes but with counts 2, 3
    // and 1, while a star 1-2, 1-3, 1-4 touches four nodes. CornersOf relies on this result.
    bool closed = uses.size() == 3;
    for (const auto& [node, count] : uses) closed = closed && count == 2;
    if (!closed)
      in.Fail("edges " + std::to_string(row[0]) + ", " + std::to_string(row[1]) + " and " + std::to_string(row[2]) +
              " of triangle " + std::to_string(t) + " do not close a triangle");
  }
  in.ExpectEnd("triangles");
}

// DATA14.TXT / DATA24.TXT: the six DOF flags of each region.
void ReadRegionFlags(const std::filesystem::path& folder, const char* file, SolverMesh& mesh) {
  RecordReader in(folder, file);
  mesh.NREG = in.ReadCount("regions");
  mesh.REGDOF = Table2<int>(mesh.NREG, 6);
  static const FortranFormat kRow("(6L2)");
  for (int r = 1; r <= mesh.NREG; ++r) {
    const std::vector<bool> flags = in.ReadLogicals(kRow, 6);
    // The flags are stored as 0 or 1 in the file's column order, which FlagText and the `allowed`
    // lists of CheckRegionKinds follow.
    for (int k = 1; k <= 6; ++k) mesh.REGDOF(r, k) = OneBased(flags, k) ? 1 : 0;
  }
  in.ExpectEnd("regions");
}

// DATA15.TXT / DATA25.TXT: the region of each triangle, no count line.
void ReadTriangleRegions(const std::filesystem::path& folder, const char* file, SolverMesh& mesh) {
  RecordReader in(folder, file);
  // With no count line in the file, the number of rows comes from NT, so the triangles must have
  // been read before. The region flags must have been too, since NREG bounds the values.
  mesh.MATEL = Array1<int>(mesh.NT, 0);
  for (int t = 1; t <= mesh.NT; ++t) {
    const long long r = in.ReadInteger();
    if (r < 1 || r > mesh.NREG)
      in.Fail("region " + std::to_string(r) + " of triangle " + std::to_string(t) + " is not a region " +
              Range(mesh.NREG));
    mesh.MATEL(t) = static_cast<int>(r);
  }
  in.ExpectEnd("triangles");
}

void CheckTriangleAreas(const SolverMesh& mesh, const char* file) {
  for (int t = 1; t <= mesh.NT; ++t) {
    const TriangleCorners k = CornersOf(mesh, t);
    const double xa = mesh.COORD(k.a, 1), ya = mesh.COORD(k.a, 2);
    const double ux = mesh.COORD(k.b, 1) - xa, uy = mesh.COORD(k.b, 2) - ya;
    const double vx = mesh.COORD(k.c, 1) - xa, vy = mesh.COORD(k.c, 2) - ya;
    // Twice the signed area. Its absolute value is tested, so corners in either turning direction
    // pass.
    const double cross = ux * vy - uy * vx;
    // The square of the longer side at corner a, which makes the test independent of the length
    // unit. Corners (0,0), (1,0) and (0.5,1e-13) give cross 1e-13 against a limit of 1e-12 and are
    // refused. The negated comparison also refuses NaN and three coinciding corners.
    const double scale = std::max(ux * ux + uy * uy, vx * vx + vy * vy);
    // Relative test: a sliver thinner than rounding cannot be integrated.
    if (!(std::fabs(cross) > 1e-12 * scale))
      throw SolverInputError(std::string(file) + ", line " + std::to_string(t + 1) + ": triangle " +
                             std::to_string(t) + " (nodes " + std::to_string(k.a) + ", " + std::to_string(k.b) + ", " +
                             std::to_string(k.c) + ") has no area");
  }
}

}  // namespace

// Needs a triangle whose edges close. Corners a and b come in the stored direction of the first
// edge, so their order says nothing about the turning direction.
TriangleCorners CornersOf(const SolverMesh& mesh, int t) {
  const int e1 = mesh.ITRI(t, 1), e2 = mesh.ITRI(t, 2);
  const int a = mesh.IEDGE(e1, 1), b = mesh.IEDGE(e1, 2);
  int c = mesh.IEDGE(e2, 1);
  // The second edge shares exactly one end with the first, and its other end is the third corner.
  // With edges 4-9 and 9-2, c starts as 9, equals b and becomes 2.
  if (c == a || c == b) c = mesh.IEDGE(e2, 2);
  return {a, b, c};
}

SolverMesh ReadSolverMesh(const std::filesystem::path& folder) {
  SolverMesh mesh;
  ReadVertices(folder, "DATA11.TXT", mesh, mesh.NNODE);
  ReadEdges(folder, "DATA12.TXT", false, mesh.NNODE, mesh);
  ReadTriangles(folder, "DATA13.TXT", mesh);
  ReadRegionFlags(folder, "DATA14.TXT", mesh);
  ReadTriangleRegions(folder, "DATA15.TXT", mesh);
  // ReadVertices sized the table for the vertices alone. Here it grows to NFULL() rows: the first
  // NNODE keep the coordinates read, and the others are 0 on return.
  Table2<double> coord(mesh.NFULL(), 3, 0.0);
  for (int k = 1; k <= mesh.NNODE; ++k)
    for (int j = 1; j <= 3; ++j) coord(k, j) = mesh.COORD(k, j);
  mesh.COORD = std::move(coord);
  CheckTriangleAreas(mesh, "DATA13.TXT");
  return mesh;
}

SolverMesh ReadRefinedMesh(const std::filesystem::path& folder) {
  SolverMesh mesh;
  // Counts vertices and mid-edge nodes together. NNODE can be set only after the edges are read,
  // so the edge check uses this total.
  int nodes = 0;
  ReadVertices(folder, "DATA21.TXT", mesh, nodes);
  ReadEdges(folder, "DATA22.TXT", true, nodes, mesh);
  if (nodes < mesh.NE)
    throw SolverInputError("DATA21.TXT, line 1: " + std::to_string(nodes) +
                           " nodes cannot hold the mid-edge nodes of the " + std::to_string(mesh.NE) +
                           " edges of DATA22.TXT");
  // One mid-edge node per edge is taken off the total: 25 nodes and 16 edges leave 9 vertices. The
  // test above keeps the result from going negative. COORD needs no enlarging here, since the file
  // already lists all nodes.
  mesh.NNODE = nodes - mesh.NE;
  ReadTriangles(folder, "DATA23.TXT", mesh);
  ReadRegionFlags(folder, "DATA24.TXT", mesh);
  ReadTriangleRegions(folder, "DATA25.TXT", mesh);
  CheckTriangleAreas(mesh, "DATA23.TXT");
  return mesh;
}

namespace {

std::string FlagText(const SolverMesh& mesh, int r) {
  // The names stand in the column order of REGDOF, so column k has the name k - 1.
  static const char* kNames[6] = {"Ux", "Uy", "Uz", "Phi", "Psi", "Thau"};
  std::string text;
  for (int k = 1; k <= 6; ++k)
    if (mesh.REGDOF(r, k)) text += (text.empty() ? "" : ", ") + std::string(kNames[k - 1]);
  return text.empty() ? "none" : text;
}

}  // namespace

void CheckRegionKinds(const SolverMesh& mesh, const std::vector<std::array<int, 6>>& allowed,
                      const std::string& accepted) {
  if (mesh.NT == 0) throw SolverInputError("DATA13.TXT: the mesh has no triangles");
  // One slot more than there are regions lets the region number serve as index; slot 0 stays
  // unused.
  std::vector<bool> used(static_cast<size_t>(mesh.NREG) + 1, false);
  for (int t = 1; t <= mesh.NT; ++t) used[static_cast<size_t>(mesh.MATEL(t))] = true;
  for (int r = 1; r <= mesh.NREG; ++r) {
    // A region without triangles may have any flags, since it takes no part in the mesh.
    if (!used[static_cast<size_t>(r)]) continue;
    bool known = false;
    for (const std::array<int, 6>& flags : allowed) {
      bool same = true;
      // Flags are compared as zero or nonzero, and all six must agree: a region with one flag more
      // than an allowed set does not match it.
      for (int k = 1; k <= 6; ++k) same = same && (mesh.REGDOF(r, k) != 0) == (OneBased(flags, k) != 0);
      known = known || same;
    }
    if (!known)
      throw SolverInputError("DATA14.TXT, line " + std::to_string(r + 1) + ": region " + std::to_string(r) +
                             " has the degrees of freedom " + FlagText(mesh, r) + "; " + accepted);
  }
}

void CheckRadii(const SolverMesh& mesh) {
  // Takes the first coordinate as the radius and looks at the vertices alone, not at rows beyond
  // NNODE. A radius of 0, on the axis, is accepted.
  for (int k = 1; k <= mesh.NNODE; ++k)
    if (mesh.COORD(k, 1) < 0)
      throw SolverInputError("DATA11.TXT, line " + std::to_string(k + 1) + ": vertex " + std::to_string(k) +
                             " has the negative radius " + std::to_string(mesh.COORD(k, 1)) +
                             " (a body of revolution lies at r >= 0)");
}

void CheckEdgeMarkers(const SolverMesh& mesh, int NGR) {
  // A marker is a row number of GR.TXT, so NGR must have been read before this call. Marker 0
  // names no row and passes; negative ones were already refused by ReadEdges. With NGR = 8, marker
  // 8 passes and 9 is refused.
  for (int e = 1; e <= mesh.NE; ++e)
    if (mesh.IEDGE(e, 4) > NGR)
      throw SolverInputError("DATA12.TXT, line " + std::to_string(e + 1) + ": boundary marker " +
                             std::to_string(mesh.IEDGE(e, 4)) + " of edge " + std::to_string(e) +
                             " names no row of GR.TXT " + Range(NGR));
}

}  // namespace morvis::solvers
