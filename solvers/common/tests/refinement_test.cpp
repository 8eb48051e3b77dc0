#include "solvers/common/refinement.h"

#include <gtest/gtest.h>

#include "solvers/common/rcm_ordering.h"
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

}  // namespace
}  // namespace morvis::solvers
