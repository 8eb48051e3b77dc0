#pragma once
// QuickHull2D: the convex hull of plane points (X[i], Y[i]) as point indexes.
#include <cstdint>
#include <vector>

namespace morvis {

/// Fills `hull` with the indexes (0-based) of the hull vertices of the first n
/// points: from the leftmost point (lowest y among equals) clockwise with y up,
/// along the upper chain to the rightmost point and back along the lower one.
/// Points on a hull edge (collinear points) are left out, orientation is
/// tested exactly. n <= 2 gives an empty hull; n points all at one place give
/// that one point. n beyond the arrays throws std::invalid_argument.
void QuickHull2D(const std::vector<long double>& X, const std::vector<long double>& Y, int n,
                 std::vector<std::int32_t>& hull);

}  // namespace morvis
