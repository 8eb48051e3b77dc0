#pragma once
// Shared by the layered tests: the meshing fixture (program folder, mesher
// helper, task file) with the pre-processor's commands registered, and
// drawing helpers for polygons, areas and holes at a height.
#include <array>
#include <vector>

#include "preprocessing/meshing/tests/meshing_test_support.h"

namespace morvis::testing {

class LayeredTest : public MeshingTest {
 public:
  LayeredTest();

  /// A closed polygon at height z; returns the numbers of its edges.
  std::vector<int> Polygon(const std::vector<std::array<long double, 2>>& points, long double z = 0);
  /// A drawn area (with a material) or hole seeded at (x, y, z), found the
  /// way ADDAREA finds it: its field and area linked.
  void Area(long double x, long double y, long double z, bool hole = false);
  /// The edges given make the scene's edge selection.
  void SelectEdges(const std::vector<int>& edges);
};

/// Twice the signed area of the triangle a, b, c in the x-y plane.
long double TwiceArea(const Point3& a, const Point3& b, const Point3& c);

}  // namespace morvis::testing
