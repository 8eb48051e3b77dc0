#include "solvers/common/model/assembly.h"

#include <algorithm>
#include <cassert>
#include <complex>
#include <stdexcept>
#include <utility>

#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/model/parallel_for.h"

namespace morvis::solvers {

int RegionDofCount(const SolverMesh& mesh, int r) {
  int p = 0;
  for (int k = 1; k <= 6; ++k) p += mesh.REGDOF(r, k) ? 1 : 0;
  return p;
}

template <class T>
SparseSymmetricMatrix<T> DofGraphMatrix(const NodeGraph& graph, const DofLayout& dofs) {
  const int n = dofs.NEQNS;
  std::vector<EnvIndex> start(static_cast<size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    const int d = dofs.DOFPRM(i);
    start[static_cast<size_t>(i)] = start[static_cast<size_t>(i) - 1] + (dofs.UADJ(d + 1) - dofs.UADJ(d));
  }
  LargeVector<int> columns(static_cast<size_t>(start.back()));
  // A node's DOFs share one list (they sit side by side in solver order, so
  // it is gathered once per node but for the few placed apart).
  std::vector<int> list;
  int listed = 0;
  for (int i = 1; i <= n; ++i) {
    const int node = dofs.DOFNOD(dofs.DOFPRM(i));
    if (node != listed) {
      CoupledDofs(graph, dofs, node, list);
      for (int& e : list) e = dofs.DOFINV(e);
      std::sort(list.begin(), list.end());
      listed = node;
    }
    int* out = columns.data() + start[static_cast<size_t>(i) - 1];
    for (const int e : list)
      if (e != i) *out++ = e;
    assert(out == columns.data() + start[static_cast<size_t>(i)]);
  }
  return SparseSymmetricMatrix<T>::FromRows(n, start, std::move(columns));
}

template SparseSymmetricMatrix<double> DofGraphMatrix(const NodeGraph&, const DofLayout&);
template SparseSymmetricMatrix<std::complex<double>> DofGraphMatrix(const NodeGraph&, const DofLayout&);

namespace {

// Adds sf KE + mf ME of one element, whose DOF i sits at solver position
// position[i] (i = 1..count): the diagonal, and every pair once, below the
// diagonal, with the value of the row whose position is the larger.
void AddElement(EnvelopeMatrix<double>& A, const int* position, int count, const SmallMatrix& KE,
                const SmallMatrix& ME, double sf, double mf) {
  for (int i = 1; i <= count; ++i) {
    const int gi = position[i];
    A.DIAG(gi) += sf * KE(i, i) + mf * ME(i, i);
    for (int j = 1; j <= count; ++j)
      if (position[j] < gi) A.At(gi, position[j]) += sf * KE(i, j) + mf * ME(i, j);
  }
}

// The same sums into the sparse form, both mirrors of a pair taking the
// value the lower triangle gets. Each row is walked once against the
// element's positions in ascending order, instead of a search per pair.
void AddElement(SparseSymmetricMatrix<double>& A, const int* position, int count, const SmallMatrix& KE,
                const SmallMatrix& ME, double sf, double mf) {
  int sorted[19];  // local DOFs by ascending position
  for (int i = 1; i <= count; ++i) sorted[i - 1] = i;
  std::sort(sorted, sorted + count, [&](int a, int b) { return position[a] < position[b]; });
  for (int a = 1; a <= count; ++a) {
    const int gi = position[a];
    A.DIAG(gi) += sf * KE(a, a) + mf * ME(a, a);
    const int* columns = A.RowColumns(gi);
    double* values = A.RowValues(gi);
    const int length = A.RowLength(gi);
    int k = 0;
    for (int s = 0; s < count; ++s) {
      const int b = sorted[s];
      const int gj = position[b];
      if (gj == gi) continue;
      while (k < length && columns[k] < gj) ++k;
      if (k == length || columns[k] != gj) throw std::out_of_range("element entry outside the matrix's pattern");
      const int lower = gi > gj ? a : b, upper = gi > gj ? b : a;  // the row of the larger position
      values[k] += sf * KE(lower, upper) + mf * ME(lower, upper);
    }
  }
}

}  // namespace

std::vector<int> AssemblyOrder(const SolverMesh& mesh, const DofLayout& dofs) {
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
  std::vector<int> triangles;
  triangles.reserve(order.size());
  for (const auto& entry : order) triangles.push_back(entry.second);
  return triangles;
}

int ElementPositions(const SolverMesh& mesh, const DofLayout& dofs, const ElementNodes& local, int r,
                     int position[19]) {
  int count = 0;
  for (int i = 1; i <= 6; ++i) {
    const int n = local.node[i];
    for (int j = dofs.CHADJ(n); j < dofs.CHADJ(n + 1); ++j) {
      const int d = dofs.DOFLST(j);
      if (mesh.REGDOF(r, dofs.DOFKND(d))) position[++count] = dofs.DOFINV(d);
    }
  }
  return count;
}

template <class Matrix>
void NUTCOM(const SolverMesh& mesh, const DofLayout& dofs, const std::vector<RegionConstants>& constants,
            ElementRoutine element, double stiffness_factor, double mass_factor, Matrix& target, int threads) {
  TriangleRule rule;
  INTEGR(rule);
  // The element matrices are computed a batch at a time by several threads,
  // then added by this thread in the assembly order: every sum is formed in
  // the same order whatever the number of threads, so the matrix is the same
  // to the last bit.
  struct Computed {
    SmallMatrix ME, KE;
    int position[19];
    int count;
  };
  const std::vector<int> order = AssemblyOrder(mesh, dofs);
  if (threads <= 0) threads = LoopThreads();
  const size_t batch = std::min(order.size(), static_cast<size_t>(256 * threads));
  std::vector<Computed> computed(batch);
  for (size_t first = 0; first < order.size(); first += batch) {
    const size_t count = std::min(batch, order.size() - first);
    ParallelFor(count, threads, [&](size_t k) {
      const int t = order[first + k];
      Computed& c = computed[k];
      const ElementNodes local = LocalElementNodes(mesh, t);
      const int r = mesh.MATEL(t);
      c.count = ElementPositions(mesh, dofs, local, r, c.position);
      const int p = RegionDofCount(mesh, r);
      assert(c.count == 6 * p);
      element(local.x, local.y, rule, OneBased(constants, r), p, c.ME, c.KE);
    });
    for (size_t k = 0; k < count; ++k) {
      const Computed& c = computed[k];
      AddElement(target, c.position, c.count, c.KE, c.ME, stiffness_factor, mass_factor);
    }
  }
}

template void NUTCOM(const SolverMesh&, const DofLayout&, const std::vector<RegionConstants>&, ElementRoutine, double,
                     double, EnvelopeMatrix<double>&, int);
template void NUTCOM(const SolverMesh&, const DofLayout&, const std::vector<RegionConstants>&, ElementRoutine, double,
                     double, SparseSymmetricMatrix<double>&, int);

}  // namespace morvis::solvers
