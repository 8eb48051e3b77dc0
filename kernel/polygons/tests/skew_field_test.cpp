// One area polygon: the inside test, duplicates, colours and area links,
// painting, and the operations a polygon does not provide.
#include <gmock/gmock.h>
#include <functional>
#include <gtest/gtest.h>

#include "kernel/polygons/skew_field.h"
#include "kernel/polygons/tests/plane_model.h"
#include "kernel/polygons/tests/recording_canvas.h"

namespace morvis {
namespace {

using testing::PlaneModel;
using testing::RecordingCanvas;

// A polygon through the given vertices (edges looked up), seed given.
Skew_field& Polygon(PlaneModel& m, const std::vector<int>& v, Point3 seed = {kNoSeedX, 0, 0}) {
  // The edges between neighbouring vertices must already be in the model. The returned reference
  // points into m.fields, and SameContourTest goes on using it while more polygons are added, so
  // the list must not move its items.
  const int index = m.fields.AddPolygonFromVertices({v.begin(), v.end()}, false, false, false, seed);
  EXPECT_GE(index, 0);
  return *m.fields.GetItem(index);
}

// For (1, 2) the ray meets the notch bottom from (2, 2) to (4, 2) and then the side x = 6.
// Counting an edge with its lower end but not its upper gives 3 crossings, the reverse rule gives
// 1; both are odd, so the point is inside. Counting both ends or neither would break this.
TEST(InBoundsTest, UShapeWithTheNotchBottomOnTheRay) {
  PlaneModel m;
  const auto v = m.Loop({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
  Skew_field& u = Polygon(m, v);
  struct Case {
    long double x, y;
    bool inside;
  };
  const Case cases[] = {
      // Both arms are inside, the left one although its ray to +x runs along
      // the notch bottom; the notch between them is outside.
      {1, 2, true},  {5, 2, true},  {3, 3, false},
      {3, 1, true},  {7, 2, false}, {-1, 2, false},
      {4, 2, true},                                  // on a vertex
      {3, 2, true},  {6, 1, true},  {0, 3, true},    // on edges
      {3, 4, false},                                 // inside the notch, level with its top
  };
  for (const Case& c : cases) EXPECT_EQ(u.InBounds({c.x, c.y, 0}, true), c.inside) << c.x << "," << c.y;
}

// Two sides meet at a corner, so counting both at (2, 0) would give 2 and put the centre outside.
// Where the contour passes from one side of the ray to the other the corner must count once; where
// it only touches, as at (0, 2), the sum must stay even.
TEST(InBoundsTest, ARayThroughAVertexCountsItOnceOrNotAtAll) {
  PlaneModel m;
  const auto v = m.Loop({{-2, 0}, {0, -2}, {2, 0}, {0, 2}});  // a diamond
  Skew_field& diamond = Polygon(m, v);
  EXPECT_TRUE(diamond.InBounds({0, 0, 0}, true));     // the ray leaves through the corner (2, 0)
  EXPECT_TRUE(diamond.InBounds({-1.5L, 0, 0}, true));
  EXPECT_FALSE(diamond.InBounds({-3, 0, 0}, true));   // through both side corners: two crossings
  EXPECT_FALSE(diamond.InBounds({-3, 2, 0}, true));   // grazes the top corner
  EXPECT_FALSE(diamond.InBounds({-3, -2, 0}, true));  // grazes the bottom corner
}

// The number picks which two coordinates of the point are tested against the flat contour: 1 takes
// (z, y), 2 takes (x, z). The 9 is ignored in the passing calls and lands in the chosen pair in
// the failing ones, as in (9, 1).
TEST(InBoundsTest, ChosenCoordinatePairs) {
  PlaneModel m;
  Skew_field& square = Polygon(m, m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  EXPECT_TRUE(square.InBounds({9, 1, 2}, 1, true));   // (z, y) = (2, 1)
  EXPECT_FALSE(square.InBounds({2, 1, 9}, 1, true));
  EXPECT_TRUE(square.InBounds({1, 9, 3}, 2, true));   // (x, z) = (1, 3)
  EXPECT_FALSE(square.InBounds({1, 2, 9}, 2, true));
}

TEST(SameContourTest, SameVerticesSameDirectionAnywhere) {
  PlaneModel m;
  const auto v = m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  m.Vertex(2, 6);
  const int extra = m.vertices.Count() - 1;
  // The five-sided case runs v[2], extra, v[3], and a polygon is built from existing edges, so
  // both links have to be added first.
  m.edges.AddEdge(v[3], extra);
  m.edges.AddEdge(extra, v[2]);
  Skew_field& f = Polygon(m, v);
  struct Case {
    std::vector<std::int32_t> vertices;
    bool same;
  };
  const Case cases[] = {
      {{v[2], v[3], v[0], v[1]}, true},
      {{v[0], v[3], v[2], v[1]}, false},          // the other direction
      {{v[0], v[1], v[2], extra, v[3]}, false},   // another count
  };
  for (const Case& c : cases) {
    const int g = m.fields.AddPolygonFromVertices(c.vertices, false, false, false, {});
    EXPECT_EQ(f.IsSameContour(*m.fields.GetItem(g)), c.same);
  }
}

TEST(FieldColorTest, ColoursAndHolesGoToTheLinkedArea) {
  PlaneModel m;
  Skew_field& f = Polygon(m, m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  EXPECT_EQ(f.AreaIndex(), -1);
  // With no area linked (-1) the polygon keeps the colour itself. Once linked, it reads and writes
  // the colour and hole flag of the area, so the area's values replace its own.
  f.SetColor(0x0000FF);
  EXPECT_EQ(f.GetColor(), 0x0000FF);
  EXPECT_EQ(m.areas.GetItem(0).Color, 0x808080);  // the placeholder is untouched
  const int a = m.areas.AddAreaPoint(false, "", 1, 1, 0);
  m.areas.GetItem(a).Color = 0x00FF00;
  m.areas.GetItem(a).IsHole = 1;
  f.SetAreaIndex(a);
  EXPECT_EQ(f.Color(), 0x00FF00);
  EXPECT_EQ(f.IsHole(), 1);
  f.SetColor(0x123456);
  EXPECT_EQ(m.areas.GetItem(a).Color, 0x123456);
  f.SetHole(0);
  EXPECT_EQ(m.areas.GetItem(a).IsHole, 0);
  f.SetSeedPoint({2, 3, 0});
  EXPECT_EQ(m.areas.GetItem(a).Y, 3);
  // The list holds areas 0 and 1 here. A refused index sets the error code and leaves the earlier
  // link in place.
  f.SetAreaIndex(17);  // no such area: refused
  EXPECT_EQ(f.ErrorCode, 4);
  EXPECT_EQ(f.AreaIndex(), a);
  f.SetAreaIndex(0);  // the placeholder: linked, but its colour is never shared
  f.SetColor(0x111111);
  EXPECT_EQ(m.areas.GetItem(0).Color, 0x808080);
  EXPECT_EQ(f.GetColor(), 0x111111);
}

TEST(FieldPaintTest, FillHatchAndHole) {
  PlaneModel m;
  m.fields.SetOriginX(0);
  m.fields.SetOriginY(10);
  m.fields.SetScaleX(0.5L);
  // The scale is drawing units per pixel, so a side of 4 becomes 8 pixels. Screen y runs downwards
  // from the origin: y = 0 gives (10 - 0) / 0.5 = 20 and y = 4 gives 12.
  m.fields.SetScaleY(0.5L);
  Skew_field& f = Polygon(m, m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  struct Case {
    std::int32_t color;
    std::uint8_t selected, hole;
    std::vector<std::pair<std::int32_t, BrushStyle>> brushes;
  };
  // The hatch of a selected polygon inverts the fill: 0xFFFFFF - 0x0000FF = 0xFFFF00. Grey
  // 0x808080 would give the nearly equal 0x7F7F7F, and black is used there. A hole is filled white
  // whatever its colour, so its hatch is black.
  const Case cases[] = {
      {0x808080, 0, 0, {{0x808080, BrushStyle::Solid}}},
      {0x808080, 1, 0, {{0x808080, BrushStyle::Solid}, {0x000000, BrushStyle::DiagCross}}},
      {0x0000FF, 1, 0, {{0x0000FF, BrushStyle::Solid}, {0xFFFF00, BrushStyle::DiagCross}}},
      {0x0000FF, 1, 1, {{0xFFFFFF, BrushStyle::Solid}, {0x000000, BrushStyle::DiagCross}}},
  };
  for (const Case& c : cases) {
    f.SetColor(c.color);
    f.SetSelected(c.selected);
    f.SetHole(c.hole);
    RecordingCanvas canvas;
    f.PaintOn(canvas);
    ASSERT_EQ(canvas.polygons.size(), c.brushes.size());
    for (size_t k = 0; k < c.brushes.size(); ++k) {
      EXPECT_EQ(canvas.polygons[k].brush, c.brushes[k].first);
      EXPECT_EQ(canvas.polygons[k].style, c.brushes[k].second);
      EXPECT_EQ(canvas.polygons[k].pen, kBlack);
    }
    // x / 0.5, (10 − y) / 0.5
    EXPECT_EQ(canvas.polygons[0].points,
              (std::vector<PixelPoint>{{0, 20}, {8, 20}, {8, 12}, {0, 12}}));
  }
}

// Dividing by a zero scale gives infinity or NaN, and converting either to an integer is undefined
// in C++. The four points must still come out; their values are left open.
TEST(FieldPaintTest, AZeroScaleStopsTheScreenPointsInsteadOfOverflowing) {
  PlaneModel m;
  m.fields.SetScaleX(0);
  Skew_field& f = Polygon(m, m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  RecordingCanvas canvas;
  f.PaintOn(canvas);
  ASSERT_EQ(canvas.polygons.size(), 1u);
  EXPECT_EQ(canvas.polygons[0].points.size(), 4u);
}

TEST(FieldErrorTest, OperationsAPolygonDoesNotProvide) {
  PlaneModel m;
  Skew_field& f = Polygon(m, m.Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  struct Case {
    const char* what;
    std::function<void()> call;
    std::int32_t code;
    std::string text;
  };
  Skew_field plain(&m.fields, 0);
  const Case cases[] = {
      {"Distance", [&] { EXPECT_EQ(f.Distance(), -1.0L); }, 1, "Метод Skew_field.Distance не переопределён"},
      {"Pan", [&] { EXPECT_EQ(f.Pan(), 0); }, 1, "Метод SFPolygon.Pan не переопределён"},
      {"Push", [&] { f.PushParameters(); }, 1, "Метод SFPolygon.PushParameters не переопределён"},
      {"Pop", [&] { f.PopParameters(); }, 1, "Метод SFPolygon.PopParameters не переопределён"},
      {"Assign nil", [&] { f.Assign(nullptr); }, 4, "Стандартная ошибка:\nSource=NIL"},
  };
  for (const Case& c : cases) {
    // Four cases in a row expect code 1, so without this reset a call that set nothing would pass
    // on the code left by the one before.
    f.ErrorCode = 0;
    c.call();
    EXPECT_EQ(f.ErrorCode, c.code) << c.what;
    EXPECT_EQ(f.ErrorText, c.text) << c.what;
  }
  plain.Assign(&f);
  EXPECT_EQ(plain.ErrorText, "Метод Skew_field.Assign for basic class не переопределён");
  EXPECT_FALSE(plain.InBounds({0, 0, 0}, false));
  EXPECT_EQ(plain.ErrorText, "Метод Skew_field.InBounds for non mesh не переопределён");
  plain.SetMeshField(0);
  RecordingCanvas canvas;
  plain.PaintOn(canvas);
  EXPECT_TRUE(canvas.polygons.empty());
  EXPECT_EQ(plain.ErrorText, "Метод Skew_field.PaintOn for non mesh не переопределён");
}

TEST(FieldNormalTest, TheFirstNonParallelPairGivesTheNormal) {
  PlaneModel m;
  // The first three vertices are collinear.
  Skew_field& f = Polygon(m, m.Loop({{0, 0}, {1, 0}, {2, 0}, {2, 2}}));
  // The vectors start at the first vertex: (1,0,0) and (2,0,0) are parallel, so the next one,
  // (2,2,0), is used. The result is not scaled to length 1.
  EXPECT_EQ(f.Normal(), (Point3{0, 0, 2}));  // (1,0,0) × (2,2,0)
  SFPolygon copy(&m.fields);
  copy.Assign(&f);
  EXPECT_EQ(copy.Vertices().Count(), 4);
  EXPECT_EQ(copy.Edges().Count(), 4);
  copy.SetVertexHeights(0, 5);
  EXPECT_EQ(copy.Vertices().Items()[1].Point.z, 0);
  copy.SetVertexHeights(1, 5);
  EXPECT_EQ(copy.Vertices().Items()[1].Point.z, 6);
}

}  // namespace
}  // namespace morvis
