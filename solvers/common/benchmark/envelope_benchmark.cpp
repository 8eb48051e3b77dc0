// Benchmark of the envelope family on a 6-node piezoelectric disk of about
// 1e4, 1e5 and 3e5 unknowns (clamped lower rim at 0 V, upper rim at 100 V):
// ordering, assembly, conditions, factorisation and solves, with the envelope
// size and the memory in use after each stage. At the two smaller sizes the
// factorisation is also timed against a straightforward row-by-row envelope
// LDL^T on the same scaled matrix and ordering (the yardstick), and the two
// solutions are compared.
//
// Usage: solver_envelope_benchmark [largest size: 1e4 | 1e5 | 3e5]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "solvers/common/benchmark/bench_support.h"
#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/factorisation/envelope_factor.h"
#include "solvers/common/mesh/rcm_ordering.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers::bench {
namespace {

constexpr ZeroTest Z = ZeroTest::kOnePlusX;

// The yardstick: up-looking LDL^T row by row, each entry one inner product
// over the overlap of two rows weighted by the pivots, one running sum.
bool PlainLdlt(EnvelopeMatrix<double>& A, Array1<double>& D) {
  const int n = A.size();
  D.assign(n, 0.0);
  for (int i = 1; i <= n; ++i) {
    double* li = A.Row(i);
    const int fi = A.FirstColumn(i);
    for (int j = fi; j < i; ++j) {
      const int lo = std::max(fi, A.FirstColumn(j));
      const double* lj = A.Row(j) + (lo - A.FirstColumn(j));
      double s = li[j - fi];
      for (int k = lo; k < j; ++k) s -= li[k - fi] * D(k) * lj[k - lo];
      li[j - fi] = s / D(j);
    }
    double d = A.DIAG(i);
    for (int k = fi; k < i; ++k) d -= li[k - fi] * li[k - fi] * D(k);
    if (d == 0 || !std::isfinite(d)) return false;
    D(i) = d;
  }
  return true;
}

void PlainSolve(const EnvelopeMatrix<double>& L, const Array1<double>& D, Array1<double>& x) {
  const int n = L.size();
  for (int i = 1; i <= n; ++i) {
    const double* li = L.Row(i);
    for (int k = 0; k < L.Band(i); ++k) x(i) -= li[k] * x(L.FirstColumn(i) + k);
  }
  for (int i = 1; i <= n; ++i) x(i) /= D(i);
  for (int i = n; i >= 1; --i) {
    const double* li = L.Row(i);
    for (int k = 0; k < L.Band(i); ++k) x(L.FirstColumn(i) + k) -= li[k] * x(i);
  }
}

testing::SolverInputModel Disk(int rings) {
  testing::TestRegion pzt{testing::PiezoFlags(), 0.0, testing::Pzt4Material()};
  testing::SolverInputModel m = testing::DiskModel(0.01, rings, pzt);
  auto& lower = m.model_edges[0];
  lower.un_on = lower.ut_on = 1;  // clamped
  lower.phi_kind = 1;             // 0 V
  auto& upper = m.model_edges[1];
  upper.phi_kind = 1;
  upper.phi[0] = upper.phi[1] = 100;
  return m;
}

void Run(int rings, bool yardstick) {
  ScratchFolder folder("morvis_envelope_benchmark");
  Disk(rings).Write(folder.path());
  Stopwatch clock;
  SolverMesh mesh = ReadSolverMesh(folder.path());
  const BoundaryTables tables = ReadBoundaryTables(folder.path(), mesh);
  const auto constants = CONST2(ReadRegionMaterials(folder.path(), mesh), ModelGeometry::kPlane, 1);
  const double t_read = clock.Lap();
  NodeGraph graph;
  MTRINC(mesh, graph);
  Array1<int> perm;
  GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, perm);
  DofLayout dofs;
  SIMCOM(mesh, graph, perm, dofs);
  Array1<EnvIndex> xenv;
  EnvIndex envsze = 0;
  int bandw = 0;
  FNENV(dofs.NEQNS, dofs.UADJ, dofs.DOFADJ, dofs.DOFPRM, dofs.DOFINV, xenv, envsze, bandw);
  const double t_order = clock.Lap();
  const double mem_order = MemoryInUseMiB();
  EnvelopeMatrix<double> S(xenv);
  const double t_allocate = clock.Lap();
  NUTCOM(mesh, dofs, constants, plane_build::MATSTR, 1.0, 0.0, S);
  const double t_assemble = clock.Lap();
  const double mem_assemble = MemoryInUseMiB();
  Array1<double> rhs;
  BAUND(mesh, dofs, tables, plane_build::PRAV, S, rhs);
  S.Compact();
  const double t_conditions = clock.Lap();
  Array1<double> saved(S.size());
  for (int i = 1; i <= S.size(); ++i) saved(i) = S.DIAG(i);
  if (NORMA(S, &rhs) != 0) throw std::runtime_error("zero diagonal");
  const double t_scale = clock.Lap();
  EnvelopeMatrix<double> plain;
  if (yardstick) plain = S;
  clock.Lap();
  Array1<double> dsign;
  const FactorStatus status = ESFCD<Z>(S, dsign);
  const double t_factor = clock.Lap();
  const double mem_factor = MemoryInUseMiB();
  if (!status.ok()) throw std::runtime_error("singular at row " + std::to_string(status.failed_row));
  Array1<double> x = rhs;
  ELSLV<Z>(S, x);
  EDSLV<Z>(dsign, x);
  EUSLV<Z>(S, x);
  const double t_solve = clock.Lap();
  const double mebibytes = static_cast<double>(S.StorageBytes()) / 1048576.0;
  std::printf("\n%d unknowns (%d rings, %d nodes): envelope %lld entries (%.0f MiB), bandwidth %d\n", dofs.NEQNS,
              rings, mesh.NFULL(), static_cast<long long>(S.Size()), mebibytes, bandw);
  std::printf("  %-34s %9.3f s\n", "read input files", t_read);
  std::printf("  %-34s %9.3f s   in use %6.0f MiB\n", "refine, order, envelope index", t_order, mem_order);
  std::printf("  %-34s %9.3f s\n", "allocate the envelope (zeroed)", t_allocate);
  std::printf("  %-34s %9.3f s   in use %6.0f MiB\n", "assemble K (NUTCOM)", t_assemble, mem_assemble);
  std::printf("  %-34s %9.3f s\n", "boundary conditions", t_conditions);
  std::printf("  %-34s %9.3f s\n", "scale (NORMA)", t_scale);
  std::printf("  %-34s %9.3f s   in use %6.0f MiB\n", "factorise (ESFCD)", t_factor, mem_factor);
  std::printf("  %-34s %9.3f s\n", "solve (ELSLV, EDSLV, EUSLV)", t_solve);
  if (yardstick) {
    Array1<double> D;
    clock.Lap();
    if (!PlainLdlt(plain, D)) throw std::runtime_error("yardstick: zero pivot");
    const double t_plain = clock.Lap();
    Array1<double> y = rhs;
    PlainSolve(plain, D, y);
    double diff = 0, size = 0;
    for (int i = 1; i <= x.size(); ++i) {
      diff = std::max(diff, std::fabs(x(i) - y(i)));
      size = std::max(size, std::fabs(y(i)));
    }
    std::printf("  %-34s %9.3f s   factorisation %.2fx faster, solutions agree to %.1e\n",
                "yardstick: plain row-by-row LDL^T", t_plain, t_plain / t_factor, diff / size);
  }
}

}  // namespace
}  // namespace morvis::solvers::bench

int main(int argc, char** argv) {
  // Nothing here calls BLAS; pin it anyway, should a linked library bring threads.
  setenv("OPENBLAS_NUM_THREADS", "1", 1);
  const double largest = argc > 1 ? std::atof(argv[1]) : 3e5;
  try {
    // Ring counts for 36 k^2 unknowns: about 1e4, 1e5 and 3e5.
    for (auto [rings, unknowns] : {std::pair{17, 1e4}, std::pair{53, 1e5}, std::pair{91, 3e5}}) {
      if (unknowns > largest * 1.01) break;
      morvis::solvers::bench::Run(rings, unknowns <= 1e5);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
