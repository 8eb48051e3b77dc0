// The probe's grid search against a look at every element: on meshes built
// to make the choice of element show in the value (elements over the same
// place with nodes of their own and values of their own), at the nodes, on
// the sides, just outside the outline within and beyond the tolerance, and
// after the mesh changes under a grid already built.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "preprocessing/commands/result_probe.h"

namespace morvis {
namespace {

constexpr int kSlot = 1;

struct Point {
  long double x, y;
};

// The same answer, bit for bit, from the grid and from the scan.
void ExpectAsTheScan(const Object_2D& document, const std::vector<Point>& points) {
  int found_count = 0;
  for (const Point& p : points) {
    bool by_grid = false, by_scan = false;
    const long double grid = InterpolateResultAtPoint(document, kSlot, by_grid, p.x, p.y);
    const long double scan = InterpolateResultByScan(document, kSlot, by_scan, p.x, p.y);
    ASSERT_EQ(by_grid, by_scan) << "at (" << p.x << ", " << p.y << ")";
    ASSERT_EQ(grid, scan) << "at (" << p.x << ", " << p.y << ")";
    found_count += by_grid;
  }
  EXPECT_GT(found_count, 0);
}

int AddNode(Object_2D& document, long double x, long double y, long double value) {
  const int n = document.MeshVertices.AddVertex(x, y, 0);
  document.MeshVertices.GetItem(n)->Results[kSlot] = value;
  return n;
}

// A jittered grid of cells x cells squares over (x0, y0)-(x0 + size, y0 +
// size), each cut into two triangles, with random nodal values; returns the
// nodes' positions.
std::vector<Point> AddLayer(Object_2D& document, std::mt19937& random, int cells, long double x0, long double y0,
                            long double size) {
  std::uniform_real_distribution<double> jitter(-0.3, 0.3), value(-1, 1);
  const long double h = size / cells;
  const int first = document.MeshVertices.Count();
  std::vector<Point> nodes;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const bool inner = i > 0 && i < cells && j > 0 && j < cells;
      const Point p{x0 + h * (i + (inner ? jitter(random) : 0)), y0 + h * (j + (inner ? jitter(random) : 0))};
      AddNode(document, p.x, p.y, value(random));
      nodes.push_back(p);
    }
  const auto node = [&](int i, int j) { return first + j * (cells + 1) + i; };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      document.MeshElements.AddElement(node(i, j), node(i + 1, j), node(i + 1, j + 1), 0, 0, 0, 1, 1);
      document.MeshElements.AddElement(node(i, j), node(i + 1, j + 1), node(i, j + 1), 0, 0, 0, 1, 1);
    }
  return nodes;
}

// Nodes, side midpoints and points on the sides (in decimals, as a command
// line gives them), points just off the outline (0.2 and 5 tolerances), and
// random points over and around the box.
std::vector<Point> ProbePoints(const std::vector<Point>& nodes, int cells, long double x0, long double y0,
                               long double size, std::mt19937& random) {
  std::vector<Point> points = nodes;
  const auto at = [&](int i, int j) { return nodes[static_cast<size_t>(j * (cells + 1) + i)]; };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const Point a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}, std::pair{a, d}})
        for (long double t : {0.5L, 0.1L, 1.0L / 3})
          points.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  const long double h = size / cells;
  for (long double off : {0.2L * kProbeTolerance, 5 * kProbeTolerance, -0.2L * kProbeTolerance})
    for (int i = 0; i <= cells; ++i) {
      const long double along = x0 + h * (i + 0.37L);
      points.push_back({along, y0 - off * h});
      points.push_back({x0 + size + off * h, y0 + h * (i + 0.37L)});
      points.push_back({x0 - off * h, y0 - off * h});  // beyond a corner
    }
  std::uniform_real_distribution<double> over(-0.1, 1.1);
  for (int k = 0; k < 2000; ++k) points.push_back({x0 + size * over(random), y0 + size * over(random)});
  return points;
}

TEST(ResultProbeGrid, AnswersAsTheScanWhereElementsOverlapAndTouch) {
  Object_2D document;
  std::mt19937 random(47);
  const int cells = 12;
  // Two layers over the same square with nodes and values of their own: where
  // both hold a point the first in list order must give the value; just
  // outside the outline, within the tolerance, the later of two equals.
  const std::vector<Point> nodes = AddLayer(document, random, cells, 2, -1, 3);
  AddLayer(document, random, cells, 2, -1, 3);
  // A third layer beside them, sharing their right-hand side.
  const std::vector<Point> beside = AddLayer(document, random, 4, 5, -1, 3);
  std::vector<Point> points = ProbePoints(nodes, cells, 2, -1, 3, random);
  const std::vector<Point> more = ProbePoints(beside, 4, 5, -1, 3, random);
  points.insert(points.end(), more.begin(), more.end());
  ExpectAsTheScan(document, points);
}

