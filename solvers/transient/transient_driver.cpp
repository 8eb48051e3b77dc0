#include "solvers/transient/transient_driver.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/conditions/condition_notes.h"
#include "solvers/common/model/model_preparation.h"
#include "solvers/common/output/solver_listing.h"
#include "solvers/common/output/solver_output.h"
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

// The model stage and the assembly of K, M and C. Floating electrodes,
// punches and psi ties each put one representative last.
DofLayout Prepare(const std::filesystem::path& folder, const TransientBuild& build, TransientInput& input,
                  SolverListing& listing, CoupledMatrices& matrices) {
  ModelPreparation how;
  how.groups = &input.tables;
  PreparedModel prepared =
      PrepareModel(folder, input.mesh, input.materials, build.coupled.geometry, input.run.TaskType, listing, how);
  AssembleCoupledSystem(input.mesh, prepared.dofs, std::move(prepared.pattern), prepared.constants, input.damping,
                        input.tables.GR, build.coupled, matrices);
  return std::move(prepared.dofs);
}

// The time functions of the run: GRnomfun.TXT and the coefficient files,
// with two vertex-load items for every vertex with a force.
TimeFunctions ReadRunTimeFunctions(const std::filesystem::path& folder, const TransientInput& input) {
  int NFF = 0;
  for (int i = 1; i <= input.tables.NGRF; ++i)
    if (input.tables.GRF(i, kGrfFnxKind) != 0 || input.tables.GRF(i, kGrfFtyKind) != 0) NFF += 2;
  return ReadTimeFunctions(folder, input.tables.NGR, static_cast<int>(input.intervals.size()), NFF);
}

// The conditions applied to every effective matrix and right-hand side, and
// the solution turned back to global axes; the listing says once which
// punches other conditions hold (`held_said`).
void WireConditions(NewmarkIntegrator& run, TransientConditions& conditions, const DofLayout& dofs,
                    SolverListing& listing, bool& held_said) {
  run.SetLayout(&dofs);
  run.SetConstrain([&](SparseSymmetricMatrix<double>& E, const NewmarkCoefficients&) {
    conditions.Constrain(E);
    // The solution is turned back only where the conditions turned nodes
    // (without a turn the next step's products are formed during the solve).
    const BoundaryResult& turned = conditions.result();
    if (turned.local_axes.empty() && turned.punch_frames.empty())
      run.SetRelease(nullptr);
    else
      run.SetRelease([&](Array1<double>& x) { conditions.Release(x); });
    listing.AfterConditions(dofs.NEQNS, E.EnvelopeSize() + 1);
    if (held_said) return;
    held_said = true;
    for (const HeldPunch& h : conditions.result().held_punches) listing.Warning(HeldPunchNote(h));
  });
  run.SetPrescribe([&](double, const NewmarkCoefficients&, Array1<double>& RHS) { conditions.Prescribe(RHS); });
}

// The factorisations and solves of the time loop: one solve a step, one
// factorisation per step size (the integrator's rule for equal steps).
ExpectedWork ExpectedTimeLoop(const TransientInput& input) {
  ExpectedWork work;
  work.factorisations = 0;
  work.solves = 0;
  double last = 0;
  for (const TimeInterval& interval : input.intervals) {
    if (work.factorisations == 0 || !(std::fabs(interval.DT() - last) <= 1e-10 * last)) ++work.factorisations;
    last = interval.DT();
    work.solves += interval.NSTEP;
  }
  work.factorisations = std::max(work.factorisations, 1);
  return work;
}

// The intervals and their steps; every KOUT-th step of an interval is
// written (step file, listing block, final state) and said on the console.
void StepThroughIntervals(const std::filesystem::path& folder, const TransientInput& input, const DofLayout& dofs,
                          NewmarkIntegrator& run, TransientConditions& conditions, TransientListing& listing) {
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
      const NewmarkLevels& levels = std::as_const(run).levels();  // read only: the next step's products stand
      WriteTransientStep(folder, ++NFILE, T, input.mesh, dofs, levels.U_cur, listing.text());
      WriteFinalState(folder, levels.U_prev, levels.U_cur);
      std::cout << "Step " << ISTEP << " of interval " << k + 1 << ": t = " << T << " s -> "
                << TransientStepFileName(NFILE) << std::endl;
    }
  }
}

// The run once its listing is open: the model, the conditions, the time loop.
void Integrate(const std::filesystem::path& folder, const TransientBuild& build, TransientInput& input,
               const FactorSettings& settings, TransientListing& listing) {
  CoupledMatrices matrices;
  const DofLayout dofs = Prepare(folder, build, input, listing, matrices);
  const SolverMesh& mesh = input.mesh;
  Array1<char> potential(dofs.NEQNS, 0);
  for (int p = 1; p <= dofs.NEQNS; ++p) potential(p) = dofs.DOFKND(dofs.DOFPRM(p)) == kDofPhi ? 1 : 0;
  NewmarkIntegrator run(std::move(matrices.K), std::move(matrices.M), std::move(matrices.C), potential, settings);
  run.levels().U_prev = ReadInitialLevel(folder, "AIM10.TXT", dofs.NEQNS);
  run.levels().U_cur = ReadInitialLevel(folder, "AI0.TXT", dofs.NEQNS);

  const TimeFunctions functions = ReadRunTimeFunctions(folder, input);
  const bool axisymmetric = build.coupled.geometry == ModelGeometry::kAxisymmetric;
  ElectrodeChargesToEquations(input.tables, axisymmetric);
  TransientConditions conditions(mesh, dofs, input.tables, build.edge_load, functions, axisymmetric);
  for (const std::string& note : conditions.notes()) listing.Warning(note);
  for (const std::string& note : ImpedanceNotes(mesh, input.tables.GR, input.materials, input.damping))
    listing.Warning(note);
  bool held_said = false;
  WireConditions(run, conditions, dofs, listing, held_said);

  run.SetExpectedWork(ExpectedTimeLoop(input));
  StepThroughIntervals(folder, input, dofs, run, conditions, listing);
  if (const FactorStatistics* s = run.statistics()) listing.Factorisation(dofs.NEQNS, *s, &run.engine_choice());
}

}  // namespace

void RunTransient(const std::filesystem::path& folder, const TransientBuild& build) {
  TransientInput input = ReadTransientInput(folder, build.coupled.geometry);
  input.tables.tie_segments = true;
  const FactorSettings settings = ReadFactorSettings();
  KeepDeformFile(folder);
  WriteTransientDampingEcho(folder, input);
  TransientListing listing(folder);
  listing.CloseAfter([&] { Integrate(folder, build, input, settings, listing); });
}

}  // namespace morvis::solvers::transient
