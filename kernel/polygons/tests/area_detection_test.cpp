// Finding area polygons: the contour around a point, nesting levels, the
// automatic area search, finding, deleting, painting and copying fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <random>
#include <vector>

#include "kernel/global/internal_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/rounding.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/polygons/segment_ranges.h"
#include "kernel/polygons/tests/plane_model.h"
#include "kernel/polygons/tests/recording_canvas.h"
#include "platform/stop_request.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::PlaneModel;
using testing::RecordingCanvas;

// Keeps the contour's own order and starting vertex, so comparisons with ElementsAre also pin down
// where a walk began.
std::vector<std::int32_t> VertexIndexes(const Skew_field& f) {
  std::vector<std::int32_t> v;
  for (const SimpleVertex& s : f.Vertices().Items()) v.push_back(s.VertexIndex);
  return v;
}

// Twice the signed area of a field's polygon: positive when counter-clockwise.
long double SignedArea2(const Skew_field& f) {
  const auto& v = f.Vertices().Items();
  long double sum = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Point3& a = v[i].Point;
    const Point3& b = v[(i + 1) % v.size()].Point;
    // The modulo above pairs the last vertex with the first and so closes the ring. The unit
    // square walked counter-clockwise adds 0 + 1 + 1 + 0 = 2, twice its area; walked the other way
    // it gives -2.
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

TEST(ContourSearchTest, ASquareAroundAPoint) {
  PlaneModel m;
  const auto v = m.Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2);
  const int f = m.fields.AddFieldAtPoint({0.25L, 0.5L, 2});
  ASSERT_EQ(f, 0);
  const Skew_field& field = *m.fields.GetItem(f);
  // The ray from the seed towards +x meets the side x = 1, which is walked upwards from (1, 0) to
  // (1, 1) to keep the point on its left. That is why the list starts with v[1] and not with v[0].
  EXPECT_THAT(VertexIndexes(field), ElementsAre(v[1], v[2], v[3], v[0]));
  EXPECT_GT(SignedArea2(field), 0);
  EXPECT_EQ(field.Level(), 0);
  EXPECT_EQ(field.Layer(), 2);
  EXPECT_EQ(field.SeedPoint(), (Point3{0.25L, 0.5L, 2}));
  EXPECT_EQ(field.Edges().Count(), 4);
  EXPECT_EQ(m.fields.AddFieldAtPoint({0.75L, 0.5L, 2}), kDuplicateHere);
  EXPECT_EQ(m.fields.Count(), 1);
  EXPECT_EQ(m.fields.AddFieldAtPoint({0.5L, 0.5L, 0}), kNoContour);  // another height
}

TEST(ContourSearchTest, APointOutsideEveryContour) {
  PlaneModel m;
  m.Loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Here the ray does cross the square, at x = 0 and x = 1, but the contour found there does not
  // enclose the point, so a hit alone must not be enough.
  EXPECT_EQ(m.fields.AddFieldAtPoint({-1, 0.5L, 0}), kNoContour);
  EXPECT_EQ(m.fields.AddFieldAtPoint({2, 0.5L, 0}), kNoContour);  // nothing to the right
  EXPECT_EQ(m.fields.Count(), 0);
}

