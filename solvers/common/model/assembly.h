#pragma once
// The element loop (NUTCOM): for every triangle, its local nodes, its element
// DOFs in solver positions, its element matrices, and their sum into the
// global matrix: an envelope matrix (lower triangle; the profile from FNENV
// holds every pair of DOFs of one element) or a sparse symmetric matrix over
// the DOF graph (both triangles), with the same sums in the same order.
#include <vector>

#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/model/element_matrices.h"

namespace morvis::solvers {

/// The matrix of the system in solver order over the DOF graph of SIMCOM,
/// zero, built straight from the node graph (row i: the positions DOFINV of
/// the DOFs coupled with DOF DOFPRM(i)); its profile is the ordering's
/// envelope, as FNENV gives it. Needs NumberDofs (UADJ for the row lengths,
/// DOFPRM/DOFINV final), not the DOF graph's lists.
template <class T>
SparseSymmetricMatrix<T> DofGraphMatrix(const NodeGraph& graph, const DofLayout& dofs);

/// Number of true flags of region r.
int RegionDofCount(const SolverMesh& mesh, int r);

/// The triangles in the order of their first solver position, so that an
/// element loop sweeps through the envelope instead of jumping across it (on
/// large models the jumps, not the arithmetic, cost the time).
std::vector<int> AssemblyOrder(const SolverMesh& mesh, const DofLayout& dofs);

/// Solver positions of the element DOFs of a triangle of region r with the
/// local nodes `local`: per local node, its DOFs of the kinds the region has,
/// in kind order (u, v or u, v, fi, or psi). position[1..count]; returns count.
int ElementPositions(const SolverMesh& mesh, const DofLayout& dofs, const ElementNodes& local, int r,
                     int position[19]);

/// Adds stiffness_factor * KE + mass_factor * ME of every element into
/// `target` (solver order). The static solvers pass (1, -OMEGA^2) to build
/// K - OMEGA^2 M at once; a modal solver assembles K and M with (1, 0) and (0, 1).
/// Matrix: EnvelopeMatrix<double> or SparseSymmetricMatrix<double>. The
/// element matrices are computed on `threads` threads (0: LoopThreads()), so
/// `element` must be safe to call from several threads at once; the sums
/// into `target` are the same to the last bit for any number of threads.
template <class Matrix>
void NUTCOM(const SolverMesh& mesh, const DofLayout& dofs, const std::vector<RegionConstants>& constants,
            ElementRoutine element, double stiffness_factor, double mass_factor, Matrix& target, int threads = 0);

}  // namespace morvis::solvers
