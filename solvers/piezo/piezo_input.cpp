#include "solvers/piezo/piezo_input.h"

#include <algorithm>
#include <string>

#include "solvers/common/mesh_input.h"
#include "solvers/common/record_file.h"
#include "solvers/common/solver_error.h"

namespace morvis::solvers::piezo {
namespace {

void ReadRunParameters(const std::filesystem::path& folder, PiezoInput& input) {
  RecordReader in(folder, "DATA1.TXT");
  const long long task_type = in.ReadInteger();
  const long long scheme = in.ReadInteger();
  static const FortranFormat kOmega("(3(E21.14,X))");
  input.OMEGA = in.ReadReals(kOmega, 1)[0];
  if (task_type < -1'000'000 || task_type > 1'000'000) in.Fail("TaskType " + std::to_string(task_type) + " is not valid");
  input.TaskType = static_cast<int>(task_type);
  input.Scheme = static_cast<int>(std::max(-1'000'000LL, std::min(scheme, 1'000'000LL)));
}

std::string FlagText(const SolverMesh& mesh, int r) {
  static const char* kNames[6] = {"Ux", "Uy", "Uz", "Phi", "Psi", "Thau"};
  std::string text;
  for (int k = 1; k <= 6; ++k)
    if (mesh.REGDOF(r, k)) text += (text.empty() ? "" : ", ") + std::string(kNames[k - 1]);
  return text.empty() ? "none" : text;
}

void CheckRegions(const SolverMesh& mesh) {
  if (mesh.NT == 0) throw SolverInputError("DATA13.TXT: the mesh has no triangles");
  std::vector<bool> used(static_cast<size_t>(mesh.NREG) + 1, false);
  for (int t = 1; t <= mesh.NT; ++t) used[static_cast<size_t>(mesh.MATEL(t))] = true;
  for (int r = 1; r <= mesh.NREG; ++r) {
    if (!used[static_cast<size_t>(r)]) continue;
    const bool elastic_or_piezo = mesh.REGDOF(r, kDofU) && mesh.REGDOF(r, kDofV) && !mesh.REGDOF(r, 3) &&
                                  !mesh.REGDOF(r, kDofPsi) && !mesh.REGDOF(r, 6);
    if (!elastic_or_piezo)
      throw SolverInputError("DATA14.TXT, line " + std::to_string(r + 1) + ": region " + std::to_string(r) +
                             " has the degrees of freedom " + FlagText(mesh, r) +
                             "; this solver takes Ux, Uy (elastic) or Ux, Uy, Phi (piezoelectric)");
  }
}

void CheckRadii(const SolverMesh& mesh) {
  for (int k = 1; k <= mesh.NNODE; ++k)
    if (mesh.COORD(k, 1) < 0)
      throw SolverInputError("DATA11.TXT, line " + std::to_string(k + 1) + ": vertex " + std::to_string(k) +
                             " has the negative radius " + std::to_string(mesh.COORD(k, 1)) +
                             " (a body of revolution lies at r >= 0)");
}

}  // namespace

PiezoInput ReadPiezoInput(const std::filesystem::path& folder, ModelGeometry geometry) {
  PiezoInput input;
  ReadRunParameters(folder, input);
  input.mesh = ReadSolverMesh(folder);
  CheckRegions(input.mesh);
  if (geometry == ModelGeometry::kAxisymmetric) CheckRadii(input.mesh);
  input.tables = ReadBoundaryTables(folder, input.mesh);
  CheckEdgeMarkers(input.mesh, input.tables.NGR);
  input.materials = ReadRegionMaterials(folder, input.mesh);
  return input;
}

}  // namespace morvis::solvers::piezo
