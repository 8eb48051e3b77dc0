#include "solvers/transient/transient_driver.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/case_path.h"
#include "solvers/common/boundary_conditions.h"
#include "solvers/common/condition_notes.h"
#include "solvers/common/electrode_order.h"
#include "solvers/common/rcm_ordering.h"
#include "solvers/common/solver_error.h"
#include "solvers/common/solver_listing.h"
#include "solvers/common/solver_output.h"
#include "solvers/transient/newmark_integrator.h"
#include "solvers/transient/step_output.h"
#include "solvers/transient/transient_conditions.h"
#include "solvers/transient/transient_input.h"

namespace morvis::solvers::transient {
namespace {

class TransientListing : public SolverListing {
 public:
  using SolverListing::SolverListing;
  RecordText& text() { return out_; }
};

// A punch some of whose nodes other conditions hold.
std::string HeldPunchNote(const HeldPunch& h) {
  std::string note = "model edge " + std::to_string(h.edge) + ": " + std::to_string(h.held) + " of the " +
                     std::to_string(h.nodes) + " nodes of the punch ";
  if (h.held == h.nodes) return note + "are held by other conditions: the punch is not applied";
  if (h.held == 1) return note + "is held by another condition and does not move with it";
  return note + "are held by other conditions and do not move with it";
}

}  // namespace

void RunTransient(const std::filesystem::path& folder, const TransientBuild& build) {
  TransientInput input = ReadTransientInput(folder, build.coupled.geometry);
  input.tables.tie_segments = true;
  const FactorSettings settings = ReadFactorSettings();
  if (!FindPathNoCase(folder / "DEFORM.TXT")) std::ofstream(folder / "DEFORM.TXT", std::ios::binary);
  WriteTransientDampingEcho(folder, input);
  TransientListing listing(folder);
  try {
    SolverMesh& mesh = input.mesh;
    NodeGraph graph;
    MTRINC(mesh, graph);
    WriteRefinedMesh(folder, mesh);
    listing.NodeGraph(mesh.NFULL(), graph.XADJ(mesh.NFULL() + 1));
    Array1<int> PERM;
    GENRCM(mesh.NFULL(), graph.XADJ, graph.ADJNCY, PERM);
    DofLayout dofs;
    SIMCOM(mesh, graph, PERM, dofs);
    OrderGroupRepresentativesLast(mesh, input.tables, dofs);
    listing.DofNumbering(mesh.NFULL(), dofs.CHADJ(mesh.NFULL() + 1), dofs.NEQNS, dofs.UADJ(dofs.NEQNS + 1));
    if (dofs.NEQNS == 0) throw SolverInputError("The mesh carries no degrees of freedom");
    EnvIndex ENVSZE = 0;
    int BANDW = 0;
    Array1<EnvIndex> XENV;
    FNENV(dofs.NEQNS, dofs.UADJ, dofs.DOFADJ, dofs.DOFPRM, dofs.DOFINV, XENV, ENVSZE, BANDW);
    listing.Envelope(dofs.NEQNS, XENV(dofs.NEQNS + 1), ENVSZE);

    const std::vector<RegionConstants> constants = CONST2(input.materials, build.coupled.geometry, input.run.TaskType);
    WriteConst2Files(folder, input.materials, constants);
    CoupledMatrices matrices;
    AssembleCoupledSystem(mesh, dofs, constants, input.damping, input.tables.GR, build.coupled, matrices);

    Array1<char> potential(dofs.NEQNS, 0);
    for (int p = 1; p <= dofs.NEQNS; ++p) potential(p) = dofs.DOFKND(dofs.DOFPRM(p)) == kDofPhi ? 1 : 0;
    NewmarkIntegrator run(std::move(matrices.K), std::move(matrices.M), std::move(matrices.C), potential, settings);
    run.SetLayout(&dofs);
    run.levels().U_prev = ReadInitialLevel(folder, "AIM10.TXT", dofs.NEQNS);
    run.levels().U_cur = ReadInitialLevel(folder, "AI0.TXT", dofs.NEQNS);

    int NFF = 0;
    for (int i = 1; i <= input.tables.NGRF; ++i)
      if (input.tables.GRF(i, 4) != 0 || input.tables.GRF(i, 5) != 0) NFF += 2;
    const TimeFunctions functions =
        ReadTimeFunctions(folder, input.tables.NGR, static_cast<int>(input.intervals.size()), NFF);
    ElectrodeChargesToEquations(input.tables, build.coupled.geometry == ModelGeometry::kAxisymmetric);
    TransientConditions conditions(mesh, dofs, input.tables, build.edge_load, functions,
                                   build.coupled.geometry == ModelGeometry::kAxisymmetric);
    for (const std::string& note : conditions.notes()) listing.Warning(note);
    for (const std::string& note : ImpedanceNotes(mesh, input.tables.GR, input.materials, input.damping))
      listing.Warning(note);
    bool held_said = false;
    run.SetConstrain([&](SparseSymmetricMatrix<double>& E, const NewmarkCoefficients&) {
      conditions.Constrain(E);
      listing.AfterConditions(dofs.NEQNS, E.EnvelopeSize() + 1);
      if (held_said) return;
      held_said = true;
      for (const HeldPunch& h : conditions.result().held_punches) listing.Warning(HeldPunchNote(h));
    });
    run.SetPrescribe([&](double, const NewmarkCoefficients&, Array1<double>& RHS) { conditions.Prescribe(RHS); });
    run.SetRelease([&](Array1<double>& x) { conditions.Release(x); });
    Array1<double> F_new;

    int NFILE = 0;
    for (size_t k = 0; k < input.intervals.size(); ++k) {
      const TimeInterval& interval = input.intervals[k];
      run.StartInterval(input.Gamma, input.BetaNew, input.c, interval.DT(), interval.T0);
      int KCOUNT = 0;
      for (int ISTEP = 1; ISTEP <= interval.NSTEP; ++ISTEP) {
        const double T = interval.T0 + ISTEP * interval.DT();
        conditions.SetStep(static_cast<int>(k) + 1, T);
        conditions.Load(F_new);
        run.Step(F_new);
        if (++KCOUNT != interval.KOUT) continue;
        KCOUNT = 0;
        WriteTransientStep(folder, ++NFILE, T, mesh, dofs, run.levels().U_cur, listing.text());
        WriteFinalState(folder, run.levels().U_prev, run.levels().U_cur);
        std::cout << "Step " << ISTEP << " of interval " << k + 1 << ": t = " << T << " s -> "
                  << TransientStepFileName(NFILE) << std::endl;
      }
    }
    if (const FactorStatistics* s = run.statistics()) listing.Factorisation(dofs.NEQNS, *s);
  } catch (const std::exception& e) {
    listing.CloseAfterFailure(e.what());
    throw;
  }
  listing.Close();
}

}  // namespace morvis::solvers::transient
