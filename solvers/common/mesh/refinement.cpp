#include "solvers/common/mesh/refinement.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace morvis::solvers {

std::string DofLayout::DescribePosition(int p) const {
  static const char* kKinds[7] = {"", "u", "v", "w", "fi", "psi", "t"};
  if (p < 1 || p > NEQNS) return "an equation";  // an engine that cannot say which
  const int d = DOFPRM(p);
  return "equation " + std::to_string(p) + " (node " + std::to_string(DOFNOD(d)) + ", " + kKinds[DOFKND(d)] + ")";
}

void TriangleNodes(const SolverMesh& mesh, int t, int nodes[6]) {
  for (int j = 0; j < 3; ++j) {
    const int e = mesh.ITRI(t, j + 1);
    nodes[2 * j] = mesh.IEDGE(e, 1);
    nodes[2 * j + 1] = mesh.IEDGE(e, 2);
  }
  // The nodes above are the corners, each twice; replace the repeats by the
  // mid-edge nodes so that the list holds the six nodes once each.
  int corners[3] = {nodes[0], nodes[1], nodes[2] == nodes[0] || nodes[2] == nodes[1] ? nodes[3] : nodes[2]};
  for (int j = 0; j < 3; ++j) nodes[j] = corners[j];
  for (int j = 0; j < 3; ++j) nodes[3 + j] = mesh.IEDGE(mesh.ITRI(t, j + 1), 3);
}

void MTRINC(SolverMesh& mesh, NodeGraph& graph) {
  const int nfull = mesh.NFULL();
  for (int i = 1; i <= mesh.NE; ++i) {
    const int a = mesh.IEDGE(i, 1), b = mesh.IEDGE(i, 2);
    mesh.IEDGE(i, 3) = mesh.NNODE + i;
    for (int k = 1; k <= 3; ++k) mesh.COORD(mesh.NNODE + i, k) = (mesh.COORD(a, k) + mesh.COORD(b, k)) * 0.5;
  }
  // Node-to-triangle index.
  // start(n) .. start(n+1)-1 will hold node n's triangles.
  Array1<int> start(nfull + 1, 0);
  {
    std::vector<int> count(static_cast<size_t>(nfull) + 2, 0);
    for (int t = 1; t <= mesh.NT; ++t) {
      int nodes[6];
      TriangleNodes(mesh, t, nodes);
      for (int n : nodes) ++count[static_cast<size_t>(n)];
    }
    start(1) = 1;
    for (int n = 1; n <= nfull; ++n) start(n + 1) = start(n) + count[static_cast<size_t>(n)];
  }
  Array1<int> triangles(std::max(start(nfull + 1) - 1, 1), 0);
  {
    Array1<int> fill = start;
    for (int t = 1; t <= mesh.NT; ++t) {
      int nodes[6];
      TriangleNodes(mesh, t, nodes);
      for (int n : nodes) triangles(fill(n)++) = t;
    }
  }
  // Neighbour lists: the other nodes of the node's triangles, once each.
  graph.XADJ.assign(nfull + 1, 0);
  graph.XADJ(1) = 1;
  std::vector<int> adjacency;
  adjacency.reserve(static_cast<size_t>(nfull) * 12);
  std::vector<int> stamp(static_cast<size_t>(nfull) + 1, 0);
  std::vector<int> list;
  for (int n = 1; n <= nfull; ++n) {
    list.clear();
    stamp[static_cast<size_t>(n)] = n;
    for (int k = start(n); k < start(n + 1); ++k) {
      int nodes[6];
      TriangleNodes(mesh, triangles(k), nodes);
      for (int m : nodes)
        if (stamp[static_cast<size_t>(m)] != n) {
          stamp[static_cast<size_t>(m)] = n;
          list.push_back(m);
        }
    }
    std::sort(list.begin(), list.end());
    adjacency.insert(adjacency.end(), list.begin(), list.end());
    graph.XADJ(n + 1) = graph.XADJ(n) + static_cast<int>(list.size());
  }
  adjacency.push_back(0);  // the closing entry ADJNCY(XADJ(NFULL+1))
  graph.ADJNCY.values() = std::move(adjacency);
}

