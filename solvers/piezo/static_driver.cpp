#include "solvers/piezo/static_driver.h"

#include <cmath>
#include <string>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/conditions/condition_notes.h"
#include "solvers/common/conditions/singular_system.h"
#include "solvers/common/conditions/structural_check.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/factorisation/envelope_methods.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/model/assembly.h"
#include "solvers/common/output/solver_listing.h"
#include "solvers/common/output/solver_output.h"
#include "solvers/piezo/piezo_input.h"

namespace morvis::solvers::piezo {
namespace {

void Report(const StageReport& report, const char* stage) {
  if (report) report(stage);
}

template <ZeroTest Z>
void Solve(const std::filesystem::path& folder, const StaticBuild& build, const StageReport& report,
           PiezoInput& input, SolverListing& listing) {
  // The model stage: refinement, node order (after which the listing gives
  // OMEGA), DOFs with the floating electrodes' representatives last, the
  // matrix's pattern and its envelope, constants.
  SolverMesh& mesh = input.mesh;
  ModelPreparation how;
  how.groups = &input.tables;
  how.OMEGA = input.OMEGA;
  how.report = report;
  PreparedModel model = PrepareModel(folder, mesh, input.materials, build.geometry, input.TaskType, listing, how);
  const DofLayout& dofs = model.dofs;
  SparseSymmetricMatrix<double>& S = model.pattern;

  // The working matrix K - OMEGA^2 M.
  NUTCOM(mesh, dofs, model.constants, build.element, 1.0, -input.OMEGA * input.OMEGA, S);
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

  // What the mesh and the conditions leave free stops the run before any
  // factorisation, whatever the rounding: a potential without a level, and
  // at OMEGA = 0 (no inertia) a body free to move as a rigid body.
  StopIfStructurallySingular(mesh, dofs, conditions, build.geometry,
                             {.potential = true, .rigid_motion = input.OMEGA == 0});

  // Factorisation.
  const std::unique_ptr<SymmetricFactorisation<double>> factor =
      MakeFactorisation<double>(dofs.NEQNS, ReadFactorSettings(), std::make_unique<ScaledSignedEnvelope<Z>>());
  FactoriseOrStop(*factor, S, &dofs, input.OMEGA != 0);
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
  listing.CloseAfter([&] { Solve<Z>(folder, build, report, input, listing); });
}

template void STATDRV<ZeroTest::kOnePlusX>(const std::filesystem::path&, const StaticBuild&, const StageReport&);
template void STATDRV<ZeroTest::kExact>(const std::filesystem::path&, const StaticBuild&, const StageReport&);

}  // namespace morvis::solvers::piezo
