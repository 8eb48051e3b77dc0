#pragma once
// How the geometry view shows the boundary conditions and loads: every edge
// or key point with a condition switched on carries a mark and a short label
// in the words of the condition commands (MV), so that what the dialogs set
// can be read off the drawing:
//   displacement (UN, UT)      short ticks on the edge's left side, navy
//   potential or electrode     a two-pixel line along the edge's right side
//   stress or stamp            ticks across the edge, green
//   induction, acoustic, wall  a dashed line beside the edge, teal
// The label sits beside the edge's middle, e.g. "UN=0 PHI=100".
#include <string>

#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/geometry/picking.h"
#include "kernel/lists/records/vertex_data.h"

namespace morvis {

class QtCanvas;

/// The conditions switched on, as "WORD=value" separated by blanks; the two
/// end values as "a..b" when they differ, an imaginary part as "+bi". A
/// potential and an impedance are one value per edge (the first): a second
/// one set apart is named by its own word ("PHI=100 PHI_S2=50").
/// Empty when none is on.
std::string EdgeConditionLabel(const EdgeConditions& block);
std::string VertexConditionLabel(const VertexAttributes& block);

/// Marks and label of an edge from p1 to p2; `middle` is where its label
/// goes (the curve's own middle for a Bezier edge, whose marks are the label only).
void DrawEdgeConditions(QtCanvas& canvas, const EdgeConditions& block, PixelPoint p1, PixelPoint p2,
                        PixelPoint middle, std::int32_t potential_colour);
/// The label of a key point beside its square.
void DrawVertexConditions(QtCanvas& canvas, const VertexAttributes& block, PixelPoint at);

}  // namespace morvis