void CoupledDofs(const NodeGraph& graph, const DofLayout& dofs, int n, std::vector<int>& list) {
  list.clear();
  bool own_listed = false;
  auto add_node = [&](int m) {
    for (int q = dofs.CHADJ(m); q < dofs.CHADJ(m + 1); ++q) list.push_back(dofs.DOFLST(q));
  };
  for (int j = graph.XADJ(n); j < graph.XADJ(n + 1); ++j) {
    const int m = graph.ADJNCY(j);
    if (!own_listed && m > n) {
      add_node(n);
      own_listed = true;
    }
    add_node(m);
  }
  if (!own_listed) add_node(n);
}

void NumberDofs(const SolverMesh& mesh, const NodeGraph& graph, const Array1<int>& PERM, DofLayout& dofs) {
  const int nfull = mesh.NFULL();
  // 1. Node flags: the union over the regions of the node's triangles.
  dofs.NODDOF = Table2<int>(nfull, 6, 0);
  for (int t = 1; t <= mesh.NT; ++t) {
    int nodes[6];
    TriangleNodes(mesh, t, nodes);
    const int r = mesh.MATEL(t);
    for (int m : nodes)
      for (int k = 1; k <= 6; ++k)
        if (mesh.REGDOF(r, k)) dofs.NODDOF(m, k) = 1;
  }
  // 2. Numbering node by node, in flag order.
  dofs.NEQNS = 0;
  dofs.CHADJ.assign(nfull + 1, 0);
  dofs.CHADJ(1) = 1;
  dofs.DOFLST.clear();
  dofs.DOFNOD.clear();
  dofs.DOFKND.clear();
  for (int n = 1; n <= nfull; ++n) {
    int count = 0;
    for (int k = 1; k <= 6; ++k)
      if (dofs.NODDOF(n, k)) {
        ++dofs.NEQNS;
        ++count;
        dofs.DOFLST.push_back(dofs.NEQNS);
        dofs.DOFNOD.push_back(n);
        dofs.DOFKND.push_back(k);
      }
    dofs.CHADJ(n + 1) = dofs.CHADJ(n) + count;
  }
  // 3. Row pointers of the DOF graph: a DOF of node n is coupled with every
  // DOF of n's neighbours and with the other DOFs of n.
  dofs.UADJ.assign(dofs.NEQNS + 1, 0);
  dofs.UADJ(1) = 1;
  for (int n = 1; n <= nfull; ++n) {
    int coupled = dofs.CountOf(n) - 1;
    for (int j = graph.XADJ(n); j < graph.XADJ(n + 1); ++j) coupled += dofs.CountOf(graph.ADJNCY(j));
    for (int q = dofs.CHADJ(n); q < dofs.CHADJ(n + 1); ++q) {
      const int d = dofs.DOFLST(q);
      dofs.UADJ(d + 1) = dofs.UADJ(d) + coupled;
    }
  }
  dofs.DOFADJ.clear();
  // 4. DOF order: the node order, each node's DOFs together in flag order.
  dofs.DOFPRM.assign(dofs.NEQNS, 0);
  dofs.DOFINV.assign(dofs.NEQNS, 0);
  int pos = 0;
  for (int i = 1; i <= nfull; ++i) {
    const int n = PERM(i);
    for (int q = dofs.CHADJ(n); q < dofs.CHADJ(n + 1); ++q) {
      const int d = dofs.DOFLST(q);
      dofs.DOFINV(d) = ++pos;
      dofs.DOFPRM(pos) = d;
    }
  }
}

void ListDofGraph(const NodeGraph& graph, DofLayout& dofs) {
  // Written in place: the lists of one node's DOFs differ only in the DOF
  // itself, so the node's list is gathered once (ascending, as DOFs are
  // numbered node by node) and copied for each.
  dofs.DOFADJ.assign(dofs.UADJ(dofs.NEQNS + 1) - 1, 0);
  int* out = dofs.DOFADJ.one_based();
  std::vector<int> list;
  for (int n = 1; n + 1 <= dofs.CHADJ.size(); ++n) {
    if (dofs.CountOf(n) == 0) continue;
    CoupledDofs(graph, dofs, n, list);
    for (int q = dofs.CHADJ(n); q < dofs.CHADJ(n + 1); ++q) {
      const int d = dofs.DOFLST(q);
      int at = dofs.UADJ(d);
      for (int e : list)
        if (e != d) out[at++] = e;
      assert(at == dofs.UADJ(d + 1));
    }
  }
}

void SIMCOM(const SolverMesh& mesh, const NodeGraph& graph, const Array1<int>& PERM, DofLayout& dofs) {
  NumberDofs(mesh, graph, PERM, dofs);
  ListDofGraph(graph, dofs);
}

}  // namespace morvis::solvers
