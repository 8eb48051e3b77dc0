// Pixels of the view port's picture after a redraw: where vertices land, the
// grid, selection colours, numbers and what each view mode shows.
#include <gtest/gtest.h>

#include <QColor>
#include <QRect>
#include <string>

#include "kernel/global/view_options.h"
#include "kernel/lists/containers/vertex_list.h"
#include "ui/testing/gui_test_app.h"
#include "ui/viewport/canvas/colour_value.h"
#include "ui/viewport/canvas/qt_canvas.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

constexpr std::int32_t kRed = 0x0000FF;     // $BBGGRR
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kGreen = 0x00C000;
constexpr std::int32_t kMinorGrid = 0xCCCCCC;
constexpr std::int32_t kMajorGrid = 0xB0B0B0;
constexpr std::int32_t kAxis = 0xFF8000;

std::string Name(std::int32_t colour) { return QColorOf(colour).name().toStdString(); }

class ViewPortPaintTest : public ::testing::Test {
 protected:
  ViewPortPaintTest() {
    testing::GuiApplication();
    surface.Initialize(200, 150);
    port.Document = &doc;
    // 0.1 world units per pixel: minor cells of 1 unit (10 px), major of 10
    // units (100 px); world (0, 0) at pixel (50, 120).
    ViewTransform t;
    t.ScaleX = t.ScaleY = 0.1L;
    t.OriginX = -5;
    t.OriginY = 12;
    port.SetTransform(t);
  }

  std::string Pixel(int x, int y) const { return surface.Image().pixelColor(x, y).name().toStdString(); }
  void Paint(std::int32_t mode) {
    port.SetMode(mode);
    port.Redraw();
  }
  /// Pixels of that colour inside the box around (x, y).
  int Count(std::int32_t colour, int x, int y, int half) const {
    int n = 0;
    for (int i = x - half; i <= x + half; ++i)
      for (int j = y - half; j <= y + half; ++j) n += Pixel(i, j) == Name(colour);
    return n;
  }

  /// The smallest box holding every pixel of that colour; empty when none.
  QRect Box(std::int32_t colour) const {
    QRect box;
    for (int x = 0; x < surface.Image().width(); ++x)
      for (int y = 0; y < surface.Image().height(); ++y)
        if (Pixel(x, y) == Name(colour)) box |= QRect(x, y, 1, 1);
    return box;
  }

  testing::ViewTestDocument doc;
  ViewSurface surface;
  ViewPort port{&surface};
};

/// "left,top wxh": a failed comparison names the boxes.
std::string Describe(const QRect& box) {
  return std::to_string(box.left()) + "," + std::to_string(box.top()) + " " + std::to_string(box.width()) + "x" +
         std::to_string(box.height());
}

/// The size of a number's label in the painters' font.
QSize LabelSize(int number) {
  QImage scratch(8, 8, QImage::Format_RGB32);
  QtCanvas canvas(scratch);
  canvas.SetFontName("Courier");
  const std::string text = std::to_string(number);
  return {canvas.TextWidth(text), canvas.TextHeight(text)};
}

TEST_F(ViewPortPaintTest, VertexSquareSitsWhereTheTransformPutsIt) {
  const int v = doc.Vertex(3.2L, 5.5L);  // pixel ((3.2 + 5)/0.1, (12 - 5.5)/0.1) = (82, 65)
  Paint(kGeometryMode);
  EXPECT_EQ(port.WorldToPixelX(doc.vertices.GetItem(v)->X), 82);
  EXPECT_EQ(port.WorldToPixelY(doc.vertices.GetItem(v)->Y), 65);
  // A square of half side 2: columns and rows 80..83.
  for (const auto& [x, y] : {std::pair{82, 65}, {80, 63}, {83, 66}, {80, 66}}) EXPECT_EQ(Pixel(x, y), Name(kBlack));
  EXPECT_EQ(Pixel(79, 65), Name(kWhite));
  EXPECT_EQ(Pixel(85, 65), Name(kWhite));
  EXPECT_EQ(Pixel(82, 68), Name(kWhite));
}

