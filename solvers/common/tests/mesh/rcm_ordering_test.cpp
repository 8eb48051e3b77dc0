#include "solvers/common/mesh/rcm_ordering.h"

#include <gtest/gtest.h>

#include <vector>

#include "solvers/common/mesh/refinement.h"
#include "solvers/common/tests/mesh_builder.h"

namespace morvis::solvers {
namespace {

using V = std::vector<int>;

// Graph from neighbour lists (1-based nodes).
struct Graph {
  Array1<int> XADJ, ADJNCY;
  explicit Graph(const std::vector<V>& lists) {
    XADJ.assign(static_cast<int>(lists.size()) + 1, 0);
    XADJ(1) = 1;
    for (size_t i = 0; i < lists.size(); ++i) {
      for (int m : lists[i]) ADJNCY.push_back(m);
      XADJ(static_cast<int>(i) + 2) = XADJ(static_cast<int>(i) + 1) + static_cast<int>(lists[i].size());
    }
    ADJNCY.push_back(0);
  }
  int n() const { return XADJ.size() - 1; }
};

struct OrderCase {
  const char* name;
  std::vector<V> lists;
  V perm;                 // worked out by hand from the algorithm
  std::vector<EnvIndex> xenv;  // node graph envelope under that order
  int bandw;
};

TEST(GENRCM, HandCheckedGraphs) {
  const OrderCase cases[] = {
      {"path 1-2-3 keeps root 1", {{2}, {1, 3}, {2}}, {3, 2, 1}, {1, 1, 2, 3}, 1},
      {"isolated nodes", {{}, {}, {}}, {1, 2, 3}, {1, 1, 1, 1}, 0},
      // Component {1, 3} first (smallest node), then the path 2-4-5.
      {"two components", {{3}, {4}, {1}, {2, 5}, {4}}, {3, 1, 5, 4, 2}, {1, 1, 2, 2, 3, 4}, 1},
      // Root 1 moves to the far leaf 5 of a longest path; the leaves 3 and 1
      // of equal degree keep their adjacency order.
      {"pseudo-peripheral root", {{2}, {1, 3, 4}, {2}, {2, 5}, {4}}, {3, 1, 2, 4, 5}, {1, 1, 1, 3, 4, 5}, 2},
      // Root search walks 1 -> 6 -> 2; in the group {4, 5} reached from 3,
      // node 5 (degree 1) goes before node 4 (degree 2).
      {"degree order within a level",
       {{2, 3}, {1}, {1, 4, 5}, {3, 6}, {3}, {4}},
       {6, 4, 5, 3, 1, 2},
       {1, 1, 2, 2, 4, 5, 6},
       2},
  };
  for (const OrderCase& c : cases) {
    Graph g(c.lists);
    const Array1<int> xadj_before = g.XADJ;
    Array1<int> perm;
    GENRCM(g.n(), g.XADJ, g.ADJNCY, perm);
    EXPECT_EQ(Values(perm), c.perm) << c.name;
    EXPECT_EQ(Values(g.XADJ), Values(xadj_before)) << c.name << ": XADJ comes back unchanged";
    Array1<int> invp(g.n());
    for (int i = 1; i <= g.n(); ++i) invp(perm(i)) = i;
    Array1<EnvIndex> xenv;
    EnvIndex envsze = 0;
    int bandw = 0;
    FNENV(g.n(), g.XADJ, g.ADJNCY, perm, invp, xenv, envsze, bandw);
    EXPECT_EQ(Values(xenv), c.xenv) << c.name;
    EXPECT_EQ(envsze, c.xenv.back() - 1) << c.name;
    EXPECT_EQ(bandw, c.bandw) << c.name;
  }
}

TEST(FNENV, ANodesLaterDofsReachItsEarlierOnes) {
  // One triangle with three DOFs per node, identity node order: the first DOF
  // of node 1 has no earlier column, its second reaches the first, the third
  // the first two; every DOF of node 2 reaches back to DOF 1.
  SolverMesh mesh = MakeMesh({{0, 0}, {1, 0}, {0, 1}}, {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}}, {{1, 2, 3}}, {kPiezo}, {1});
  NodeGraph g;
  MTRINC(mesh, g);
  Array1<int> perm(6);
  for (int i = 1; i <= 6; ++i) perm(i) = i;
  DofLayout d;
  SIMCOM(mesh, g, perm, d);
  Array1<EnvIndex> xenv;
  EnvIndex envsze = 0;
  int bandw = 0;
  FNENV(d.NEQNS, d.UADJ, d.DOFADJ, d.DOFPRM, d.DOFINV, xenv, envsze, bandw);
  // Dense coupling: row i stores columns 1..i-1.
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(xenv(i + 1) - xenv(i), i - 1) << "row " << i;
  EXPECT_EQ(envsze, 18 * 17 / 2);
  EXPECT_EQ(bandw, 17);
}

}  // namespace
}  // namespace morvis::solvers
