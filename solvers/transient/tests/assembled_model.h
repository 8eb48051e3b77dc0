#pragma once
// A model's system as the transient run assembles it, built from the input
// files in a folder, for checks below the programs: the input read and
// checked, the refined mesh, the DOF layout under the reverse Cuthill-McKee
// order (or an order of the test's own), the region constants and K, M, C of
// the plane build.
#include <filesystem>
#include <vector>

#include "solvers/common/model/coupled_assembly.h"
#include "solvers/transient/transient_input.h"

namespace morvis::solvers::transient::testing {

struct AssembledModel {
  TransientInput input;  ///< its mesh refined (MTRINC)
  DofLayout dofs;
  std::vector<RegionConstants> constants;  ///< index 0 is region 1
  CoupledMatrices matrices;
  Array1<char> potential;  ///< potential(i): solver position i is an electric potential
};

/// The system of the model in `folder`. `node_order` (every node 1..NFULL
/// once, in the order wanted) replaces the reverse Cuthill-McKee order when
/// given.
AssembledModel AssembleModel(const std::filesystem::path& folder, const std::vector<int>& node_order = {});

}  // namespace morvis::solvers::transient::testing
