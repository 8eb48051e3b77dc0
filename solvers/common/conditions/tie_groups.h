#pragma once
// Tie groups: floating electrodes (the potentials of the edges of one group),
// punches (the normal displacements of a punch's face, punch_faces.h) and psi
// ties (the psi values of a model edge whose HardWall column is 2,
// MakesPsiTieGroup): the members of a group tied to one unknown, its
// representative, whose equation carries the group's value.
#include <vector>

#include "solvers/common/conditions/condition_work.h"
#include "solvers/common/conditions/punch_faces.h"

namespace morvis::solvers {

/// Floating electrodes, punches and psi ties: every member's equation
/// becomes DIAG(j) (x_j - s_j x_R) = 0, s_j = +-1 (a punch member may carry
/// its normal component with the other sign than the representative), and
/// the representative's the sum of the members' equations, each times its
/// s_j, with the group's value (an electrode's total charge, a punch's force
/// along its normal, a psi tie's GRUSF column 11). The summed rows are built
/// before any member row is cleared; a column of another group's member is
/// folded into that group's representative, so that its tie equation stays
/// as it is.
/// `faces`: the punches' faces PreparePunches found. The groups go to
/// work.result (electrodes, punches, psi_ties).
template <class Matrix>
void TieUnknowns(ConditionWork<Matrix>& work, const std::vector<PunchFace>& faces);

}  // namespace morvis::solvers
