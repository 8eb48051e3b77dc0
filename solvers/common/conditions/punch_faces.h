#pragma once
// Punches (the transient solvers, when the tables tie segments): the nodes
// of the mesh edges of one model edge move along its outward normal n as one
// rigid face, free across it; their normal components u.n are tied to one
// unknown (tie_groups.h) whose equation carries the punch's force along n
// (MakesPunchGroup, boundary_tables.h). A node whose pair is free is turned
// into the frame (n, t) (left as it is when n is along an axis); a node that
// another condition holds along one direction is a member when the
// direction left free is +-n, else it keeps its condition and no punch moves
// it.
#include <vector>

#include "solvers/common/conditions/condition_work.h"

namespace morvis::solvers {

// A punch's face: the unknowns that carry its nodes' normal components,
// each with the sign it carries n.u with.
struct PunchFace {
  int edge;
  double nx, ny;  // the outward normal of the first mesh edge met
  std::vector<int> positions, signs;
  int nodes = 0;  // the nodes it met first
};

/// Every punch's face, in the order the triangles (each one's edges in
/// order) meet them; a node belongs to the first punch that meets it. The
/// free pairs are turned into their punch's frame here (work.result's
/// punch_frames), before the tie groups take out any row (a row taken before
/// a turn would keep the old columns); a punch that loses nodes to other
/// conditions is reported in work.result's held_punches. `turned`: the pairs
/// turned into a condition's frame.
template <class Matrix>
std::vector<PunchFace> PreparePunches(ConditionWork<Matrix>& work,
                                      const std::vector<TurnedNode<typename Matrix::value_type>>& turned);

}  // namespace morvis::solvers
