// Flat-face triangulation through the helper program.
#include "preprocessing/triangle/planar_triangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "triangle_test_support.h"

namespace morvis {
namespace {

// Triangulates small flat graphs with known answers and compares point lists, counts, areas and
// message parts. Each call is given the options built here, so the helper program that runs is the
// one testing::TriMainProgram() names. Segments, triangles and edges index the point list from 0,
// while the PlanarGraph of the neighbouring tests counts from 1. The good graphs assert ok before
// looking at the mesh; the bad ones look only at ok and the message.
MesherRunOptions Helper() {
  MesherRunOptions options;
  options.program = testing::TriMainProgram();
  return options;
}

// Half the absolute cross product of the two sides leaving the first corner, so clockwise and
// counterclockwise triangles both count as positive.
double Area(const PlanarTriangulation& result, const std::array<int, 3>& t) {
  const auto& a = result.points[t[0]];
  const auto& b = result.points[t[1]];
  const auto& c = result.points[t[2]];
  return 0.5 * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
}

TEST(PlanarTriangulation, ASquareGivesTwoTrianglesOverItsPoints) {
  PlanarTriangulationInput input;
  // 0.1 and 1.0 / 3 have no finite binary form: too few digits on the way to the helper and back
  // would break the exact comparison below.
  input.points = {{0.1, 0.2}, {1.0 / 3, 0.2}, {1.0 / 3, 0.7}, {0.1, 0.7}};
  input.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  const PlanarTriangulation result = TriangulatePlanarGraph(input, "pezY", Helper());
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.points, input.points);  // same indices, same doubles
  ASSERT_EQ(result.triangles.size(), 2u);
  std::set<int> used;
  for (const auto& t : result.triangles)
    for (int i : t) used.insert(i);
  EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3}));  // numbered from 0
  // Four sides and one diagonal.
  EXPECT_EQ(result.edges.size(), 5u);
  EXPECT_FALSE(result.mesher_messages.empty());
}

TEST(PlanarTriangulation, ASquareWithASquareHole) {
  PlanarTriangulationInput input;
  input.points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {3, 3}, {1, 3}};
  input.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
  input.holes = {{2, 2}};
  const PlanarTriangulation result = TriangulatePlanarGraph(input, "pezY", Helper());
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.points.size(), 8u);
  // With every point on a boundary, n points and h holes give n + 2h - 2 triangles: 8 + 2 - 2 = 8.
  ASSERT_EQ(result.triangles.size(), 8u);
  double total = 0;
  for (const auto& t : result.triangles) total += Area(result, t);
  EXPECT_NEAR(total, 16 - 4, 1e-12);  // nothing inside the hole
}

TEST(PlanarTriangulation, BadGraphsComeBackAsMessages) {
  PlanarTriangulationInput outside;
  outside.points = {{0, 0}, {1, 0}, {0, 1}};
  // Three points have the indices 0 to 2, so 3 is the first one out of range.
  outside.segments = {{0, 3}};
  PlanarTriangulation result = TriangulatePlanarGraph(outside, "pezY", Helper());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("несуществующую точку"), std::string::npos) << result.message;

  PlanarTriangulationInput two_points;
  two_points.points = {{0, 0}, {1, 0}};
  result = TriangulatePlanarGraph(two_points, "pezY", Helper());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("три точки"), std::string::npos) << result.message;

  PlanarTriangulationInput square;
  square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A zero area bound has to be refused with the switch named.
  result = TriangulatePlanarGraph(square, "pa0", Helper());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("ключ a"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace morvis
