#pragma once
// Assembly of the coupled piezo-acoustic system (NUTCOM of the harmonic
// and transient solvers): three real symmetric matrices over one pattern,
// the DOF graph's (sparse_symmetric_matrix.h), in solver order, of
//
//   M u'' + C u' + K u = F,
//
// from which the harmonic solvers form every frequency's complex system
//   A(w) = K - w^2 M + i w C,   the potential blocks of each piezoelectric
//                               region taken times 1 / (1 + i w TAU) of that
//                               region (solvers/acoustic/harmonic_system.h),
// and the transient solvers integrate in time (solvers/transient).
//
// What each element adds:
//  - a solid element (elastic u, v or piezoelectric u, v, fi; MATSTR): K +=
//    KE, M += ME, and C += RDAMP1 ME + RDAMP2 KE over its displacement rows
//    and columns only (nothing of the potential enters C);
//  - an acoustic element (psi; acoustic_elements.h), entering with a negative
//    sign: K -= AK, M -= AM, C -= RDAMP2 AK; on each of its sides that lies
//    on a model edge:
//      . an impedance side (acoustic kind 2, the medium's own rho c): M -=
//        F G with F = 2 eta / c^3, and C -= (RDAMP1 / (rho c)) G (G from
//        MPPGWI); with RDAMP1 = rho^2, as the material base sets it for a
//        medium, this is the rho c absorbing boundary;
//      . a side with neither an acoustic kind nor a rigid wall (columns 10 and
//        11 of GR both 0) that another element shares: when that element is
//        solid, the fluid-solid coupling C += C1, M += C2 (RUPSIGR) below the
//        diagonal; when it is acoustic, nothing; when the side has no other
//        element it is a rigid wall (no term);
//      . anything else adds nothing.
//    All three sides of every acoustic element are looked at.
// The medium's rho, c and eta enter these side factors rounded to single
// precision, as the family's factors always have.
#include <complex>
#include <vector>

#include "solvers/common/exchange/solver_mesh.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/mesh/refinement.h"
#include "solvers/common/model/element_matrices.h"

namespace morvis::solvers {

/// One region's record of DATA17.TXT.
struct RegionDamping {
  double RDAMP1 = 0;  ///< solid: mass-proportional damping; medium: scale of its impedance sides' damping
  double RDAMP2 = 0;  ///< stiffness-proportional damping
  double TAU = 0;     ///< harmonic: time constant of the region's potential block, factor 1 / (1 + i w TAU);
                      ///< transient: the damping scalar c of the potential rows
};

/// The potential-potential entries of the piezoelectric regions with one
/// time constant TAU: rows and columns (solver positions, col <= row) and
/// their part of K.
struct PotentialBlock {
  double TAU = 0;
  std::vector<int> row, col;
  std::vector<double> value;
};

struct CoupledMatrices {
  SparseSymmetricMatrix<double> K, M, C;
  /// The same pattern with complex zeros: where each frequency's system starts.
  SparseSymmetricMatrix<std::complex<double>> pattern;
  /// One block per time constant other than 0 (TAU = 0 leaves K as it is).
  std::vector<PotentialBlock> potential;
};

/// The element routines of one build (plane or axisymmetric).
struct CoupledBuild {
  ModelGeometry geometry;
  ElementRoutine element;
};

/// Assembles K, M and C over `pattern`, the zero matrix over the DOF graph
/// in solver order (DofGraphMatrix, as PrepareModel gives it), for the mesh
/// after MTRINC and its DOF layout; GR is the edge-condition table.
void AssembleCoupledSystem(const SolverMesh& mesh, const DofLayout& dofs, SparseSymmetricMatrix<double> pattern,
                           const std::vector<RegionConstants>& constants, const std::vector<RegionDamping>& damping,
                           const Table2<int>& GR, const CoupledBuild& build, CoupledMatrices& out);

}  // namespace morvis::solvers
