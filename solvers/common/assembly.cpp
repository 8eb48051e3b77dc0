#include "solvers/common/assembly.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "solvers/common/element_geometry.h"

namespace morvis::solvers {

int RegionDofCount(const SolverMesh& mesh, int r) {
  int p = 0;
  for (int k = 1; k <= 6; ++k) p += mesh.REGDOF(r, k) ? 1 : 0;
  return p;
}

namespace {

// a(i, j) += v below the diagonal (j < i).
void AddLower(EnvelopeMatrix<double>& A, int i, int j, double v) { A.At(i, j) += v; }
void AddLower(SparseSymmetricMatrix<double>& A, int i, int j, double v) { A.AddPair(i, j, v); }

}  // namespace

template <class Matrix>
void NUTCOM(const SolverMesh& mesh, const DofLayout& dofs, const std::vector<RegionConstants>& constants,
            ElementRoutine element, double stiffness_factor, double mass_factor, Matrix& target) {
  TriangleRule rule;
  INTEGR(rule);
  SmallMatrix ME, KE;
  int position[19];
  // Elements in the order of their first solver position, so that the
  // additions sweep through the envelope instead of jumping across it (on
  // large models the jumps, not the arithmetic, cost the time).
  std::vector<std::pair<int, int>> order;  // (first position, triangle)
  order.reserve(static_cast<size_t>(mesh.NT));
  for (int t = 1; t <= mesh.NT; ++t) {
    int nodes[6];
    TriangleNodes(mesh, t, nodes);
    int first = dofs.NEQNS + 1;
    for (int n : nodes)
      for (int j = dofs.CHADJ(n); j < dofs.CHADJ(n + 1); ++j) first = std::min(first, dofs.DOFINV(dofs.DOFLST(j)));
    order.emplace_back(first, t);
  }
  std::sort(order.begin(), order.end());
  for (const auto& [first, t] : order) {
    const ElementNodes local = LocalElementNodes(mesh, t);
    const int r = mesh.MATEL(t);
    // Element DOFs: per local node, its DOFs of the kinds the region has.
    int count = 0;
    for (int i = 1; i <= 6; ++i) {
      const int n = local.node[i];
      for (int j = dofs.CHADJ(n); j < dofs.CHADJ(n + 1); ++j) {
        const int d = dofs.DOFLST(j);
        if (mesh.REGDOF(r, dofs.DOFKND(d))) position[++count] = dofs.DOFINV(d);
      }
    }
    const int p = RegionDofCount(mesh, r);
    assert(count == 6 * p);
    element(local.x, local.y, rule, constants[static_cast<size_t>(r - 1)], p, ME, KE);
    for (int i = 1; i <= count; ++i) {
      const int gi = position[i];
      target.DIAG(gi) += stiffness_factor * KE(i, i) + mass_factor * ME(i, i);
      for (int j = 1; j <= count; ++j) {
        const int gj = position[j];
        if (gj < gi) AddLower(target, gi, gj, stiffness_factor * KE(i, j) + mass_factor * ME(i, j));
      }
    }
  }
}

template void NUTCOM(const SolverMesh&, const DofLayout&, const std::vector<RegionConstants>&, ElementRoutine, double,
                     double, EnvelopeMatrix<double>&);
template void NUTCOM(const SolverMesh&, const DofLayout&, const std::vector<RegionConstants>&, ElementRoutine, double,
                     double, SparseSymmetricMatrix<double>&);

}  // namespace morvis::solvers
