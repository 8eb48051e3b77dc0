#include "solvers/common/electrode_order.h"

#include <map>
#include <vector>

namespace morvis::solvers {

void OrderElectrodeRepresentativesLast(const SolverMesh& mesh, const BoundaryTables& tables, DofLayout& dofs) {
  // Nodes on an edge of prescribed potential become prescribed, not members.
  std::vector<char> prescribed(static_cast<size_t>(mesh.NFULL()) + 1, 0);
  for (int e = 1; e <= mesh.NE; ++e) {
    const int g = mesh.IEDGE(e, 4);
    if (g != 0 && tables.GR(g, kGrPhiKind) == 1)
      for (int k = 1; k <= 3; ++k) prescribed[static_cast<size_t>(mesh.IEDGE(e, k))] = 1;
  }
  // The groups in the order the conditions meet their edges; a node belongs
  // to the first group that meets it. Each group's first own potential moves.
  std::map<int, int> group_of_key;      // ContactGroup -> group index
  std::vector<int> chosen;              // per group: the DOF that moves, 0 none yet
  std::vector<int> owner(static_cast<size_t>(mesh.NFULL()) + 1, -1);
  for (int t = 1; t <= mesh.NT; ++t)
    for (int j = 1; j <= 3; ++j) {
      const int e = mesh.ITRI(t, j);
      const int g = mesh.IEDGE(e, 4);
      if (g == 0 || tables.GR(g, kGrPhiKind) != 2) continue;
      const auto [it, fresh] = group_of_key.emplace(tables.GR(g, kGrGroup), static_cast<int>(chosen.size()));
      if (fresh) chosen.push_back(0);
      const int group = it->second;
      for (int k = 1; k <= 3; ++k) {
        const int m = mesh.IEDGE(e, k);
        const int d = dofs.DofOf(m, kDofPhi);
        if (d == 0 || prescribed[static_cast<size_t>(m)] || owner[static_cast<size_t>(m)] >= 0) continue;
        owner[static_cast<size_t>(m)] = group;
        if (chosen[static_cast<size_t>(group)] == 0) chosen[static_cast<size_t>(group)] = d;
      }
    }
  std::vector<char> moves(static_cast<size_t>(dofs.NEQNS) + 1, 0);
  int moved = 0;
  for (int d : chosen)
    if (d != 0) {
      moves[static_cast<size_t>(d)] = 1;
      ++moved;
    }
  if (moved == 0) return;
  // The others keep their order; the chosen ones follow, group by group.
  Array1<int> order(dofs.NEQNS);
  int next = 0;
  for (int i = 1; i <= dofs.NEQNS; ++i)
    if (!moves[static_cast<size_t>(dofs.DOFPRM(i))]) order(++next) = dofs.DOFPRM(i);
  for (int d : chosen)
    if (d != 0) order(++next) = d;
  for (int i = 1; i <= dofs.NEQNS; ++i) {
    dofs.DOFPRM(i) = order(i);
    dofs.DOFINV(order(i)) = i;
  }
}

}  // namespace morvis::solvers
