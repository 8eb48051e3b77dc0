/*
 * Collects a run's input in dependency order: the mesh comes before the tables and materials,
 * which are read against it, and the checks sit between the reads, so an unsuitable mesh stops the
 * run early.
 */
#include "solvers/piezo/piezo_input.h"

#include <string>

#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/run_parameters.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers::piezo {
namespace {

void ReadRunParameters(const std::filesystem::path& folder, PiezoInput& input) {
  RecordReader in(folder, "DATA1.TXT");
  const RunParameters run = solvers::ReadRunParameters(in);
  input.TaskType = run.TaskType;
  input.Scheme = run.Scheme;
  static const FortranFormat kOmega("(3(E21.14,X))");
  // The format has room for three reals per record, but only one is requested. The reader moves
  // forward through the file, so this must follow the shared parameters.
  input.OMEGA = in.ReadReals(kOmega, 1)[0];
  ExpectRunParametersEnd(in);
}

}  // namespace

PiezoInput ReadPiezoInput(const std::filesystem::path& folder, ModelGeometry geometry) {
  PiezoInput input;
  ReadRunParameters(folder, input);
  input.mesh = ReadSolverMesh(folder);
  CheckRegionKinds(input.mesh, {{1, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0}},
                   "this solver takes Ux, Uy (elastic) or Ux, Uy, Phi (piezoelectric)");
  if (geometry == ModelGeometry::kAxisymmetric) CheckRadii(input.mesh);
  input.tables = ReadBoundaryTables(folder, input.mesh);
  // Needs both the mesh and NGR, so it cannot move above the reading of the tables.
  CheckEdgeMarkers(input.mesh, input.tables.NGR);
  input.materials = ReadRegionMaterials(folder, input.mesh);
  return input;
}

}  // namespace morvis::solvers::piezo
