#pragma once
// Everything a field program reads, all of it before it writes anything:
//   MASKAE.TXT, MASKAU.TXT  a count, then one code per line ("(I5)");
//   DATA21.TXT..DATA25.TXT  the refined mesh the solver wrote;
//   CONST2.TXT              the reduced constants of every region (a region
//                           flagged acoustic in DATA24.TXT has a one-line
//                           record and no solid constants);
//   DEFORM.TXT              the nodal solution (deform_file.h).
// Every failure is a SolverInputError naming the file and the line.
#include <filesystem>
#include <vector>

#include "postprocessors/field/deform_file.h"
#include "solvers/common/exchange/one_based.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::field {

using solvers::ModelGeometry;
using solvers::OneBased;

/// The two build switches of the field programs.
struct FieldBuild {
  ModelGeometry geometry = ModelGeometry::kAxisymmetric;
  DeformLayout deform = DeformLayout::kFourColumn;
};

struct FieldInput {
  std::vector<int> element_codes;  ///< MASKAE.TXT in file order
  std::vector<int> nodal_codes;    ///< MASKAU.TXT in file order
  solvers::SolverMesh mesh;        ///< NFULL nodes (COORD), NE edges with mid-edge nodes, NT elements, MATEL
  std::vector<solvers::RegionConstants> materials;  ///< one per region; index 0 is region 1
  std::vector<solvers::Table2<double>> compliance;  ///< c^-1 of each solid region used by an element
  solvers::Table2<double> solution;                 ///< NFULL x 3: u, v, potential
};

/// The material pick: the constants of element J's region.
inline const solvers::RegionConstants& CONSTB(const FieldInput& input, int J) {
  return OneBased(input.materials, input.mesh.MATEL(J));
}

/// Reads and checks what every field program reads alike: the masks, the
/// refined mesh and the constants (as ReadFieldInput checks them); the
/// solution is left empty.
FieldInput ReadFieldModel(const std::filesystem::path& folder, ModelGeometry geometry);

/// Reads and checks every input in the folder. Beyond the readers' own checks
/// the constants of every solid region that holds an element must describe a
/// stable material: c positive definite, and the permittivity positive
/// definite unless the region has neither permittivity nor piezoelectric
/// constants (a plain elastic body). Their compliance c^-1 is formed here.
FieldInput ReadFieldInput(const std::filesystem::path& folder, const FieldBuild& build);

}  // namespace morvis::field
