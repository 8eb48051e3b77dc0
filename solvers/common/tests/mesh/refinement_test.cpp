#include "solvers/common/mesh/refinement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/tests/mesh_builder.h"

namespace morvis::solvers {
namespace {

using V = std::vector<int>;

TEST(MTRINC, OneTriangleGivesSixMutuallyAdjacentNodes) {
  SolverMesh mesh = MakeMesh({{0, 0}, {2, 0}, {0, 2}}, {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}}, {{1, 2, 3}}, {kElastic}, {1});
  NodeGraph g;
  MTRINC(mesh, g);
  EXPECT_EQ(Values(g.XADJ), (V{1, 6, 11, 16, 21, 26, 31}));
  EXPECT_EQ(Values(g.ADJNCY), (V{2, 3, 4, 5, 6, 1, 3, 4, 5, 6, 1, 2, 4, 5, 6, 1, 2, 3, 5, 6, 1, 2, 3, 4, 6,
                                 1, 2, 3, 4, 5, 0}));
  // Mid-edge nodes numbered NNODE + edge, at the mean of the ends.
  EXPECT_EQ(mesh.IEDGE(1, 3), 4);
  EXPECT_EQ(mesh.IEDGE(3, 3), 6);
  EXPECT_DOUBLE_EQ(mesh.COORD(5, 1), 1.0);
  EXPECT_DOUBLE_EQ(mesh.COORD(5, 2), 1.0);
  EXPECT_DOUBLE_EQ(mesh.COORD(6, 1), 0.0);
  EXPECT_DOUBLE_EQ(mesh.COORD(6, 2), 1.0);
}

TEST(MTRINC, TwoTrianglesShareTheirEdgeNodes) {
  SolverMesh mesh = TwoTriangles(kElastic, kElastic);
  NodeGraph g;
  MTRINC(mesh, g);
  // Nodes 5..9 are the middles of edges 1..5; 1, 3 and 7 (the shared edge)
  // see both triangles.
  EXPECT_EQ(Values(g.XADJ), (V{1, 9, 14, 22, 27, 32, 37, 45, 50, 55}));
  const V expected[9] = {{2, 3, 4, 5, 6, 7, 8, 9}, {1, 3, 5, 6, 7}, {1, 2, 4, 5, 6, 7, 8, 9},
                         {1, 3, 7, 8, 9},          {1, 2, 3, 6, 7}, {1, 2, 3, 5, 7},
                         {1, 2, 3, 4, 5, 6, 8, 9}, {1, 3, 4, 7, 9}, {1, 3, 4, 7, 8}};
  for (int n = 1; n <= 9; ++n) {
    V list;
    for (int j = g.XADJ(n); j < g.XADJ(n + 1); ++j) list.push_back(g.ADJNCY(j));
    EXPECT_EQ(list, expected[n - 1]) << "node " << n;
  }
  EXPECT_EQ(g.ADJNCY(g.XADJ(10)), 0);
}

TEST(SIMCOM, NodesTakeTheUnionOfTheirRegionsFlags) {
  SolverMesh mesh = TwoTriangles(kPiezo, kElastic);
  NodeGraph g;
  MTRINC(mesh, g);
  Array1<int> perm(9);
  for (int i = 1; i <= 9; ++i) perm(i) = 10 - i;  // any order: nodes reversed
  DofLayout d;
  SIMCOM(mesh, g, perm, d);
  // Nodes of the piezoelectric triangle (1, 2, 3, 5, 6, 7) carry u, v, fi;
  // those of the elastic one only (4, 8, 9) u, v.
  EXPECT_EQ(d.NEQNS, 6 * 3 + 3 * 2);
  EXPECT_EQ(Values(d.CHADJ), (V{1, 4, 7, 10, 12, 15, 18, 21, 23, 25}));
  EXPECT_EQ(d.DOFKND(7), kDofU);
  EXPECT_EQ(d.DOFKND(9), kDofPhi);
  EXPECT_EQ(d.DOFKND(11), kDofV);  // node 4: u, v only
  EXPECT_EQ(d.DOFNOD(12), 5);
  // The DOF order follows the node order, a node's DOFs together in flag order.
  EXPECT_EQ(d.DOFPRM(1), 23);  // node 9: u
  EXPECT_EQ(d.DOFPRM(2), 24);  // node 9: v
  EXPECT_EQ(d.DOFPRM(3), 21);  // node 8: u
  for (int i = 1; i <= d.NEQNS; ++i) EXPECT_EQ(d.DOFINV(d.DOFPRM(i)), i);
  // DOF 2 (node 1, v) is coupled with all DOFs of node 1's eight neighbours
  // and with u and fi of node 1.
  V list;
  for (int j = d.UADJ(2); j < d.UADJ(3); ++j) list.push_back(d.DOFADJ(j));
  V expected;
  for (int j = 1; j < 25; ++j)
    if (j != 2) expected.push_back(j);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(d.PositionOf(4, kDofPhi), 0);
  EXPECT_EQ(d.PositionOf(1, kDofPhi), d.DOFINV(3));
}

TEST(SIMCOM, AllPiezoelectricNumbersThreePerNode) {
  SolverMesh mesh = TwoTriangles(kPiezo, kPiezo);
  NodeGraph g;
  MTRINC(mesh, g);
  Array1<int> perm(9);
  GENRCM(9, g.XADJ, g.ADJNCY, perm);
  DofLayout d;
  SIMCOM(mesh, g, perm, d);
  EXPECT_EQ(d.NEQNS, 27);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(d.CHADJ(n), 3 * n - 2);
  for (int k = 1; k <= 27; ++k) EXPECT_EQ(d.DOFKND(k), (V{kDofU, kDofV, kDofPhi})[static_cast<size_t>((k - 1) % 3)]);
}

// An n x n grid of unit squares, each cut along a diagonal (alternating), the
// triangles of the left half in region 1 (`left` flags), the rest in region 2.
SolverMesh Grid(int n, std::array<int, 6> left, std::array<int, 6> right) {
  std::vector<std::array<double, 2>> vertices;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) vertices.push_back({double(i), double(j)});
  auto vertex = [n](int i, int j) { return j * (n + 1) + i + 1; };
  std::vector<std::array<int, 3>> edges;
  std::map<std::pair<int, int>, int> edge_of;
  auto edge = [&](int a, int b) {
    const auto key = std::minmax(a, b);
    auto [at, added] = edge_of.emplace(key, static_cast<int>(edges.size()) + 1);
    if (added) edges.push_back({a, b, 0});
    return at->second;
  };
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> regions;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
      const std::array<std::array<int, 3>, 2> halves =
          (i + j) % 2 ? std::array<std::array<int, 3>, 2>{{{a, b, c}, {a, c, d}}}
                      : std::array<std::array<int, 3>, 2>{{{a, b, d}, {b, c, d}}};
      for (const auto& t : halves) {
        triangles.push_back({edge(t[0], t[1]), edge(t[1], t[2]), edge(t[2], t[0])});
        regions.push_back(2 * i < n ? 1 : 2);
      }
    }
  return MakeMesh(vertices, edges, triangles, {left, right}, regions);
}

