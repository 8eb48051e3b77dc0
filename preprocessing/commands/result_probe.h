#pragma once
// Results at a point of the body: the nodal value of a result slot
// interpolated linearly in the mesh element that holds the point.
namespace morvis {

class Object_2D;

/// The value of result slot `slot` (0..54) of the mesh nodes at (x, y), from
/// the first mesh element (in list order) that holds the point, its sides
/// included; 0 with `found` false when none does. Elements naming nodes that
/// do not exist are passed over.
long double InterpolateResultAtPoint(const Object_2D& document, int slot, bool& found, long double x, long double y);

}  // namespace morvis