TEST_F(ViewPortPaintTest, GridLinesAndAxesFallOnTheirSteps) {
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(50, 5), Name(kAxis));       // x = 0
  EXPECT_EQ(Pixel(5, 120), Name(kAxis));      // y = 0
  EXPECT_EQ(Pixel(150, 5), Name(kMajorGrid)); // x = 10
  EXPECT_EQ(Pixel(5, 20), Name(kMajorGrid));  // y = 10
  EXPECT_EQ(Pixel(60, 5), Name(kMinorGrid));  // x = 1
  EXPECT_EQ(Pixel(5, 30), Name(kMinorGrid));  // y = 9
  EXPECT_EQ(Pixel(55, 5), Name(kWhite));
  EXPECT_EQ(Pixel(55, 35), Name(kWhite));
}

TEST_F(ViewPortPaintTest, MinorLinesVanishWhenTheirCellsAreTooSmall) {
  ViewTransform t = port.Transform();
  t.ScaleX = t.ScaleY = 3;  // minor cells of 3 px are not drawn; major cells 33 px
  t.OriginX = 0;
  t.OriginY = 0;
  port.SetTransform(t);
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(0, 10), Name(kAxis));
  EXPECT_EQ(Pixel(33, 10), Name(kMajorGrid));
  EXPECT_EQ(Pixel(67, 10), Name(kMajorGrid));  // Round(2/0.03)
  for (int x = 1; x < 33; ++x) EXPECT_EQ(Pixel(x, 10), Name(kWhite)) << x;
}

TEST_F(ViewPortPaintTest, SelectionColoursOnlyInTheGeometryView) {
  const auto loop = doc.Loop({{1, 1}, {9, 1}, {9, 9}});
  doc.vertices.GetItem(loop[0])->Selected = 1;
  doc.edges.GetItem(1)->Selected = 1;         // (1, 1)-(9, 1): row 110
  const int off = doc.Vertex(3, 6, 1);        // another layer
  doc.vertices.GetItem(off)->Selected = 1;
  doc.Edge(off, loop[2]);

  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(60, 110), Name(kRed));      // selected vertex (1, 1)
  EXPECT_EQ(Pixel(100, 110), Name(kRed));     // selected edge
  EXPECT_EQ(Pixel(140, 70), Name(kBlack));    // edge (9, 1)-(9, 9)
  EXPECT_EQ(Pixel(80, 60), Name(kRed));       // selected on another layer: still red here
  EXPECT_EQ(Pixel(110, 45), Name(kOtherLayerColor));  // edge from the other layer

  Paint(kMeshMode);
  EXPECT_EQ(Pixel(60, 110), Name(kBlack));
  EXPECT_EQ(Pixel(100, 110), Name(kBlack));
  EXPECT_EQ(Pixel(80, 60), Name(kOtherLayerColor));
}

TEST_F(ViewPortPaintTest, LinkedVertexShowsTheNormalStubWhenSelected) {
  const int v = doc.Vertex(3, 5.5L);  // pixel (80, 65)
  VertexData& record = *doc.vertices.GetItem(v);
  record.Selected = 1;
  record.NormalEdge = 1;
  record.Attributes.NormalX = 1;  // 10 pixels to the right
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(87, 65), Name(kRed));
  EXPECT_EQ(Pixel(89, 65), Name(kRed));
  EXPECT_EQ(Pixel(93, 65), Name(kWhite));
  record.NormalEdge = 0;  // not tied to an edge: no stub
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(87, 65), Name(kWhite));
}

TEST_F(ViewPortPaintTest, SelectedBezierEdgeShowsItsControlPolygon) {
  const int a = doc.Vertex(1, 6);  // pixel (60, 60)
  const int b = doc.Vertex(9, 6);  // pixel (140, 60)
  const int e = doc.Edge(a, b);
  EdgeConditions& c = doc.edges.GetItem(e)->Conditions;
  c.IsBezier = 1;
  c.Ctrl1X = 1, c.Ctrl1Y = 10;     // pixel (60, 20)
  c.Ctrl2X = 9, c.Ctrl2Y = 10;     // pixel (140, 20)
  Paint(kGeometryMode);
  EXPECT_GT(Count(kBlack, 100, 30, 1), 0);    // the curve's top: 3/4 of the way to the control points
  EXPECT_EQ(Count(kControlPolygonColor, 60, 40, 1), 0);

  doc.edges.GetItem(e)->Selected = 1;
  Paint(kGeometryMode);
  EXPECT_GT(Count(kRed, 100, 30, 1), 0);
  EXPECT_GT(Count(kControlPolygonColor, 60, 40, 1), 0);   // line V1-C1
  EXPECT_GT(Count(kControlPolygonColor, 140, 40, 1), 0);  // line V2-C2
}

