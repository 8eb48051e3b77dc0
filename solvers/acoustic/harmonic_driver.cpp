/*
 * Runs one harmonic calculation from input to closed listing. One HarmonicModel is filled in
 * stages, first the input, then the numbering and matrices in Prepare, and Sweep takes it as const
 * once it is complete.
 */
#include "solvers/acoustic/harmonic_driver.h"

#include <string>
#include <utility>

#include "solvers/acoustic/frequency_sweep.h"
#include "solvers/acoustic/harmonic_input.h"
#include "solvers/common/conditions/condition_notes.h"
#include "solvers/common/model/model_preparation.h"
#include "solvers/common/output/solver_listing.h"
#include "solvers/common/output/solver_output.h"

namespace morvis::solvers::acoustic {
namespace {

// The model stage and the assembly of K, M and C, with the listing's notes
// on the conditions these solvers do not apply.
void Prepare(const std::filesystem::path& folder, const HarmonicBuild& build, HarmonicModel& model,
             SolverListing& listing) {
  model.factor_settings = ReadFactorSettings();  // a bad setting stops the run before any work
  // A reference into the model, so whatever PrepareModel changes in the mesh is what the assembly
  // and the sweep then use.
  SolverMesh& mesh = model.input.mesh;
  PreparedModel prepared =
      PrepareModel(folder, mesh, model.input.materials, build.coupled.geometry, model.input.run.TaskType, listing);
  model.dofs = std::move(prepared.dofs);
  // Takes the pattern by move, so prepared.pattern must not be read afterwards; model.dofs has to
  // be set first.
  AssembleCoupledSystem(mesh, model.dofs, std::move(prepared.pattern), prepared.constants, model.input.damping,
                        model.input.tables.GR, build.coupled, model.matrices);
  for (const std::string& note : UnappliedStampNotes(model.input.tables, false, "the harmonic solvers"))
    listing.Warning(note);
  for (const std::string& note :
       ImpedanceNotes(mesh, model.input.tables.GR, model.input.materials, model.input.damping))
    listing.Warning(note);
}

}  // namespace

void RunHarmonic(const std::filesystem::path& folder, const HarmonicBuild& build) {
  HarmonicModel model;
  model.input = ReadHarmonicInput(folder, build.coupled.geometry);
  // Works on the tables in place, hence before Prepare and Sweep, which both read them.
  ElectrodeChargesToEquations(model.input.tables, build.coupled.geometry == ModelGeometry::kAxisymmetric);
  KeepDeformFile(folder);
  WriteDampingEcho(folder, model.input.damping);
  SolverListing listing(folder);
  // Both stages run inside the wrapper so that a failure in either still ends the listing with its
  // reason.
  listing.CloseAfter([&] {
    Prepare(folder, build, model, listing);
    Sweep(folder, build, model, listing);
  });
}

}  // namespace morvis::solvers::acoustic
