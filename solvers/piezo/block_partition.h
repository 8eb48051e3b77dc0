#pragma once
// The block partition of the constrained pencil of a natural-frequency run
// (SPLITB) and the coupling product of the mode potential (TRIMVT).
//
// In solver order the constrained system is [Kuu Kuf; Kfu Kff] for the
// stiffness and [Muu 0; 0 0] for the mass, u the free mechanical equations,
// f the free electric ones (an electrode group counts once, through its
// representative). With A = -Kff (positive definite once the potential is
// fixed somewhere) and C = Kuf the eigenproblem is
//   (Kuu + C A^-1 C^T) u = lambda Muu u,
// and the potential of a mode is phi = A^-1 C^T u. SPLITB cuts out Kuu, Muu
// (one profile), A and the non-zero entries of C as triplets; the shifted
// solves work on the whole system and never form the condensed matrix.
//
// Each block row takes the entries of the full row that fall on columns of
// its own block, left to right, so it is again a contiguous envelope row in
// block numbering. Equations held by a condition (prescribed, the fixed
// component of a turned node, electrode members other than the
// representative) belong to no block.
//
// An electrode member's tie row reads K_jj (x_j - x_R) = 0, so the
// representative's own unknown stands for the whole group: the member
// entries K(R, j) of its row belong to its diagonal in A.
#include <vector>

#include "solvers/common/conditions/boundary_conditions.h"
#include "solvers/common/factorisation/envelope_matrix.h"
#include "solvers/common/mesh/refinement.h"

namespace morvis::solvers::piezo {

/// What the conditions made of an equation.
enum class EquationRole : char {
  kFree,            ///< an unknown of the eigenproblem (or of the potential)
  kPrescribed,      ///< held at zero
  kTurnedFixed,     ///< the held component u' of a node in turned axes
  kMember,          ///< an electrode member tied to its representative
  kRepresentative,  ///< the potential an electrode group shares
};

/// The role of every solver position (1..NEQNS) after the conditions.
Array1<EquationRole> EquationRoles(int NEQNS, const BoundaryResult& conditions);

/// Non-zero coupling entries C(row, col) = K at (mechanical row, electric column).
struct CouplingTriplets {
  std::vector<int> rows;       ///< mechanical block index
  std::vector<int> columns;    ///< electric block index
  std::vector<double> values;
  int size() const { return static_cast<int>(values.size()); }
};

struct BlockPartition {
  int NMECH = 0;
  int NELEC = 0;
  Array1<int> mech_map;  ///< block index -> solver position
  Array1<int> elec_map;
  EnvelopeMatrix<double> Kuu;  ///< same profile as Muu
  EnvelopeMatrix<double> Muu;
  EnvelopeMatrix<double> A;    ///< -Kff
  CouplingTriplets C;          ///< ordered by the solver position of the later equation
};

/// SPLITB on the constrained K and M (one profile); see the top.
BlockPartition SPLITB(const EnvelopeMatrix<double>& K, const EnvelopeMatrix<double>& M, const DofLayout& dofs,
                      const Array1<EquationRole>& roles, const std::vector<TieGroup>& electrodes);

/// TRIMVT: y(column(k)) += value(k) x(row(k)) for every triplet, i.e. y += C^T x.
/// x has NMECH entries, y NELEC; y is accumulated, not cleared.
void TRIMVT(const CouplingTriplets& C, const Array1<double>& x, Array1<double>& y);

}  // namespace morvis::solvers::piezo