TEST_F(ViewPortPaintTest, NumbersShowOnYellowOverLargerSquares) {
  const int v = doc.Vertex(8, 6);  // pixel (130, 60)
  Paint(kGeometryMode);
  EXPECT_EQ(Count(kYellow, 130, 60, 12), 0);
  EXPECT_EQ(Pixel(134, 64), Name(kWhite));  // beyond a small square

  port.ShowNumbers = true;
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(134, 64), Name(kBlack));  // a square of half side 5
  // The label "1" is centred on the vertex, over the square: its background
  // shows left and right of the centre, above and below.
  int left = 0, right = 0, above = 0, below = 0;
  for (int x = 115; x <= 145; ++x)
    for (int y = 40; y <= 80; ++y) {
      if (Pixel(x, y) != Name(kYellow)) continue;
      left += x < 130;
      right += x > 130;
      above += y < 60;
      below += y > 60;
    }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_GT(above, 0);
  EXPECT_GT(below, 0);
  EXPECT_EQ(v, 1);
}

TEST_F(ViewPortPaintTest, EdgeNumbersSitOnTheirMidpoints) {
  struct Case {
    const char* what;
    std::pair<long double, long double> a, b;
    bool curved;
    int mid_x, mid_y;  // the midpoint's pixel, by hand
  };
  const Case cases[] = {
      // ((1 + 9)/2 + 5)/0.1 = 100, (12 - 1)/0.1 = 110
      {"horizontal", {1, 1}, {9, 1}, false, 100, 110},
      // midpoint (3.5, 7): (85, 50)
      {"diagonal", {2, 9}, {5, 5}, false, 85, 50},
      // controls (1, 10), (9, 10): the curve at t = 1/2 is (5, 9), pixel
      // (100, 30); the chord's midpoint would be (100, 60)
      {"curved", {1, 6}, {9, 6}, true, 100, 30},
  };
  for (const Case& c : cases)
    for (int k : {1, 12}) {  // one digit and two (a wider label)
      SCOPED_TRACE(std::string(c.what) + " edge " + std::to_string(k));
      testing::ViewTestDocument model;
      port.Document = &model;
      // Edges before k lie far off the picture, their labels with them.
      for (int j = 1; j < k; ++j) model.Edge(model.Vertex(100, 100), model.Vertex(101, 100));
      const int e = model.Edge(model.Vertex(c.a.first, c.a.second), model.Vertex(c.b.first, c.b.second));
      ASSERT_EQ(e, k);
      EdgeConditions& conditions = model.edges.GetItem(e)->Conditions;
      conditions.IsBezier = c.curved;
      conditions.Ctrl1X = 1, conditions.Ctrl1Y = 10;
      conditions.Ctrl2X = 9, conditions.Ctrl2Y = 10;

      port.ShowNumbers = false;
      Paint(kGeometryMode);
      EXPECT_TRUE(Box(kEdgeNumberBackColor).isEmpty());

      port.ShowNumbers = true;
      Paint(kGeometryMode);
      const QSize size = LabelSize(k);
      const QRect label(c.mid_x - size.width() / 2, c.mid_y - size.height() / 2, size.width(), size.height());
      EXPECT_EQ(Describe(Box(kEdgeNumberBackColor)), Describe(label));
      EXPECT_EQ(Count(kYellow, c.mid_x, c.mid_y, 3), 0);  // no vertex label there
    }
  port.Document = &doc;
}

