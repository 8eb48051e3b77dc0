#pragma once
// Input records the coupled solvers (harmonic and transient) read alike:
// the damping records of DATA17.TXT, their echo DATA27.TXT, and the check of
// the acoustic media of CC.TXT.
#include <filesystem>
#include <vector>

#include "solvers/common/coupled_assembly.h"
#include "solvers/common/material_constants.h"

namespace morvis::solvers {

/// DATA17.TXT: two lines a region (RDAMP1 RDAMP2, then TAU), NREG regions;
/// a cut or missing record is refused (SolverInputError, file and line).
std::vector<RegionDamping> ReadRegionDamping(const std::filesystem::path& folder, int NREG);

/// DATA27.TXT: the damping records as used, two lines a region.
void WriteDampingEcho(const std::filesystem::path& folder, const std::vector<RegionDamping>& damping);

/// Refuses (SolverInputError) an acoustic medium whose density or sound speed
/// is not positive: it has no wave equation.
void CheckMedia(const std::vector<RegionMaterial>& materials);

}  // namespace morvis::solvers
