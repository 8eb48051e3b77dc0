/*
 * Reads and checks the input that precedes the coupled assembly, and writes the damping records
 * back out. ReadCoupledMesh has to come first, because the region count and DOF flags of its mesh
 * decide how many records ReadCoupledRegions reads and of which form. Input that does not fit ends
 * in a SolverInputError.
 */
#include "solvers/common/model/coupled_input.h"

#include <cmath>
#include <string>

#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

// Reading and echo share these formats, so DATA27.TXT has the layout of DATA17.TXT; the second
// number of a pair starts in column 23.
const FortranFormat kPair("(2(E21.14,1X))");
const FortranFormat kSingle("(E21.14)");

}  // namespace

SolverMesh ReadCoupledMesh(const std::filesystem::path& folder, ModelGeometry geometry, RunParameters& run) {
  {
    RecordReader in(folder, "DATA1.TXT");
    run = ReadRunParameters(in);
    ExpectRunParametersEnd(in);
  }
  SolverMesh mesh = ReadSolverMesh(folder);
  // Each row is one permitted set of DOF flags; the fourth flag is the potential, the fifth psi.
  CheckRegionKinds(mesh, {{1, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}},
                   "this solver takes Ux, Uy (elastic), Ux, Uy, Phi (piezoelectric) or Psi (acoustic medium)");
  if (geometry == ModelGeometry::kAxisymmetric) CheckRadii(mesh);
  return mesh;
}

void ReadCoupledRegions(const std::filesystem::path& folder, const SolverMesh& mesh, int NGR,
                        std::vector<RegionMaterial>& materials, std::vector<RegionDamping>& damping) {
  CheckEdgeMarkers(mesh, NGR);
  materials = ReadRegionMaterials(folder, mesh);
  // ReadRegionMaterials leaves acoustic records unchecked, and the assembly later divides by rho c
  // and c^2, so this check cannot be dropped.
  CheckMedia(materials);
  damping = ReadRegionDamping(folder, mesh.NREG);
}

std::vector<RegionDamping> ReadRegionDamping(const std::filesystem::path& folder, int NREG) {
  RecordReader in(folder, "DATA17.TXT");
  std::vector<RegionDamping> damping(static_cast<size_t>(NREG));
  for (RegionDamping& d : damping) {
    const std::vector<double> pair = in.ReadReals(kPair, 2);
    d.RDAMP1 = pair[0];
    d.RDAMP2 = pair[1];
    d.TAU = in.ReadReals(kSingle, 1)[0];
  }
  // Lines left after NREG records mean the file does not fit this mesh.
  in.ExpectEnd("regions");
  return damping;
}

void WriteDampingEcho(const std::filesystem::path& folder, const std::vector<RegionDamping>& damping) {
  RecordWriter out(folder, "DATA27.TXT");
  for (const RegionDamping& d : damping) {
    out.Write(kPair, {d.RDAMP1, d.RDAMP2});
    out.Write(kSingle, {d.TAU});
  }
  out.Close();
}

void CheckMedia(const std::vector<RegionMaterial>& materials) {
  for (size_t r = 0; r < materials.size(); ++r) {
    const MaterialRecord& m = materials[r].record;
    if (!m.acoustic) continue;
    const double rho = m.acoustic_values[0], c = m.acoustic_values[1];
    // The negated comparisons also catch NaN, which fails every comparison; isfinite is there for
    // infinity. The third acoustic value is not tested.
    if (!(rho > 0) || !(c > 0) || !std::isfinite(rho) || !std::isfinite(c))
      throw SolverInputError("CC.TXT: region " + std::to_string(r + 1) + " is an acoustic medium with density " +
                             std::to_string(rho) + " and sound speed " + std::to_string(c) +
                             "; both must be positive");
  }
}

}  // namespace morvis::solvers
