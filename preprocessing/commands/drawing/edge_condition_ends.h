#pragma once
// The end values of an edge's condition block when the edge is cut or turned
// round. Every condition is given by its values at the two ends (S1 at the
// first vertex, S2 at the second) and varies linearly between them, so a cut
// at parameter t gives the pieces the value the edge had at t, and turning an
// edge round swaps S1 and S2: the loads stay what they were on the ground.
#include "kernel/lists/records/edge_data.h"

namespace morvis {

/// The blocks of the pieces (first vertex .. cut) and (cut .. second vertex)
/// of an edge cut at parameter t (0 at its first vertex, 1 at its second).
/// A Bezier edge's pieces become straight: its control points describe the
/// whole curve, not a piece of it.
void CutConditions(const EdgeConditions& block, long double t, EdgeConditions& first, EdgeConditions& second);

/// Swaps every S1 value with its S2 value and the two Bezier control points.
void SwapConditionEnds(EdgeConditions& block);

}  // namespace morvis
