#pragma once
// Results at a point of the body: the nodal value of a result slot
// interpolated linearly in the mesh element that holds the point.
namespace morvis {

class Object_2D;

/// How far outside an element a point may lie and still count as on its
/// boundary: in barycentric coordinates, so a fraction of the element's
/// height over the side in question. Points on the body's outline and on the
/// axis (key points among them) come out of the coordinate arithmetic a
/// rounding error to either side of the side they lie on.
inline constexpr long double kProbeTolerance = 1e-9L;

/// The value of result slot `slot` (0..54) of the mesh nodes at (x, y),
/// interpolated linearly in the first mesh element (in list order) that holds
/// the point, its sides included. When none holds it exactly, the element it
/// lies nearest outside of within kProbeTolerance (a point on the outline)
/// gives the value; 0 with `found` false when there is none, or when x or y
/// is not finite. Elements naming nodes that do not exist are passed over.
///
/// The elements near the point are found through a grid over the mesh
/// (MeshPointLocator), built at the first probe of a mesh and kept until the
/// mesh's node or element list changes (their revision stamps).
long double InterpolateResultAtPoint(const Object_2D& document, int slot, bool& found, long double x, long double y);

/// The same answer by a look at every element in list order: the rule
/// itself, against which the grid's answers are checked.
long double InterpolateResultByScan(const Object_2D& document, int slot, bool& found, long double x, long double y);

}  // namespace morvis
