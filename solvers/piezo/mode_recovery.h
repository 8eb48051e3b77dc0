#pragma once
// A mode shape from an eigenvector of the mechanical block: the potential by
// the condensation, phi = A^-1 C^T u (TRIMVT, then the forward and backward
// solve with the Cholesky factor of A), both placed at their solver
// positions, a turned node's pair turned back to the global axes, every
// electrode member given its representative's potential, and the result put
// back into the DOF numbering. Held equations show zero.
#include <span>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/piezo/block_files.h"

namespace morvis::solvers::piezo {

class ModeRecovery {
 public:
  /// `mech_map`, `elec_map`: block index -> solver position (SPLITB);
  /// `blocks`: the factor of A and the coupling as read back. Keeps
  /// references to `dofs`, `conditions` and the maps, which must outlive it.
  ModeRecovery(const DofLayout& dofs, const BoundaryResult& conditions, const Array1<int>& mech_map,
               const Array1<int>& elec_map, RecoveryBlocks blocks);

  int NMECH() const { return blocks_.NMECH; }

  /// The mode in the DOF numbering (node by node u, v and, where the node has
  /// it, fi) from its eigenvector u (NMECH values, block order).
  Array1<double> Recover(std::span<const double> u) const;

 private:
  const DofLayout& dofs_;
  const BoundaryResult& conditions_;
  const Array1<int>& mech_map_;
  const Array1<int>& elec_map_;
  RecoveryBlocks blocks_;
};

}  // namespace morvis::solvers::piezo
