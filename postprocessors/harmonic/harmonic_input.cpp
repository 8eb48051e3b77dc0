/*
 * Gathers the harmonic input in a fixed order: the model first, because its node count sizes the
 * solution table, then the choice of step, then that step's file. The amplitudes are moved into
 * the result only after they have been checked against the mesh.
 */
#include "postprocessors/harmonic/harmonic_input.h"

#include <numbers>
#include <string>

#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/mesh/element_geometry.h"

namespace morvis::harmonic {

HarmonicInput ReadHarmonicInput(const std::filesystem::path& folder) {
  HarmonicInput input;
  input.model = field::ReadFieldModel(folder, solvers::ModelGeometry::kAxisymmetric);
  const solvers::SolverMesh& mesh = input.model.mesh;
  const ChosenStep chosen = FindChosenStep(folder);
  StepSolution step = ReadStepFile(chosen.file, mesh.NFULL());
  // An element node without a line would enter the fields as zero.
  for (int J = 1; J <= mesh.NT; ++J) {
    const solvers::ElementNodes k = solvers::LocalElementNodes(mesh, J);
    // Only nodes that elements use are checked; a mesh node outside them may lack its line.
    for (int l = 1; l <= 6; ++l)
      if (!OneBased(step.given, k.node[l]))
        throw solvers::SolverInputError(chosen.file.filename().string() + ": node " + std::to_string(k.node[l]) +
                                        " of element " + std::to_string(J) + " has no line");
  }
  input.step = chosen.step;
  input.frequency = step.frequency;
  input.OMEGA = 2 * std::numbers::pi * step.frequency;
  input.U = std::move(step.U);
  return input;
}

}  // namespace morvis::harmonic
