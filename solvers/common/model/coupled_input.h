#pragma once
// Input records the coupled solvers (harmonic and transient) read alike:
// run parameters and mesh, region materials, the damping records of
// DATA17.TXT and their echo DATA27.TXT. Each solver reads its own condition
// tables (real or complex) between the mesh and the regions.
#include <filesystem>
#include <vector>

#include "solvers/common/exchange/run_parameters.h"
#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/model/coupled_assembly.h"
#include "solvers/common/model/material_constants.h"

namespace morvis::solvers {

/// DATA1.TXT into `run`, then the mesh (DATA11.TXT-DATA15.TXT). Refuses
/// (SolverInputError, file and line) a region in use whose unknowns are not
/// u, v (elastic), u, v, fi (piezoelectric) or psi alone (acoustic medium),
/// and in a body of revolution a negative radius.
SolverMesh ReadCoupledMesh(const std::filesystem::path& folder, ModelGeometry geometry, RunParameters& run);

/// After the condition tables (NGR model edges): checks the edge markers,
/// reads the materials (DATA16.TXT, CC.TXT; media checked) and DATA17.TXT.
void ReadCoupledRegions(const std::filesystem::path& folder, const SolverMesh& mesh, int NGR,
                        std::vector<RegionMaterial>& materials, std::vector<RegionDamping>& damping);

/// DATA17.TXT: two lines a region (RDAMP1 RDAMP2, then TAU), NREG regions;
/// a cut or missing record is refused (SolverInputError, file and line).
std::vector<RegionDamping> ReadRegionDamping(const std::filesystem::path& folder, int NREG);

/// DATA27.TXT: the damping records as used, two lines a region.
void WriteDampingEcho(const std::filesystem::path& folder, const std::vector<RegionDamping>& damping);

/// Refuses (SolverInputError) an acoustic medium whose density or sound speed
/// is not positive: it has no wave equation.
void CheckMedia(const std::vector<RegionMaterial>& materials);

}  // namespace morvis::solvers
