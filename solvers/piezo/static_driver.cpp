#include "solvers/piezo/static_driver.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "solvers/common/assembly.h"
#include "solvers/common/boundary_conditions.h"
#include "solvers/common/condition_notes.h"
#include "solvers/common/electrode_order.h"
#include "solvers/common/envelope_methods.h"
#include "solvers/common/rcm_ordering.h"
#include "solvers/common/refinement.h"
#include "solvers/common/singular_system.h"
#include "solvers/common/solver_error.h"
#include "solvers/common/solver_listing.h"
#include "solvers/common/solver_output.h"
#include "solvers/common/sparse_symmetric_matrix.h"
#include "solvers/common/symmetric_factorization.h"
#include "solvers/piezo/piezo_input.h"

namespace morvis::solvers::piezo {
namespace {

// Below this smallest pivot (relative to its diagonal) the answer has lost
// most of its digits; the run goes on but says so.
constexpr double kNearlySingular = 1e-11;

void Report(const StageReport& report, const char* stage) {
  if (report) report(stage);
}

template <ZeroTest Z>
void Solve(const std::filesystem::path& folder, const StaticBuild& build, const StageReport& report,
           PiezoInput& input, SolverListing& listing) {
  SolverMesh& mesh = input.mesh;
  // Refinement and node graph.
  NodeGraph graph;
  MTRINC(mesh, graph);
  listing.NodeGraph(mesh.NFULL(), graph.XADJ(mesh.NFULL() + 1));
  WriteRefinedMesh(folder, mesh);
  Report(report, "refine");

  // Node order, DOFs, and the matrix's pattern over the DOF graph in solver
  // order; its profile is the envelope the listing reports and the envelope
  // engine uses.
  Array1<int> PERM;
  GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, PERM);
  listing.Omega(input.OMEGA);
  DofLayout dofs;
  NumberDofs(mesh, graph, PERM, dofs);
  OrderGroupRepresentativesLast(mesh, input.tables, dofs);
  listing.DofNumbering(mesh.NFULL(), dofs.CHADJ(mesh.NFULL() + 1), dofs.NEQNS, dofs.UADJ(dofs.NEQNS + 1));
  if (dofs.NEQNS == 0) throw SolverInputError("The mesh carries no degrees of freedom");
  SparseSymmetricMatrix<double> S = DofGraphMatrix<double>(graph, dofs);
  const EnvIndex ENVSZE = S.EnvelopeSize();
  listing.Envelope(dofs.NEQNS, ENVSZE + 1, ENVSZE);
  Report(report, "order");

  // Constants and the working matrix K - OMEGA^2 M.
  const std::vector<RegionConstants> constants = CONST2(input.materials, build.geometry, input.TaskType);
  WriteConst2Files(folder, input.materials, constants);
  NUTCOM(mesh, dofs, constants, build.element, 1.0, -input.OMEGA * input.OMEGA, S);
  Report(report, "assemble");

  // Boundary conditions and loads; the stamp loads (punches) are no part of
  // a static or single-frequency run, and the listing says so.
  for (const std::string& note : UnappliedStampNotes(input.tables, false, "the static and single-frequency solvers"))
    listing.Warning(note);
  Array1<double> RHS;
  ElectrodeChargesToEquations(input.tables, build.geometry == ModelGeometry::kAxisymmetric);
  const BoundaryResult conditions = BAUND(mesh, dofs, input.tables, build.edge_load, S, RHS);
  listing.AfterConditions(dofs.NEQNS, S.EnvelopeSize() + 1);
  const bool dumps = WantsDumpFiles();
  if (dumps && conditions.has_floating_electrodes) WriteElectrodeDumps(folder, conditions, S);
  Report(report, "conditions");

  // Factorisation.
  const std::unique_ptr<SymmetricFactorization<double>> factor =
      MakeFactorization<double>(dofs.NEQNS, ReadFactorSettings(), std::make_unique<ScaledSignedEnvelope<Z>>());
  const FactorOutcome status = FactoriseOrStop(*factor, S, &dofs, input.OMEGA != 0);
  if (status.smallest_pivot_ratio < kNearlySingular)
    std::cout << "Warning: the system is nearly singular (smallest pivot " << status.smallest_pivot_ratio
              << " of its diagonal); the solution may be inaccurate." << std::endl;
  listing.Flag(0);
  Report(report, "factor");

  // Solves (scaled as the factorisation was), local axes back to global.
  const bool solved = factor->Solve(RHS);
  listing.Flag(0);
  listing.Flag(solved ? 0 : 1);
  listing.Flag(0);
  for (int k = 1; k <= dofs.NEQNS; ++k)
    if (!std::isfinite(RHS(k))) throw SolverNumericError("The solution is not finite at " + dofs.DescribePosition(k));
  listing.Factorisation(dofs.NEQNS, factor->statistics());
  TurnBackToGlobalAxes(conditions, RHS);
  Report(report, "solve");

  // Results.
  if (dumps) WriteValueDump(folder, "RHS.TXT", RHS);
  Array1<double> solution(dofs.NEQNS);
  for (int k = 1; k <= dofs.NEQNS; ++k) solution(dofs.DOFPRM(k)) = RHS(k);
  if (dumps && build.writes_input_order_dump) WriteValueDump(folder, "RHS_OLD.TXT", solution);
  listing.SolutionHeader();
  for (int n = 1; n <= mesh.NFULL(); ++n) {
    const int du = dofs.DofOf(n, kDofU), dv = dofs.DofOf(n, kDofV), df = dofs.DofOf(n, kDofPhi);
    listing.Node(n, du ? solution(du) : 0.0, dv ? solution(dv) : 0.0, df ? solution(df) : 0.0);
  }
  RecordWriter deform(folder, "DEFORM.TXT", RecordWriter::Placement::kAside);
  WriteDeformBlock(deform, mesh, dofs, solution);
  deform.Close();
  Report(report, "write");
}

}  // namespace

template <ZeroTest Z>
void STATDRV(const std::filesystem::path& folder, const StaticBuild& build, const StageReport& report) {
  PiezoInput input = ReadPiezoInput(folder, build.geometry);
  Report(report, "read");
  SolverListing listing(folder);
  try {
    Solve<Z>(folder, build, report, input, listing);
  } catch (const std::exception& e) {
    listing.CloseAfterFailure(e.what());
    throw;
  }
  listing.Close();
}

template void STATDRV<ZeroTest::kOnePlusX>(const std::filesystem::path&, const StaticBuild&, const StageReport&);
template void STATDRV<ZeroTest::kExact>(const std::filesystem::path&, const StaticBuild&, const StageReport&);

}  // namespace morvis::solvers::piezo