TEST_F(ViewPortPaintTest, EdgeNumbersShowInTheGeometryAndMeshViewsOnly) {
  doc.Loop({{1, 1}, {9, 1}, {9, 9}});  // edge 1's midpoint at pixel (100, 110)
  doc.Area(7, 3, "Area", kGreen);
  struct Case {
    std::int32_t mode;
    bool numbered;
  };
  for (const Case& c : {Case{kGeometryMode, true}, {kMeshMode, true}, {kAreasMode, false}}) {
    port.ShowNumbers = true;
    Paint(c.mode);
    EXPECT_EQ(Count(kEdgeNumberBackColor, 100, 110, 3) > 0, c.numbered) << c.mode;
  }
  // The vertices keep their yellow labels beside the edges' ones.
  port.ShowNumbers = true;
  Paint(kGeometryMode);
  EXPECT_GT(Count(kYellow, 60, 110, 5), 0);
  EXPECT_EQ(Count(kEdgeNumberBackColor, 60, 110, 5), 0);
}

TEST_F(ViewPortPaintTest, MeshNodesAreNumberedInTheMeshView) {
  doc.meshed = true;
  doc.Vertex(0.5L, 0.5L);  // without geometry the views draw nothing
  const int n1 = doc.Node(2, 2), n2 = doc.Node(8, 2), n3 = doc.Node(8, 8);
  doc.mesh_edges.AddEdge(n1, n2);
  doc.mesh_edges.AddEdge(n2, n3);
  doc.mesh_edges.AddEdge(n3, n1);
  port.ShowNumbers = true;
  Paint(kMeshMode);
  EXPECT_GT(Count(kYellow, 130, 40, 10), 0);  // node 3 at (130, 40)
  EXPECT_EQ(Pixel(100, 70), Name(kBlack));    // diagonal n3-n1 through (5, 5)
  EXPECT_TRUE(Box(kEdgeNumberBackColor).isEmpty());  // mesh edges carry no numbers
}

// One square area with its seed point, a mesh of two triangles over it.
class ViewModesTest : public ViewPortPaintTest {
 protected:
  ViewModesTest() {
    const auto c = doc.Loop({{1, 1}, {9, 1}, {9, 9}, {1, 9}});  // pixels 60..140, 30..110
    doc.Area(3, 3, "Area", kGreen);                                // seed at pixel (80, 90)
    for (int v : c) {
      const VertexData& p = *doc.vertices.GetItem(v);
      doc.Node(p.X, p.Y);
    }
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}}) doc.mesh_edges.AddEdge(a, b);
  }
};

TEST_F(ViewModesTest, GeometryViewDrawsEdgesOverTheGrid) {
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(100, 30), Name(kBlack));      // top edge
  EXPECT_EQ(Pixel(105, 65), Name(kWhite));      // inside, no fill
  EXPECT_EQ(Pixel(100, 70), Name(kMinorGrid));  // a grid line inside
  EXPECT_EQ(Pixel(96, 74), Name(kWhite));       // no diagonal
}

TEST_F(ViewModesTest, MeshViewAddsTheMeshOnceMeshed) {
  Paint(kMeshMode);
  EXPECT_EQ(Pixel(96, 74), Name(kWhite));
  doc.meshed = true;
  Paint(kMeshMode);
  EXPECT_EQ(Pixel(96, 74), Name(kBlack));       // diagonal (1, 1)-(9, 9)
  EXPECT_EQ(Pixel(100, 30), Name(kBlack));
}

TEST_F(ViewModesTest, AreasViewFillsAreasWithoutGrid) {
  Paint(kAreasMode);
  EXPECT_EQ(Pixel(105, 65), Name(kGreen));
  EXPECT_EQ(Pixel(80, 90), Name(kBlack));       // seed point
  EXPECT_EQ(Pixel(100, 30), Name(kBlack));      // edges on top
  EXPECT_EQ(Pixel(50, 5), Name(kWhite));        // where the axis would be
  EXPECT_EQ(Pixel(150, 5), Name(kWhite));
}

TEST_F(ViewModesTest, AreasViewHatchesTheSelectedArea) {
  doc.fields.Select(0);
  Paint(kAreasMode);
  int hatch = 0;
  for (int x = 70; x < 130; ++x) hatch += Pixel(x, 60) != Name(kGreen);
  EXPECT_GT(hatch, 0);
}

