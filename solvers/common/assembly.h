#pragma once
// The element loop (NUTCOM): for every triangle, its local nodes, its element
// DOFs in solver positions, its element matrices, and their sum into the
// global matrix: an envelope matrix (lower triangle; the profile from FNENV
// holds every pair of DOFs of one element) or a sparse symmetric matrix over
// the DOF graph (both triangles), with the same sums in the same order.
#include <vector>

#include "solvers/common/element_matrices.h"
#include "solvers/common/envelope_matrix.h"
#include "solvers/common/refinement.h"
#include "solvers/common/sparse_symmetric_matrix.h"

namespace morvis::solvers {

/// Number of true flags of region r.
int RegionDofCount(const SolverMesh& mesh, int r);

/// Adds stiffness_factor * KE + mass_factor * ME of every element into
/// `target` (solver order). The static solvers pass (1, -OMEGA^2) to build
/// K - OMEGA^2 M at once; a modal solver assembles K and M with (1, 0) and (0, 1).
/// Matrix: EnvelopeMatrix<double> or SparseSymmetricMatrix<double>.
template <class Matrix>
void NUTCOM(const SolverMesh& mesh, const DofLayout& dofs, const std::vector<RegionConstants>& constants,
            ElementRoutine element, double stiffness_factor, double mass_factor, Matrix& target);

}  // namespace morvis::solvers
