#include "solvers/common/mesh/electrode_order.h"

#include <map>
#include <vector>

#include "solvers/common/mesh/element_geometry.h"

namespace morvis::solvers {

void OrderGroupRepresentativesLast(const SolverMesh& mesh, const BoundaryTables& tables, DofLayout& dofs) {
  // Nodes on an edge of prescribed potential become prescribed, not members;
  // nodes with a displacement condition may have their first displacement
  // held or turned, and are no choice for a punch; nodes on a free surface
  // hold psi = 0.
  std::vector<char> prescribed(static_cast<size_t>(mesh.NFULL()) + 1, 0);
  std::vector<char> held(static_cast<size_t>(mesh.NFULL()) + 1, 0);
  std::vector<char> free_surface(static_cast<size_t>(mesh.NFULL()) + 1, 0);
  for (int e = 1; e <= mesh.NE; ++e) {
    const int g = mesh.IEDGE(e, 4);
    if (g == 0) continue;
    for (int k = 1; k <= 3; ++k) {
      const auto m = static_cast<size_t>(mesh.IEDGE(e, k));
      if (tables.GR(g, kGrPhiKind) == 1) prescribed[m] = 1;
      if (tables.GR(g, kGrUnOn) == 1 || tables.GR(g, kGrUtOn) == 1) held[m] = 1;
      if (tables.GR(g, kGrAcousticKind) == 1) free_surface[m] = 1;
    }
  }
  for (int i = 1; i <= tables.NGRF; ++i)
    if (tables.GRF(i, kGrfUnxKind) != 0 || tables.GRF(i, kGrfUtyKind) != 0)
      held[static_cast<size_t>(tables.GRF(i, kGrfVertex))] = 1;
  // The groups in the order the conditions meet their edges; a node belongs
  // to the first group of its kind that meets it. Each group's first own
  // DOF that no condition can hold moves.
  std::map<int, int> electrode_of_key, punch_of_edge, psi_of_edge;  // -> group index
  std::vector<int> chosen;  // per group: the DOF that moves, 0 none yet
  std::vector<int> owner(static_cast<size_t>(mesh.NFULL()) + 1, -1), punch_owner(owner), psi_owner(owner);
  std::map<int, int> punch_kind;  // per punch: the unknown that carries its normal component
  const auto join = [&](std::map<int, int>& index, int key, int e, int kind, const std::vector<char>& blocked,
                        std::vector<int>& owners) {
    const auto [it, fresh] = index.emplace(key, static_cast<int>(chosen.size()));
    if (fresh) chosen.push_back(0);
    const int group = it->second;
    for (int k = 1; k <= 3; ++k) {
      const auto m = static_cast<size_t>(mesh.IEDGE(e, k));
      const int d = dofs.DofOf(static_cast<int>(m), kind);
      if (d == 0 || blocked[m] || owners[m] >= 0) continue;
      owners[m] = group;
      if (chosen[static_cast<size_t>(group)] == 0) chosen[static_cast<size_t>(group)] = d;
    }
  };
  for (int t = 1; t <= mesh.NT; ++t)
    for (int j = 1; j <= 3; ++j) {
      const int e = mesh.ITRI(t, j);
      const int g = mesh.IEDGE(e, 4);
      if (g == 0) continue;
      if (tables.GR(g, kGrPhiKind) == 2) join(electrode_of_key, tables.GR(g, kGrGroup), e, kDofPhi, prescribed, owner);
      if (MakesPunchGroup(tables, mesh, g, mesh.MATEL(t))) {
        if (!punch_kind.count(g)) {
          double nx, ny, length;
          EdgeOutwardNormal(mesh, LocalElementNodes(mesh, t), e, nx, ny, length);
          punch_kind[g] = PunchNormalKind(nx, ny);
        }
        join(punch_of_edge, g, e, punch_kind[g], held, punch_owner);
      }
      if (MakesPsiTieGroup(tables, mesh, g, mesh.MATEL(t))) join(psi_of_edge, g, e, kDofPsi, free_surface, psi_owner);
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
