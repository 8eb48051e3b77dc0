#pragma once
// Refinement of the 3-node mesh to 6-node triangles and the numbering of the
// degrees of freedom (DOF).
//
//   MTRINC  puts a node in the middle of every edge (node NNODE + edge number,
//           at the mean of the ends: on the chord, even for a drawn arc) and
//           builds the node graph: two nodes are adjacent when one triangle
//           holds both; each list is sorted ascending and followed, after the
//           last node, by one closing 0 (ADJNCY(XADJ(NFULL+1)) = 0).
//   SIMCOM  gives every node the union of the DOF flags of the regions of its
//           triangles, numbers the DOFs node by node (within a node in flag
//           order u, v, fi, ...), builds the DOF graph (a DOF is coupled with
//           every DOF of the adjacent nodes and with the other DOFs of its
//           node) and turns the node order PERM into the DOF order
//           DOFPRM/DOFINV, keeping each node's DOFs together in flag order.
//
// Both run in time proportional to the mesh (a node's triangles are found
// through a node-to-triangle index, not by scanning all triangles).
#include <string>
#include <vector>

#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

/// Node graph of the refined mesh.
struct NodeGraph {
  Array1<int> XADJ;    ///< NFULL + 1 pointers
  Array1<int> ADJNCY;  ///< neighbour lists, then one closing 0
};

/// DOF numbering, DOF graph and DOF order of a run.
struct DofLayout {
  int NEQNS = 0;
  Table2<int> NODDOF;  ///< NFULL x 6: DOF flags of each node (0 or 1)
  Array1<int> CHADJ;   ///< NFULL + 1: node n's DOFs are DOFLST(CHADJ(n) .. CHADJ(n+1)-1)
  Array1<int> DOFLST;  ///< DOF numbers node by node (DOFLST(j) = j)
  Array1<int> DOFNOD;  ///< NEQNS: node of each DOF
  Array1<int> DOFKND;  ///< NEQNS: kind (flag index 1..6) of each DOF
  Array1<int> UADJ;    ///< NEQNS + 1 pointers of the DOF graph
  Array1<int> DOFADJ;  ///< coupled DOFs of each DOF, ascending
  Array1<int> DOFPRM;  ///< NEQNS: DOF at solver position i
  Array1<int> DOFINV;  ///< NEQNS: solver position of DOF d

  /// Number of DOFs of node n.
  int CountOf(int n) const { return CHADJ(n + 1) - CHADJ(n); }
  /// Input number of node n's DOF of `kind`, 0 when the node has none.
  int DofOf(int n, int kind) const {
    for (int j = CHADJ(n); j < CHADJ(n + 1); ++j)
      if (DOFKND(DOFLST(j)) == kind) return DOFLST(j);
    return 0;
  }
  /// Solver position of node n's DOF of `kind`, 0 when the node has none.
  int PositionOf(int n, int kind) const {
    const int d = DofOf(n, kind);
    return d == 0 ? 0 : DOFINV(d);
  }
  /// "equation 12 (node 5, fi)" for solver position p, for messages ("an
  /// equation" when p names none).
  std::string DescribePosition(int p) const;
};

/// The six nodes of triangle t as its edges hold them (ends and mid-edge node
/// of each edge); valid after MTRINC.
void TriangleNodes(const SolverMesh& mesh, int t, int nodes[6]);

/// Mid-edge nodes (COORD rows NNODE+1..NFULL, IEDGE column 3) and node graph.
void MTRINC(SolverMesh& mesh, NodeGraph& graph);

/// DOF flags, numbering and graph; DOFPRM/DOFINV from the node order PERM.
/// The same as NumberDofs followed by ListDofGraph.
void SIMCOM(const SolverMesh& mesh, const NodeGraph& graph, const Array1<int>& PERM, DofLayout& dofs);

/// SIMCOM without the DOF graph's lists: flags, numbering, the graph's row
/// pointers UADJ (its size, for the listing) and the DOF order; DOFADJ is
/// left empty. For a solver that builds its matrix pattern straight from the
/// node graph (DofGraphMatrix in assembly.h), the lists would only be copied.
void NumberDofs(const SolverMesh& mesh, const NodeGraph& graph, const Array1<int>& PERM, DofLayout& dofs);

/// Fills DOFADJ over the row pointers NumberDofs set.
void ListDofGraph(const NodeGraph& graph, DofLayout& dofs);

/// The DOFs coupled with the DOFs of node n, i.e. the DOFs of n and of its
/// neighbours, ascending, into `list` (cleared first). Node n's own DOFs are
/// in the list: each of them is coupled with the others, not with itself.
void CoupledDofs(const NodeGraph& graph, const DofLayout& dofs, int n, std::vector<int>& list);

}  // namespace morvis::solvers
