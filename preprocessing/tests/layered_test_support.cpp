/*
 * Builds the drawings that layered tests work on, straight in the document's lists: a contour has
 * to be drawn before an area is seeded inside it.
 */
#include "layered_test_support.h"

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "preprocessing/commands/preprocessor_commands.h"

namespace morvis::testing {

LayeredTest::LayeredTest() { RegisterPreprocessorCommands(); }

std::vector<int> LayeredTest::Polygon(const std::vector<std::array<long double, 2>>& points, long double z) {
  const int first = document.Vertices.Count();
  for (const auto& p : points) document.Vertices.AddVertex(p[0], p[1], z);
  std::vector<int> edges;
  const int n = static_cast<int>(points.size());
  // The modulo closes the contour: with 4 points the last edge runs from first + 3 back to first.
  for (int k = 0; k < n; ++k) edges.push_back(document.Edges.AddEdge(first + k, first + (k + 1) % n));
  return edges;
}

void LayeredTest::Area(long double x, long double y, long double z, bool hole) {
  const int field = document.Fields.AddFieldAtPoint({x, y, z});
  // A failed assertion leaves only this helper, before an area is added; the calling test runs on.
  ASSERT_GE(field, 0) << "no contour around the seed";
  const int area = document.Areas.AddAreaPoint(hole, "", x, y, z);
  document.Areas.GetItem(area).MaterialIndex = 0;
  document.Fields.GetItem(field)->SetAreaIndex(area);
}

void LayeredTest::SelectEdges(const std::vector<int>& edges) {
  document.Selection.EdgeSelection.Clear();
  for (int e : edges) document.Selection.EdgeSelection.Add(e);
}

long double TwiceArea(const Point3& a, const Point3& b, const Point3& c) {
  // Signed and blind to z: (0,0), (10,0), (10,10) give 100, the reverse order -100.
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

}  // namespace morvis::testing