// The DOF graph straight from the triangles: two DOFs are coupled when one
// triangle holds both of their nodes (a DOF is not coupled with itself).
std::vector<std::set<int>> CoupledByTriangles(const SolverMesh& mesh, const DofLayout& d) {
  std::vector<std::set<int>> coupled(static_cast<size_t>(d.NEQNS) + 1);
  for (int t = 1; t <= mesh.NT; ++t) {
    int nodes[6];
    TriangleNodes(mesh, t, nodes);
    for (int a : nodes)
      for (int b : nodes)
        for (int p = d.CHADJ(a); p < d.CHADJ(a + 1); ++p)
          for (int q = d.CHADJ(b); q < d.CHADJ(b + 1); ++q)
            if (d.DOFLST(p) != d.DOFLST(q)) coupled[static_cast<size_t>(d.DOFLST(p))].insert(d.DOFLST(q));
  }
  return coupled;
}

TEST(DofGraph, ListsAndMatrixPatternAreTheCouplingsOfTheTriangles) {
  struct Case {
    const char* name;
    std::array<int, 6> left, right;
    bool move_one_dof_last;  // as a floating electrode's representative is
  };
  const Case cases[] = {{"all piezoelectric", kPiezo, kPiezo, false},
                        {"piezoelectric beside elastic", kPiezo, kElastic, false},
                        {"one DOF moved last", kPiezo, kElastic, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolverMesh mesh = Grid(4, c.left, c.right);
    NodeGraph g;
    MTRINC(mesh, g);
    Array1<int> perm;
    GENRCM(mesh.NFULL(), g.XADJ, g.ADJNCY, perm);
    DofLayout d;
    SIMCOM(mesh, g, perm, d);
    const std::vector<std::set<int>> expected = CoupledByTriangles(mesh, d);
    for (int k = 1; k <= d.NEQNS; ++k) {
      const std::vector<int> list(d.DOFADJ.values().begin() + d.UADJ(k) - 1,
                                  d.DOFADJ.values().begin() + d.UADJ(k + 1) - 1);
      EXPECT_EQ(list, std::vector<int>(expected[static_cast<size_t>(k)].begin(),
                                       expected[static_cast<size_t>(k)].end()))
          << "DOF " << k;
    }
    if (c.move_one_dof_last) {
      // The fi of vertex (1, 2), inside the piezoelectric half, to the end.
      const int moved = d.PositionOf(2 * 5 + 1 + 1, kDofPhi);
      ASSERT_GT(moved, 0);
      const int dof = d.DOFPRM(moved);
      for (int i = moved; i < d.NEQNS; ++i) {
        d.DOFPRM(i) = d.DOFPRM(i + 1);
        d.DOFINV(d.DOFPRM(i)) = i;
      }
      d.DOFPRM(d.NEQNS) = dof;
      d.DOFINV(dof) = d.NEQNS;
    }
    // Without the lists: the same row pointers, and the matrix over the
    // same graph in solver order, its profile FNENV's envelope.
    DofLayout bare;
    NumberDofs(mesh, g, perm, bare);
    EXPECT_TRUE(bare.DOFADJ.empty());
    EXPECT_EQ(Values(bare.UADJ), Values(d.UADJ));
    bare.DOFPRM = d.DOFPRM;
    bare.DOFINV = d.DOFINV;
    const SparseSymmetricMatrix<double> A = DofGraphMatrix<double>(g, bare);
    ASSERT_EQ(A.size(), d.NEQNS);
    for (int i = 1; i <= d.NEQNS; ++i) {
      std::vector<int> row;
      for (int e : expected[static_cast<size_t>(d.DOFPRM(i))]) row.push_back(d.DOFINV(e));
      std::sort(row.begin(), row.end());
      EXPECT_EQ(std::vector<int>(A.RowColumns(i), A.RowColumns(i) + A.RowLength(i)), row) << "row " << i;
    }
    Array1<EnvIndex> xenv;
    EnvIndex envsze = 0;
    int bandw = 0;
    FNENV(d.NEQNS, d.UADJ, d.DOFADJ, d.DOFPRM, d.DOFINV, xenv, envsze, bandw);
    EXPECT_EQ(A.EnvelopeSize(), envsze);
    EXPECT_EQ(Values(A.EnvelopeXENV()), Values(xenv));
  }
}

}  // namespace
}  // namespace morvis::solvers