TEST(ContourSearchTest, SquareInSquareLevels) {
  // Both orders must give the same levels. When the inner square is added first it starts without
  // anything around it, and adding the outer one later has to push it down to level 1.
  for (const bool inner_first : {false, true}) {
    PlaneModel m;
    m.Loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    m.Loop({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
    const Point3 between{2, 5, 0}, inside{5, 5, 0};
    int outer, inner;
    if (inner_first) {
      inner = m.fields.AddFieldAtPoint(inside);
      outer = m.fields.AddFieldAtPoint(between);
    } else {
      outer = m.fields.AddFieldAtPoint(between);
      inner = m.fields.AddFieldAtPoint(inside);
    }
    ASSERT_GE(outer, 0);
    ASSERT_GE(inner, 0);
    // From (2, 5) the ray first meets the inner square at x = 4 and x = 6, whose contour does not
    // hold the point; the search has to go on to x = 10.
    EXPECT_EQ(m.fields.GetItem(outer)->Vertices().Count(), 4);  // the outer square only
    EXPECT_EQ(m.fields.GetItem(outer)->Level(), 0) << inner_first;
    EXPECT_EQ(m.fields.GetItem(inner)->Level(), 1) << inner_first;
    // The deepest field holding a point.
    EXPECT_EQ(m.fields.FindFieldAt(inside, false), inner);
    EXPECT_EQ(m.fields.FindFieldAt(between, true), outer);
    EXPECT_EQ(m.fields.GetItem(outer)->Selected(), 1);
    EXPECT_EQ(m.fields.FindFieldAt({5, 5, 1}, false), -1);
    // Both fields hold this point, so list order decides and index 0 is right in either round,
    // whichever square it stands for.
    EXPECT_EQ(m.fields.FindFirstFieldAt(inside), 0);
  }
}

TEST(ContourSearchTest, AWalkIntoADanglingEdgeDoesNotClose) {
  PlaneModel m;
  const auto v = m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const int tip = m.Vertex(3, 3);
  m.edges.AddEdge(v[2], tip);  // points into the square from a corner
  // The ray at y = 1 meets only the side x = 4. Going up to (4, 4), the walk can turn left by 90°
  // towards (0, 4) or by 135° towards the tip (3, 3); it takes the sharper turn and ends there.
  // With no other hit edge to try, the search reports the dead end.
  EXPECT_EQ(m.fields.AddFieldAtPoint({1, 1, 0}), kWalkNotClosed);
  EXPECT_EQ(m.fields.Count(), 0);
}

TEST(ContourSearchTest, AnUnrelatedDanglingEdgeDoesNotHideTheContour) {
  PlaneModel m;
  const auto v = m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const int a = m.Vertex(2, 1), b = m.Vertex(2.5L, 3);  // a free segment between the point and the side
  m.edges.AddEdge(a, b);
  // At y = 2 the ray meets the free segment at x = 2.25, before the side x = 4. The walk from the
  // segment fails, and the search must continue with the next hit.
  const int f = m.fields.AddFieldAtPoint({1, 2, 0});
  ASSERT_GE(f, 0);
  EXPECT_THAT(VertexIndexes(*m.fields.GetItem(f)), ElementsAre(v[1], v[2], v[3], v[0]));
}

TEST(ContourSearchTest, TooFewEdges) {
  PlaneModel m;
  m.edges.AddEdge(m.Vertex(0, 0), m.Vertex(1, 1));
  EXPECT_EQ(m.fields.AddFieldAtPoint({0, 0.5L, 0}), kNoContour);
  EXPECT_EQ(m.fields.ProbeStep(), 10);
}

TEST(ProbeStepTest, AQuarterOfTheNearestOtherEdge) {
  PlaneModel m;
  m.Loop({{0, 0}, {8, 0}, {8, 2}, {0, 2}});
  EXPECT_EQ(m.fields.ProbeStep(), 0.25L);  // a short side's midpoint is 1 from the long sides' ends
  PlaneModel far;
  // The midpoint of a 400 side is 200 away from the nearest other side, so the cap of 40 decides.
  far.Loop({{0, 0}, {400, 0}, {400, 400}, {0, 400}});
  EXPECT_EQ(far.fields.ProbeStep(), 10);  // capped at 40 / 4
}

TEST(ProbeStepTest, TheBoxTreeFindsWhatComparingEveryPairFinds) {
  // 1500 random segments of every length at two heights, and midpoints lying
  // on other edges (a distance 0, passed over): the step is a quarter of the
  // smallest midpoint-to-other-segment distance of either height, worked out
  // here pair by pair.
  std::mt19937 random(11);
  // The engine has a fixed seed, so a failure repeats on the next run with the same library.
  std::uniform_real_distribution<double> coordinate(0, 60);
  std::uniform_real_distribution<double> length(0.01, 8);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  PlaneModel m;
  struct Segment {
    long double ax, ay, bx, by, z;
  };
  std::vector<Segment> drawn;
  for (int k = 0; k < 1500; ++k) {
    const long double x = coordinate(random), y = coordinate(random), l = length(random), t = angle(random);
    drawn.push_back({x, y, x + l * std::cos(t), y + l * std::sin(t), static_cast<long double>(k % 2)});
  }
  // Midpoints on other edges: (0, 0) is where the second one starts, (0, 3)
  // where the fourth one does.
  drawn.push_back({0, -5, 0, 5, 0});
  drawn.push_back({0, 0, 3, 0, 0});
  drawn.push_back({-2, 3, 2, 3, 0});
  drawn.push_back({0, 3, 0, 4, 0});
  for (const Segment& s : drawn) m.edges.AddEdge(m.Vertex(s.ax, s.ay, s.z), m.Vertex(s.bx, s.by, s.z));

  // Starts at the cap ProbeStep applies, so the expected value holds even if no pair is closer.
  long double smallest = 40;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Point3 middle{(drawn[i].ax + drawn[i].bx) / 2, (drawn[i].ay + drawn[i].by) / 2, 0};
    for (size_t j = 0; j < drawn.size(); ++j) {
      // Only x and y enter the distance below, so without the height test segments lying above
      // each other would count as near.
      if (i == j || drawn[i].z != drawn[j].z) continue;
      const long double d = PointSegmentDistance2D(middle, {drawn[j].ax, drawn[j].ay, 0}, {drawn[j].bx, drawn[j].by, 0});
      // A midpoint lying on another edge gives a distance of 0; letting it in would make the
      // expected step 0.
      if (d > GeometryTolerance()) smallest = std::min(smallest, d);
    }
  }
  // The comparison is exact, so midpoint and distance have to be computed here in the same way as
  // in ProbeStep; an equivalent formula could differ in the last bit.
  EXPECT_EQ(m.fields.ProbeStep(), smallest / 4);
}

// One drawing and what the search must find in it. `levels` and `vertex_counts` are indexed by
// field, so they also fix the order in which the fields are found.
struct Detection {
  const char* what;
  void (*draw)(PlaneModel&);
  int fields;
  std::vector<int> levels;
  std::vector<int> vertex_counts;
};
// Test names show the case, not the bytes of the record.
void PrintTo(const Detection& c, std::ostream* out) { *out << c.what; }

void Rectangle(PlaneModel& m) { m.Loop({{0, 0}, {6, 0}, {6, 3}, {0, 3}}); }
void RectangleWithHole(PlaneModel& m) {
  m.Loop({{0, 0}, {10, 0}, {10, 8}, {0, 8}});
  m.Loop({{3, 3}, {6, 3}, {6, 5}, {3, 5}});
}
void TwoSquaresSharingAnEdge(PlaneModel& m) {
  // The side from v[1] to v[2] at x = 4 is stored once and borders both squares, so the search has
  // to find a region on each side of the same edge.
  const auto v = m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const int a = m.Vertex(8, 0), b = m.Vertex(8, 4);
  m.edges.AddEdge(v[1], a);
  m.edges.AddEdge(a, b);
  m.edges.AddEdge(b, v[2]);
}
void RotatedRectangleWithSplitSide(PlaneModel& m) {
  // A 6 × 3 rectangle turned by 30°; its long lower side is cut in two.
  const long double c = std::cos(std::acos(-1.0L) / 6), s = std::sin(std::acos(-1.0L) / 6);
  // Turns the point by 30° and then shifts it by (1, 2): the cut at (2.5, 0) lands near (3.17,
  // 3.25). No side is then parallel to an axis.
  const auto at = [&](long double x, long double y) { return std::pair{1 + x * c - y * s, 2 + x * s + y * c}; };
  const auto [x0, y0] = at(0, 0);
  const auto [x1, y1] = at(2.5L, 0);
  const auto [x2, y2] = at(6, 0);
  const auto [x3, y3] = at(6, 3);
  const auto [x4, y4] = at(0, 3);
  m.Loop({{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}
void RectangleWithStraySegment(PlaneModel& m) {
  Rectangle(m);
  // Lies wholly inside the 6 × 3 rectangle and touches no side. Probes beside it fall into the
  // region already enclosed by the rectangle and must not add a second field.
  m.edges.AddEdge(m.Vertex(2, 0.5L), m.Vertex(3, 2.5L));
}

class AutoDetectTest : public ::testing::TestWithParam<Detection> {};

TEST_P(AutoDetectTest, FindsEveryEnclosedRegionOnce) {
  const Detection& d = GetParam();
  PlaneModel m;
  d.draw(m);
  m.fields.AutoDetectAreas();
  // Has to stop the test on a mismatch, since the loop below uses the field index to read the
  // expected vectors.
  ASSERT_EQ(m.fields.Count(), d.fields) << d.what;
  // The area list starts with a placeholder at index 0, so n fields make n + 1 areas and field i
  // is linked to area i + 1.
  EXPECT_EQ(m.areas.Count(), 1 + d.fields) << d.what;
  for (int i = 0; i < m.fields.Count(); ++i) {
    Skew_field& f = *m.fields.GetItem(i);
    EXPECT_EQ(f.Level(), d.levels[static_cast<size_t>(i)]) << d.what << " field " << i;
    EXPECT_EQ(f.Vertices().Count(), d.vertex_counts[static_cast<size_t>(i)]) << d.what << " field " << i;
    EXPECT_EQ(f.AreaIndex(), i + 1) << d.what;
    const SubAreaPoint& area = m.areas.GetItem(f.AreaIndex());
    EXPECT_EQ(area.Name, "Область " + std::to_string(i + 1));
    EXPECT_TRUE(f.InBounds({area.X, area.Y, area.Z}, true)) << d.what;  // the area's seed is inside
    EXPECT_GT(SignedArea2(f), 0) << d.what;
  }
  m.fields.AutoDetectAreas();  // a second run adds nothing
  EXPECT_EQ(m.fields.Count(), d.fields) << d.what;
  EXPECT_EQ(m.areas.Count(), 1 + d.fields) << d.what;
}

// In the hole case the inner rectangle is an enclosed region of its own and gets a field at level
// 1. The rotated case expects five vertices because the cut point stays in the contour although it
// lies on a straight side.
INSTANTIATE_TEST_SUITE_P(
    Drawings, AutoDetectTest,
    ::testing::Values(Detection{"rectangle", Rectangle, 1, {0}, {4}},
                      Detection{"rectangle with a hole", RectangleWithHole, 2, {0, 1}, {4, 4}},
                      Detection{"two squares sharing an edge", TwoSquaresSharingAnEdge, 2, {0, 0}, {4, 4}},
                      Detection{"rotated rectangle with a split side", RotatedRectangleWithSplitSide, 1, {0}, {5}},
                      Detection{"rectangle with a stray segment", RectangleWithStraySegment, 1, {0}, {4}}));

// A stop request (SIGTERM to morvis-run) ends the search at its next edge.
TEST(AutoDetectStopTest, AStopRequestEndsTheSearch) {
  PlaneModel m;
  RectangleWithHole(m);
  RequestStop();
  m.fields.AutoDetectAreas();
  // The request is state outside the model, so it must be withdrawn before the second search below
  // and before other tests in the process.
  ClearStopRequest();
  EXPECT_EQ(m.fields.Count(), 0);
  EXPECT_EQ(m.areas.Count(), 1);  // the placeholder only
  m.fields.AutoDetectAreas();
  EXPECT_EQ(m.fields.Count(), 2);
}

TEST(FieldDeleteTest, LevelsCloseUpAndAreaLinksStayInStep) {
  PlaneModel m;
  m.Loop({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  m.Loop({{2, 2}, {18, 2}, {18, 18}, {2, 18}});
  m.Loop({{4, 4}, {16, 4}, {16, 16}, {4, 16}});
  m.fields.AutoDetectAreas();
  ASSERT_EQ(m.fields.Count(), 3);
  std::vector<int> levels;
  for (int i = 0; i < 3; ++i) levels.push_back(m.fields.GetItem(i)->Level());
  // The order in which the rings are found does not matter here, only that each depth occurs once.
  EXPECT_THAT(levels, ::testing::UnorderedElementsAre(0, 1, 2));
  // Remove the middle ring's field together with its area.
  int middle = 0;
  while (m.fields.GetItem(middle)->Level() != 1) ++middle;
  m.fields.DeleteWithArea(middle);
  ASSERT_EQ(m.fields.Count(), 2);
  // The placeholder and the areas of the two remaining fields.
  ASSERT_EQ(m.areas.Count(), 3);
  for (int i = 0; i < 2; ++i) {
    const Skew_field& f = *m.fields.GetItem(i);
    EXPECT_LE(f.Level(), 1);
    const SubAreaPoint& area = m.areas.GetItem(f.AreaIndex());
    // The area's seed must lead back to the field that names the area. An index off by one would
    // give the seed of another ring, whose deepest field is a different one.
    EXPECT_EQ(m.fields.FindFieldAt({area.X, area.Y, area.Z}, false), i);  // each still points at its own area
  }
}

TEST(FieldDeleteTest, LaterAreaIndexesMoveDownAndUnlinkedFieldsStayUnlinked) {
  PlaneModel m;
  for (int k = 0; k < 5; ++k) m.Loop({{10.0L * k, 0}, {10.0L * k + 5, 0}, {10.0L * k + 5, 5}, {10.0L * k, 5}});
  for (int k = 0; k < 5; ++k) ASSERT_EQ(m.fields.AddFieldAtPoint({10.0L * k + 1, 1, 0}), k);
  // The placeholder takes area index 0, so fields 0 to 3 get areas 1 to 4.
  for (int k = 0; k < 4; ++k) m.fields.GetItem(k)->SetAreaIndex(m.areas.AddAreaPoint(false, "", 10.0L * k + 1, 1, 0));
  // Field 4 stays unlinked (-1).
  m.fields.Delete(2);
  ASSERT_EQ(m.fields.Count(), 4);
  // Deleting field 2, linked to area 3, moves the old field 3 to index 2 and lowers its area from
  // 4 to 3. Delete does not touch the area list; removing area 3 there is left to the caller.
  EXPECT_EQ(m.fields.GetItem(2)->AreaIndex(), 3);  // was 4
  EXPECT_EQ(m.fields.GetItem(3)->AreaIndex(), -1);
  EXPECT_EQ(m.fields.GetItem(1)->AreaIndex(), 2);
  EXPECT_THROW(m.fields.GetItem(4), InternalError);
}

TEST(FieldDeleteTest, DeletingTheOnlyFieldOfALevelLiftsDeeperOnes) {
  PlaneModel m;
  m.Loop({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  m.Loop({{2, 2}, {18, 2}, {18, 18}, {2, 18}});
  m.Loop({{4, 4}, {16, 4}, {16, 16}, {4, 16}});
  const int outer = m.fields.AddFieldAtPoint({1, 10, 0});
  const int middle = m.fields.AddFieldAtPoint({3, 10, 0});
  const int inner = m.fields.AddFieldAtPoint({10, 10, 0});
  ASSERT_EQ(m.fields.GetItem(inner)->Level(), 2);
  m.fields.Delete(middle);
  EXPECT_EQ(m.fields.GetItem(outer)->Level(), 0);
  // The middle field came before the inner one in the list, so the inner one moves from index 2 to
  // 1 while its level falls from 2 to 1.
  EXPECT_EQ(m.fields.GetItem(inner - 1)->Level(), 1);
}

TEST(FieldPaintListTest, OuterFieldsFirstThenByLayer) {
  PlaneModel m;
  m.Loop({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  m.Loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  m.Loop({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, 1);
  m.fields.AddFieldAtPoint({5, 5, 0});   // inner, added first
  m.fields.AddFieldAtPoint({1, 1, 0});   // outer
  m.fields.AddFieldAtPoint({25, 5, 1});  // another height
  m.fields.GetItem(0)->SetColor(0x0000FF);
  m.fields.GetItem(1)->SetColor(0x00FF00);
  RecordingCanvas canvas;
  m.fields.PaintOn(canvas, 0);
  ASSERT_EQ(canvas.polygons.size(), 2u);
  // The inner field comes first in the list, so painting in list order would cover it with the
  // outer one.
  EXPECT_EQ(canvas.polygons[0].brush, 0x00FF00);  // the outer field below the inner one
  EXPECT_EQ(canvas.polygons[1].brush, 0x0000FF);
  m.vertices.SetPlanarFlag(0);  // the layered copy paints by Layer
  RecordingCanvas layered;
  m.fields.PaintOn(layered, 1);
  // Layer was set from the rounded height when each field was added, so only the square drawn at z
  // = 1 matches.
  EXPECT_EQ(layered.polygons.size(), 1u);
}

TEST(FieldListTest, TrianglesPolygonsFromVerticesAndCopies) {
  PlaneModel m;
  const auto v = m.Loop({{0, 0}, {3, 0}, {0, 3}}, 1);
  const int t = m.fields.AddTriangleField(v[0], v[1], v[2]);
  ASSERT_EQ(t, 0);
  // The seed is the mean of the corners: (0 + 3 + 0) / 3 = 1 in both x and y, at the common height
  // 1.
  EXPECT_EQ(m.fields.GetItem(t)->SeedPoint(), (Point3{1, 1, 1}));
  EXPECT_EQ(m.fields.GetItem(t)->Layer(), 1);
  EXPECT_EQ(m.fields.AddTriangleField(v[0], v[1], 99), -1);
  const int lone = m.Vertex(5, 5, 1);
  EXPECT_EQ(m.fields.AddTriangleField(v[0], v[1], lone), -1);  // no edge to it

  // Neither v1–lone nor lone–v0 is an edge. Those pairs are left out, but the polygon is still
  // added, unlike a triangle field, which is refused.
  const int p = m.fields.AddPolygonFromVertices({v[0], v[1], lone}, false, false, false, {});
  EXPECT_EQ(m.fields.GetItem(p)->Edges().Count(), 1);  // only v0–v1 is an edge
  // The same triangle started from another vertex still counts as a duplicate.
  EXPECT_EQ(m.fields.AddPolygonFromVertices({v[1], v[2], v[0]}, false, true, false, {}), -2);
  EXPECT_EQ(m.fields.AddPolygonFromVertices({0, v[1], v[2]}, false, false, false, {}), -1);  // the placeholder

  // Shares the model lists with the source, so the vertex and edge indexes in the copied fields
  // keep their meaning.
  Skew_fields copy(&m.vertices, &m.layers, &m.areas, &m.edges);
  m.fields.GetItem(t)->SetSelected(1);
  CopySkewFields(copy, m.fields);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.GetItem(0)->Selected(), 1);
  EXPECT_EQ(VertexIndexes(*copy.GetItem(0)), VertexIndexes(*m.fields.GetItem(t)));
  // The field of another list that holds this one's seed, at a given height.
  int found = -2;
  // `found` begins at -2, which neither call should return, so the checks show that LocateIn
  // writes it on success and on failure.
  EXPECT_TRUE(m.fields.GetItem(t)->LocateIn(copy, 1, found));
  EXPECT_EQ(found, 0);
  EXPECT_FALSE(m.fields.GetItem(t)->LocateIn(copy, 0, found));
  EXPECT_EQ(found, -1);
}

TEST(FieldListTest, GetItemOutsideNamesTheField) {
  PlaneModel m;
  try {
    m.fields.GetItem(0);
    FAIL();
  } catch (const InternalError& e) {
    // The index in the message is part of what is tested, hence the catch block instead of a plain
    // EXPECT_THROW.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Field index=0"));
  }
  m.fields.Select(3);  // nothing to select: no error
}

TEST(SegmentRangeTest, OverlapsOfCollinearSegments) {
  // a, b, c and d are the positions of the points A, B, C and D on one line, and `test` picks the
  // check to run on them.
  struct Case {
    const char* what;
    bool (*test)(const Point3&, const Point3&, const Point3&, const Point3&, int&);
    long double a, b, c, d;
    bool result;
    int side;
  };
  // Two rows have segments running in opposite directions: in "C at B" AB goes from 5 to 0 and CD
  // from 0 to 8, so they share the end 0 and overlap from 0 to 5. Rows with a false result also
  // expect side 2, so the side alone does not tell an overlap.
  const Case cases[] = {
      {"CD inside AB", SegmentContainsSegment, 0, 10, 2, 5, true, 1},
      {"AB inside CD", SegmentContainsSegment, 2, 5, 0, 10, true, 2},
      {"apart", SegmentContainsSegment, 0, 1, 2, 3, false, 2},
      {"partly, C in AB", SegmentsOverlapPartly, 0, 5, 3, 8, true, 1},
      {"partly, A in CD", SegmentsOverlapPartly, 3, 8, 0, 5, true, 2},
      {"common start, AB shorter", SegmentsOverlapAtEnd, 0, 3, 0, 5, true, 1},
      {"common start, CD shorter", SegmentsOverlapAtEnd, 0, 5, 0, 3, true, 2},
      {"D at A", SegmentsOverlapAtEnd, 0, 5, 3, 0, true, 1},
      {"C at B", SegmentsOverlapAtEnd, 5, 0, 0, 8, true, 2},
      {"no common end", SegmentsOverlapAtEnd, 0, 5, 1, 3, false, 2},
  };
  for (const Case& c : cases) {
    // No row expects 0, so a check that leaves `side` unset fails.
    int side = 0;
    EXPECT_EQ(c.test({c.a, 0, 0}, {c.b, 0, 0}, {c.c, 0, 0}, {c.d, 0, 0}, side), c.result) << c.what;
    EXPECT_EQ(side, c.side) << c.what;
    int vertical = 0;  // A.x = B.x: the y values are compared
    EXPECT_EQ(c.test({7, c.a, 0}, {7, c.b, 0}, {7, c.c, 0}, {7, c.d, 0}, vertical), c.result) << c.what;
  }
}

}  // namespace
}  // namespace morvis
