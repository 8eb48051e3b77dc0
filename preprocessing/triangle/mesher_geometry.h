#pragma once
// Whether the mesher can resolve a set of points at all. Triangle computes in
// double precision with products of up to four coordinate differences (its
// in-circle test): far-out or denormal coordinates overflow or underflow
// there and it crashes; points closer together than a few thousand units in
// the last place of the model's size leave its refinement no room for the
// points it must add. Such geometry is refused before the mesher runs.
#include <array>
#include <string>
#include <vector>

namespace morvis {

/// Coordinates (and the model's size) up to this magnitude: its fourth power
/// stays far inside the double range.
inline constexpr double kMesherMaxCoordinate = 1e60;
/// The closest distinct points may not be nearer than this ...
inline constexpr double kMesherMinSpacing = 1e-60;
/// ... nor nearer than this fraction of the model's size.
inline constexpr double kMesherMinRelativeSpacing = 1e-12;

/// Empty when the mesher can take the points; otherwise why not, naming the
/// offending point or pair by its coordinates, for the user. Points that
/// coincide exactly are the mesher's duplicates, not a spacing. O(n log n).
std::string CheckMesherGeometry(const std::vector<std::array<double, 2>>& points);

}  // namespace morvis
