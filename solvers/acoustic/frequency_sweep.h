#pragma once
// The frequency sweep of the harmonic solvers: for every frequency of the
// intervals, form A (harmonic_system.h), apply the boundary conditions and
// loads (BAUND), factorise and solve (harmonic_factor.h), turn local axes
// back, and write the step file of every written frequency (step_files.h)
// with its lines of the listing.
//
// Frequencies are independent systems: the sweep solves several at once on
// the engine and as many workers as PlanSweep (sweep_plan.h) gives, one
// system and one factorisation per worker, and writes the step files,
// listing lines and progress lines in the order of the frequencies, byte
// for byte what one worker writes. Two paths:
//  - threads, on the envelope engine: every worker a thread of this process;
//  - processes, on MUMPS, whose state is shared by every instance in a
//    process: every worker a process of its own (worker_processes.h), forked
//    once the model and the analysis of the pattern are in memory; each
//    holds its own system and factor, writes its step files aside and sends
//    back each frequency's outcome and listing lines as bytes; this process
//    writes everything, in order. Where the system gives no more processes,
//    the sweep runs here, on one worker.
#include <filesystem>

#include "solvers/acoustic/harmonic_driver.h"
#include "solvers/acoustic/harmonic_input.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/model/coupled_assembly.h"
#include "solvers/common/output/solver_listing.h"

namespace morvis::solvers::acoustic {

/// What the frequencies share, read-only while the sweep runs.
struct HarmonicModel {
  HarmonicInput input;
  DofLayout dofs;
  CoupledMatrices matrices;
  FactorSettings factor_settings;
};

/// Solves every frequency of `model.input.intervals` and writes their step
/// files and listing lines; the first failure stops it (raised as the
/// driver says, harmonic_driver.h).
void Sweep(const std::filesystem::path& folder, const HarmonicBuild& build, const HarmonicModel& model,
           SolverListing& listing);

}  // namespace morvis::solvers::acoustic