// Elements the grid cannot place by their box: one over the whole mesh, a
// sliver flatter than the grid trusts, one of zero area, one naming a node
// that does not exist, an empty item, and a tiny one far from the origin.
TEST(ResultProbeGrid, AnswersAsTheScanWithElementsTheGridCannotPlace) {
  Object_2D document;
  std::mt19937 random(11);
  const std::vector<Point> nodes = AddLayer(document, random, 10, 0, 0, 1);
  const int a = AddNode(document, -5, -5, 3), b = AddNode(document, 9, -5, 4), c = AddNode(document, 0, 9, 5);
  document.MeshElements.AddElement(a, b, c, 0, 0, 0, 1, 1);
  const int s1 = AddNode(document, 0.1L, 0.5L, 7), s2 = AddNode(document, 0.9L, 0.5L, 8),
            s3 = AddNode(document, 0.5L, 0.5L + 1e-12L, 9);
  document.MeshElements.AddElement(s1, s2, s3, 0, 0, 0, 1, 1);
  document.MeshElements.AddElement(s1, s2, s1, 0, 0, 0, 1, 1);
  document.MeshElements.AddElement(s1, s2, document.MeshVertices.Count() + 5, 0, 0, 0, 1, 1);
  document.MeshElements.SetItem(document.MeshElements.Add(), nullptr);
  const long double far = 1e9L;
  const int f1 = AddNode(document, far, far, 1), f2 = AddNode(document, far + 1e-4L, far, 2),
            f3 = AddNode(document, far, far + 1e-4L, 3);
  document.MeshElements.AddElement(f1, f2, f3, 0, 0, 0, 1, 1);

  std::vector<Point> points = ProbePoints(nodes, 10, 0, 0, 1, random);
  for (long double t : {0.0L, 0.25L, 0.5L, 0.75L, 1.0L}) points.push_back({0.1L + 0.8L * t, 0.5L + 5e-13L});
  points.insert(points.end(), {{-4, -4.9L}, {8, -4.99L}, {far + 2e-5L, far + 2e-5L}, {far + 1e-4L, far}});
  ExpectAsTheScan(document, points);
}

TEST(ResultProbeGrid, PointsThatAreNotNumbersLieInNoElement) {
  Object_2D document;
  std::mt19937 random(3);
  AddLayer(document, random, 4, 0, 0, 1);
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  for (const Point& p : std::vector<Point>{{nan, 0.5L}, {0.5L, nan}, {inf, 0.5L}, {0.5L, -inf}, {inf, inf}}) {
    bool found = true;
    EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, p.x, p.y), 0);
    EXPECT_FALSE(found);
  }
}

// A grid built for one mesh must not answer for the mesh after a change:
// moved nodes, an element added, a list refilled with as many items.
TEST(ResultProbeGrid, FollowsTheMeshAfterItChanges) {
  Object_2D document;
  const int n1 = AddNode(document, 0, 0, 1), n2 = AddNode(document, 1, 0, 2), n3 = AddNode(document, 0, 1, 3);
  document.MeshElements.AddElement(n1, n2, n3, 0, 0, 0, 1, 1);
  bool found = false;
  EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, 0.25L, 0.25L), 1.75L);
  InterpolateResultAtPoint(document, kSlot, found, 3, 3);
  EXPECT_FALSE(found);

  // The triangle moved by (3, 3): found there, no longer at the old place.
  for (int n : {n1, n2, n3}) {
    document.MeshVertices.GetItem(n)->X += 3;
    document.MeshVertices.GetItem(n)->Y += 3;
  }
  EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, 3.25L, 3.25L), 1.75L);
  EXPECT_TRUE(found);
  InterpolateResultAtPoint(document, kSlot, found, 0.25L, 0.25L);
  EXPECT_FALSE(found);

  // A second element at the old place.
  const int m1 = AddNode(document, 0, 0, 10), m2 = AddNode(document, 1, 0, 10), m3 = AddNode(document, 0, 1, 10);
  document.MeshElements.AddElement(m1, m2, m3, 0, 0, 0, 1, 1);
  EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, 0.25L, 0.25L), 10);

  // Refilled with the same counts but the first element elsewhere.
  document.MeshElements.Clear();
  document.MeshElements.AddElement(0, 0, 0, 0, 0, 0, 1, 1);
  document.MeshElements.AddElement(m1, m2, m3, 0, 0, 0, 1, 1);
  document.MeshElements.AddElement(n1, n2, n3, 0, 0, 0, 1, 1);
  EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, 3.25L, 3.25L), 1.75L);
  EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, 0.25L, 0.25L), 10);

  // Another document over the same kind of lists is searched on its own.
  Object_2D other;
  AddNode(other, 0, 0, -1);
  AddNode(other, 1, 0, -1);
  AddNode(other, 0, 1, -1);
  other.MeshElements.AddElement(1, 2, 3, 0, 0, 0, 1, 1);
  EXPECT_EQ(InterpolateResultAtPoint(other, kSlot, found, 0.25L, 0.25L), -1);
  EXPECT_EQ(InterpolateResultAtPoint(document, kSlot, found, 0.25L, 0.25L), 10);
}

}  // namespace
}  // namespace morvis