TEST_F(ViewModesTest, PostProcessingViewWithoutResultsShowsOnlyTheGrid) {
  Paint(kPostProcessingMode);
  EXPECT_EQ(Pixel(50, 5), Name(kAxis));
  EXPECT_EQ(Pixel(105, 30), Name(kMinorGrid));  // where the top edge would be
  EXPECT_EQ(Pixel(105, 65), Name(kWhite));
}

TEST_F(ViewModesTest, AnyOtherModeOnlyClears) {
  Paint(2);
  EXPECT_EQ(Pixel(50, 5), Name(kAxis));
  EXPECT_EQ(Pixel(105, 30), Name(kMinorGrid));
}

TEST_F(ViewPortPaintTest, PlaceholderOnlyDocumentShowsTheBackground) {
  Paint(kGeometryMode);
  EXPECT_EQ(Pixel(50, 5), Name(kAxis));
  Paint(kAreasMode);
  EXPECT_EQ(Pixel(50, 5), Name(kWhite));
}

TEST_F(ViewPortPaintTest, FitAllCentresTheModelWithRoomForLabels) {
  surface.Initialize(400, 300);
  doc.Vertex(0, 0);
  doc.Vertex(10, 5);
  port.FitAll();
  // 10 units over 400 less a sixth at each side.
  EXPECT_NEAR(static_cast<double>(port.ScaleX()), 10 / (400 - 2 * 400 / 6.0), 1e-15);
  Paint(kGeometryMode);
  const int x0 = port.WorldToPixelX(0), y0 = port.WorldToPixelY(0);
  const int x1 = port.WorldToPixelX(10), y1 = port.WorldToPixelY(5);
  EXPECT_NEAR(x0, 67, 1);
  EXPECT_NEAR(x0, 400 - x1, 1);  // as much room left as right
  EXPECT_NEAR(y1, 300 - y0, 1);  // and above as below
  EXPECT_EQ(Pixel(x0, y0), Name(kBlack));
  EXPECT_EQ(Pixel(x1, y1), Name(kBlack));
}

TEST_F(ViewPortPaintTest, ScrollingShiftsThePictureAndRepaints) {
  doc.Vertex(3.2L, 5.5L);  // pixel (82, 65)
  Paint(kGeometryMode);
  port.ScrollX(20);
  EXPECT_EQ(port.ShiftX(), 20);
  EXPECT_EQ(Pixel(62, 65), Name(kBlack));
  EXPECT_EQ(Pixel(82, 65), Name(kWhite));
}

TEST_F(ViewPortPaintTest, AreaPolygonsFollowTheTransformOnlyInTheirMode) {
  port.SetMode(kGeometryMode);
  port.ZoomIn();
  EXPECT_EQ(doc.fields.ScaleX(), 1);  // untouched outside the areas view
  port.SetMode(kAreasMode);
  port.ZoomIn();
  EXPECT_EQ(doc.fields.ScaleX(), port.ScaleX());
  EXPECT_EQ(doc.fields.OriginY(), port.OriginY());
  port.SetShiftX(7);
  EXPECT_EQ(doc.fields.ShiftX(), 7);
  EXPECT_EQ(doc.mesh_fields.ShiftX(), 0);
  port.SetMode(kMeshMode);
  port.SetShiftY(-3);
  EXPECT_EQ(doc.mesh_fields.ShiftY(), -3);
  EXPECT_EQ(doc.fields.ShiftY(), 0);
}

TEST_F(ViewPortPaintTest, PostProcessingOverlaysFollowTheViewOptions) {
  doc.Loop({{1, 1}, {9, 1}, {9, 9}});
  doc.has_results = true;
  ViewOptions().ShowSource = true;
  Paint(kPostProcessingMode);
  ViewOptions().ShowSource = false;
  EXPECT_EQ(Pixel(105, 110), Name(kBlack));
  Paint(kPostProcessingMode);
  EXPECT_EQ(Pixel(105, 110), Name(kMinorGrid));
}

}  // namespace
}  // namespace morvis
