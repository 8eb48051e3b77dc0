#pragma once
// The direct drawing operations: lines and rectangles added to the drawing
// and the repairs that cut edges where a vertex lies on them or where two
// edges cross or overlap, so that edges meet only at vertices (the mesher
// needs that). The view ports, the main form's split menu and the commands
// CIRCLE, ARC and KPS call them; they work on the document directly, with no
// command journal and no undo step, and the callers redraw.
//
// `mode` is the task-class code: 0 PLANE, 1 LAYERS (edges interact only when
// their first vertices lie at the same height, so each layer is cut apart),
// 2 3D (nothing is cut: a cut by the plan view would be wrong in space).
// `split` asks for the new line to be cut where it meets other edges (the
// preference "Dividing").
//
// Cutting keeps the loads physically the same: an edge cut in two keeps its
// conditions on both pieces with the end values interpolated at the cut, and
// each piece owns its time functions. No operation makes an edge from a
// vertex to itself or an edge of no length; -1 from an add operation means a
// line too short, already drawn, or between bad vertices.
#include <cstdint>

#include "kernel/lists/records/edge_data.h"

namespace morvis {

class Object_2D;

/// A line between two points of height z; its ends reuse vertices within the
/// tolerance. The new edge's index (after any cutting), or -1.
int AddLineByCoordinates(Object_2D& document, std::uint8_t mode, bool split, long double x1, long double y1,
                         long double x2, long double y2, long double z);
/// A line between two existing vertices with the default conditions.
int AddLineByVertices(Object_2D& document, std::uint8_t mode, int v1, int v2, bool split);
/// A line between two existing vertices with the given conditions.
int AddLineWithAttributes(Object_2D& document, std::uint8_t mode, int v1, int v2, bool split,
                          const EdgeConditions& block);
/// The rectangle with the corners (x1, y1) and (x2, y2) at height z: corners
/// reuse vertices within the tolerance, sides are added as lines.
void AddRectangle(Object_2D& document, std::uint8_t mode, bool split, long double x1, long double y1, long double x2,
                  long double y2, long double z);

/// Gives edge e the block; every time-function coefficient record the block
/// names is copied (with one value per time interval) so that the edge owns
/// its time functions and a later change to one edge leaves the others be.
void AssignEdgeConditions(Object_2D& document, int e, const EdgeConditions& block);
/// Turns edge e so that it runs to increasing x (or increasing y on a
/// vertical line); its end values and control points turn with it.
void OrientEdge(Object_2D& document, int e);

/// Cuts edge e and the edges start .. (last at entry) where they meet.
/// Returns the index e has afterwards (-1 when it turned out a duplicate).
int SplitEdgeAgainstEdges(Object_2D& document, std::uint8_t mode, int e, int start);
/// Orients every edge, then cuts every pair of edges that cross or overlap.
void SplitEdgesAtIntersections(Object_2D& document, std::uint8_t mode);
/// Every vertex within `tolerance` of an edge it is not an end of moves onto
/// that edge's line, and the edge is cut there.
void SplitEdgesAtVertices(Object_2D& document, std::uint8_t mode, long double tolerance);

}  // namespace morvis
