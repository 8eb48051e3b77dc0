/*
 * Turns literal lists of vertices, edges, triangles and region flags into the 1-based tables of a
 * SolverMesh, so that a test needs no files. MakeMesh does the filling, and TwoTriangles calls it
 * with a fixed square and the flags of two regions. TestTriangle stands apart from the mesh: it
 * holds the node coordinates that an element routine takes directly.
 */
#pragma once
// In-memory meshes for the routine tests (the file readers have their own).
#include <array>
#include <vector>

#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

inline SolverMesh MakeMesh(const std::vector<std::array<double, 2>>& vertices,
                           const std::vector<std::array<int, 3>>& edges,  // ends and marker
                           const std::vector<std::array<int, 3>>& triangles,
                           const std::vector<std::array<int, 6>>& region_flags,
                           const std::vector<int>& triangle_regions) {
  SolverMesh m;
  m.NNODE = static_cast<int>(vertices.size());
  m.NE = static_cast<int>(edges.size());
  m.NT = static_cast<int>(triangles.size());
  m.NREG = static_cast<int>(region_flags.size());
  // Only the first NNODE rows are filled below; the rows beyond stay 0 until a caller places the
  // mid-edge nodes there.
  m.COORD = Table2<double>(m.NFULL(), 3, 0.0);
  for (int k = 1; k <= m.NNODE; ++k) {
    m.COORD(k, 1) = OneBased(vertices, k)[0];
    m.COORD(k, 2) = OneBased(vertices, k)[1];
  }
  m.IEDGE = Table2<int>(m.NE, 4, 0);
  for (int e = 1; e <= m.NE; ++e) {
    m.IEDGE(e, 1) = OneBased(edges, e)[0];
    m.IEDGE(e, 2) = OneBased(edges, e)[1];
    // The marker goes to column 4; column 3, the number of the mid-edge node, stays 0 here.
    m.IEDGE(e, 4) = OneBased(edges, e)[2];
  }
  // A triangle lists its three edges, not its vertices: {3, 4, 5} in TwoTriangles is bounded by
  // edges 3-1, 3-4 and 4-1.
  m.ITRI = Table2<int>(m.NT, 4, 0);
  for (int t = 1; t <= m.NT; ++t)
    for (int j = 1; j <= 3; ++j) m.ITRI(t, j) = OneBased(OneBased(triangles, t), j);
  m.REGDOF = Table2<int>(m.NREG, 6, 0);
  for (int r = 1; r <= m.NREG; ++r)
    for (int k = 1; k <= 6; ++k) m.REGDOF(r, k) = OneBased(OneBased(region_flags, r), k);
  m.MATEL = Array1<int>(m.NT, 0);
  for (int t = 1; t <= m.NT; ++t) m.MATEL(t) = OneBased(triangle_regions, t);
  return m;
}

inline constexpr std::array<int, 6> kPiezo = {1, 1, 0, 1, 0, 0};
inline constexpr std::array<int, 6> kElastic = {1, 1, 0, 0, 0, 0};

/// The unit square cut along its diagonal 1-3 into two triangles:
/// vertices 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1); edges 1-2, 2-3, 3-1, 3-4, 4-1.
inline SolverMesh TwoTriangles(std::array<int, 6> first_region, std::array<int, 6> second_region) {
  return MakeMesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}, {3, 4, 0}, {4, 1, 0}},
                  {{1, 2, 3}, {3, 4, 5}}, {first_region, second_region}, {1, 2});
}

/// One element's node coordinates in local order (1..6; 0 unused): the three
/// corners as given, then the middles of sides 1-2, 2-3, 3-1.
struct TestTriangle {
  double x[7], y[7];
  TestTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double cx[3] = {x1, x2, x3}, cy[3] = {y1, y2, y3};
    for (int i = 0; i < 3; ++i) {
      x[i + 1] = cx[i];
      y[i + 1] = cy[i];
      // The modulus closes the loop: i = 2 puts the middle of side 3-1 in x[6], as (cx[2] + cx[0])
      // / 2.
      x[i + 4] = (cx[i] + cx[(i + 1) % 3]) / 2;
      y[i + 4] = (cy[i] + cy[(i + 1) % 3]) / 2;
    }
    x[0] = y[0] = 0;
  }
  /// Signed area: positive for counter-clockwise corners.
  double Area() const { return ((x[2] - x[1]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[1])) / 2; }
};

template <class T>
std::vector<T> Values(const Array1<T>& a) {
  return a.values();
}

}  // namespace morvis::solvers
