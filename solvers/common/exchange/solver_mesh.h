#pragma once
// The mesh as the solvers hold it: 3-node triangles described by their edges,
// refined to 6-node triangles by MTRINC (one node in the middle of every edge).
#include "solvers/common/exchange/one_based.h"

namespace morvis::solvers {

/// DOF kinds: the index of the region flag that creates the DOF.
inline constexpr int kDofU = 1;    ///< displacement u (x or radial)
inline constexpr int kDofV = 2;    ///< displacement v (y or axial)
inline constexpr int kDofPhi = 4;  ///< electric potential fi
inline constexpr int kDofPsi = 5;  ///< acoustic velocity potential psi

struct SolverMesh {
  int NNODE = 0;  ///< mesh vertices (corner nodes)
  int NE = 0;     ///< mesh edges
  int NT = 0;     ///< triangles
  int NREG = 0;   ///< regions (areas that are not holes)
  int NFULL() const { return NNODE + NE; }

  Table2<double> COORD;  ///< NFULL x 3: x, y, z; rows NNODE+1.. are the mid-edge nodes (MTRINC)
  Table2<int> IEDGE;     ///< NE x 4: first node, second node, mid-edge node (MTRINC), boundary marker
  Table2<int> ITRI;      ///< NT x 4: three edge numbers, marker column of DATA13.TXT
  Array1<int> MATEL;     ///< NT: region of each triangle
  Table2<int> REGDOF;    ///< NREG x 6: DOF flags of each region (0 or 1)
};

}  // namespace morvis::solvers
