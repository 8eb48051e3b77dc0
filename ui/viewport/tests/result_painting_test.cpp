// The post-processing picture of the view port on a 6-node mesh of two
// triangles over the square 0..10 × 0..10, world (0, 0) at pixel (50, 120)
// and 0.1 world units per pixel. The result phi = x makes the band of every
// pixel known: column px holds x = (px - 50)/10.
#include <gtest/gtest.h>

#include <set>

#include <QColor>
#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "kernel/global/view_options.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "ui/testing/gui_test_app.h"
#include "ui/viewport/shading/colour_scale.h"
#include "ui/viewport/canvas/colour_value.h"
#include "ui/viewport/shading/result_field_scope.h"
#include "ui/viewport/testing/view_test_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

constexpr int kPhi = 2;

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

bool Dark(QRgb c) { return qRed(c) <= 15 && qGreen(c) <= 15 && qBlue(c) <= 15; }

class ResultPaintingTest : public ::testing::Test {
 protected:
  ResultPaintingTest() {
    testing::GuiApplication();
    surface.Initialize(200, 150);
    port.Document = &doc;
    port.SetMode(kPostProcessingMode);
    ViewTransform t;
    t.ScaleX = t.ScaleY = 0.1L;
    t.OriginX = -5;
    t.OriginY = 12;
    port.SetTransform(t);
    // Corners 1..4 counter-clockwise from (0, 0); mid-edge nodes 5..9.
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 5}})
      doc.Node(x, y);
    doc.mesh_elements.AddElement(1, 2, 3, 1, 2, 5, 1, 1);
    doc.mesh_elements.GetItem(1)->M1 = 5;  // 1-2
    doc.mesh_elements.GetItem(1)->M2 = 6;  // 2-3
    doc.mesh_elements.GetItem(1)->M3 = 7;  // 3-1
    doc.mesh_elements.AddElement(1, 3, 4, 5, 3, 4, 1, 1);
    doc.mesh_elements.GetItem(2)->M1 = 7;
    doc.mesh_elements.GetItem(2)->M2 = 8;
    doc.mesh_elements.GetItem(2)->M3 = 9;
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}}) doc.mesh_edges.AddEdge(a, b);
    doc.meshed = doc.has_results = true;
    SetField([](const VertexData& v) { return v.X; });
    ViewOptions() = ViewOptionsRecord{};
    ViewOptions().ResultSlot = kPhi;
    ViewOptions().DeformChart = true;
    ViewOptions().InterpolationRule = 1;
  }
  ~ResultPaintingTest() override { ViewOptions() = ViewOptionsRecord{}; }

  template <class F>
  void SetField(F field, int slot = kPhi) {
    for (int i = 1; i < doc.mesh_vertices.Count(); ++i) {
      VertexData& v = *doc.mesh_vertices.GetItem(i);
      v.Results[static_cast<size_t>(slot)] = field(v);
    }
  }
  void SetDisplacement(long double u, long double v) {
    SetField([u](const VertexData&) { return u; }, 0);
    SetField([v](const VertexData&) { return v; }, 1);
  }
  QImage Paint() {
    port.DrawPostProcessing();
    return surface.Image().copy();
  }
  /// The band colour of phi = x at pixel column px (away from band bounds).
  static QRgb BandAtColumn(int px) {
    const long double x = (px - 50) / 10.0L;
    const int from_bottom = static_cast<int>(std::floor(x / (10.0L / 64)));
    return QColorOf(DefaultBandColors()[static_cast<size_t>(63 - from_bottom)]).rgb();
  }

  testing::ViewTestDocument doc;
  ViewSurface surface;
  ViewPort port{&surface};
};

TEST_F(ResultPaintingTest, BandsFollowTheFieldWithMarksAtTheExtremes) {
  const QImage picture = Paint();
  // Columns away from the band bounds, rows inside the square.
  for (int px : {53, 70, 99, 123, 140, 147})
    for (int py : {30, 75, 110}) EXPECT_EQ(picture.pixel(px, py), BandAtColumn(px)) << px << "," << py;
  // The maximum is first reached at node 2 (pixel 150, 120): the top band
  // under a white cross drawn in xor; the minimum at node 1 (50, 120): the
  // bottom band inside a ring.
  EXPECT_EQ(picture.pixel(148, 118), BandAtColumn(148) ^ 0x00FFFFFF);
  EXPECT_EQ(picture.pixel(152, 118), Rgb(0, 0, 0));  // beyond the square: white under the cross
  EXPECT_EQ(picture.pixel(150, 120), Rgb(142, 0, 0));  // both strokes cross here: twice xor
  EXPECT_EQ(picture.pixel(149, 120), Rgb(142, 0, 0));
  EXPECT_EQ(picture.pixel(50, 120), Rgb(0, 0, 142));
  // Outside the mesh: the grid background.
  EXPECT_EQ(picture.pixel(173, 63), Rgb(255, 255, 255));
}

TEST_F(ResultPaintingTest, SmoothPathBlendsTheBandColoursOfTheCorners) {
  ViewOptions().UseOpenGL = true;
  QImage picture = Paint();
  EXPECT_EQ(picture.pixel(50, 120), Rgb(0, 0, 142));  // the minimum corner, inside its ring
  // Midway along the bottom edge the corner colours of the sub-triangles
  // (phi 0 and 5) blend.
  const QRgb mid = picture.pixel(75, 119);
  EXPECT_GT(qBlue(mid), 100);
  EXPECT_GT(qGreen(mid), 50);

  // A field of one value: navy everywhere on this path, the bottom band's
  // colour on the pixel path; both marks at vertex 1.
  SetField([](const VertexData&) { return 3.0L; });
  picture = Paint();
  EXPECT_EQ(picture.pixel(103, 63), Rgb(0, 0, 128));
  ViewOptions().UseOpenGL = false;
  picture = Paint();
  EXPECT_EQ(picture.pixel(103, 63), Rgb(0, 0, 142));
  EXPECT_EQ(picture.pixel(51, 119), Rgb(255, 255, 142 ^ 255));  // the cross, over the ring
}

// phi = x: the isoline of level k/16·10 runs down the column 50 + 6.25k,
// through both elements; the later element's bands do not cover the earlier
// element's lines (they share only the diagonal).
TEST_F(ResultPaintingTest, IsolinesRunWhereTheirLevelsLie) {
  ViewOptions().ShowIsolines = true;
  const QImage picture = Paint();
  for (int py = 25; py <= 115; py += 5) {
    if (py == 70) continue;  // the diagonal
    EXPECT_TRUE(Dark(picture.pixel(100, py))) << py;  // level 8: x = 5
    EXPECT_FALSE(Dark(picture.pixel(103, py))) << py;
  }
  int dark_columns = 0;
  for (int px = 51; px < 150; ++px) dark_columns += Dark(picture.pixel(px, 100));
  EXPECT_EQ(dark_columns, 15);  // levels 1..15 (level 0 lies on the left edge)
}

TEST_F(ResultPaintingTest, DeformationFactorFollowsTheTaskType) {
  SetDisplacement(0.5L, -2);  // the largest component: 2 world units, 20 pixels
  struct Case {
    std::uint8_t task;
    long double value;
    long double factor;
  };
  const Case cases[] = {
      {3, 25, 50.0L / 20}, {4, 25, 50.0L / 20}, {4, 50, 0}, {4, 75, -50.0L / 20},
      {1, 40, 40.0L / 40}, {5, 0, 0},           {255, 100, 100.0L / 40},
  };
  for (const Case& c : cases) {
    ViewOptions().TaskType = c.task;
    EXPECT_NEAR(static_cast<double>(port.DeformationFactor(c.value)), static_cast<double>(c.factor), 1e-12)
        << int(c.task) << " " << static_cast<double>(c.value);
  }
  SetDisplacement(0, 0);
  EXPECT_EQ(port.DeformationFactor(30), 1.0L);
}

// A rigid shift u = 1 of a modal shape: at slider 25 the largest component is
// drawn 50 pixels long, at 75 as far the other way; 0, 50 and 100 draw the
// rest shape, so an animation's first and last frames agree.
TEST_F(ResultPaintingTest, DeformedBandsMoveWithTheShapeThroughOneOscillation) {
  SetDisplacement(1, 0);
  ViewOptions().TaskType = 3;
  ViewOptions().ShowDeform = true;
  const auto frame = [&](int zoom) {
    ViewOptions().DeformZoom = zoom;
    return Paint();
  };
  const QImage rest = frame(0), quarter = frame(25), half = frame(50), three_quarters = frame(75), full = frame(100);
  EXPECT_EQ(half, rest);
  EXPECT_EQ(full, rest);
  EXPECT_NE(quarter, rest);
  EXPECT_NE(quarter, three_quarters);
  for (int py : {40, 80, 110})
    for (int px : {60, 95, 130}) {
      EXPECT_EQ(quarter.pixel(px + 50, py), rest.pixel(px, py)) << px << "," << py;
      EXPECT_EQ(three_quarters.pixel(px - 50, py), rest.pixel(px, py)) << px << "," << py;
    }
}

// Without bands on the deformed shape, only the deformed mesh: a static
// task at 20 draws the largest component 10 pixels long.
TEST_F(ResultPaintingTest, DeformedMeshAloneSitsAtTheDisplacedNodes) {
  SetDisplacement(1, 0);  // 10 pixels: d = 10, factor 20/20 = 1 world unit
  ViewOptions().TaskType = 1;
  ViewOptions().ShowDeform = true;
  ViewOptions().DeformChart = false;
  ViewOptions().Deform_FE = true;
  ViewOptions().DeformZoom = 20;
  const QImage picture = Paint();
  EXPECT_EQ(picture.pixel(60, 70), Rgb(0, 0, 0));      // the left edge, moved from x = 50 to 60
  EXPECT_NE(picture.pixel(50, 70), Rgb(0, 0, 0));      // nothing where it was
  EXPECT_EQ(picture.pixel(110, 70), Rgb(0, 0, 0));     // the diagonal, moved right
  EXPECT_EQ(picture.pixel(103, 93), Rgb(255, 255, 255));  // no bands
  EXPECT_EQ(picture.pixel(61, 121), Rgb(0, 0, 0));     // node 1's square at (60, 120)
}

TEST_F(ResultPaintingTest, VectorsPointAlongTheDisplacement) {
  SetDisplacement(1, 0);
  ViewOptions().TaskType = 1;
  ViewOptions().ShowVectorResults = true;
  const QImage with = Paint();
  ViewOptions().ShowVectorResults = false;
  const QImage without = Paint();
  // factor(40) = 40 / 20 = 2 world units: shafts 20 pixels long to the right
  // from every node; the pen is red drawn in not-xor.
  int changed_right = 0, changed_left = 0;
  for (int dx = 3; dx <= 14; ++dx) {  // short of the barbs, which start at 15
    changed_right += with.pixel(100 + dx, 70) != without.pixel(100 + dx, 70);  // from node 7 at (100, 70)
    changed_left += with.pixel(100 - dx, 70) != without.pixel(100 - dx, 70);
  }
  EXPECT_EQ(changed_right, 12);
  EXPECT_EQ(changed_left, 0);
}

TEST_F(ResultPaintingTest, NothingButTheBackgroundWithoutResultsOrElements) {
  doc.has_results = false;
  QImage picture = Paint();
  EXPECT_EQ(picture.pixel(103, 63), Rgb(255, 255, 255));
  doc.has_results = true;
  doc.mesh_elements.Clear();
  doc.mesh_elements.Add();
  picture = Paint();
  EXPECT_EQ(picture.pixel(103, 63), Rgb(255, 255, 255));
}

TEST_F(ResultPaintingTest, ProgressIsReportedEveryElevenElementsOnThePixelPath) {
  for (int k = 0; k < 30; ++k) doc.mesh_elements.AddElement(1, 2, 3, 1, 2, 5, 1, 1);
  std::vector<int> reports;
  port.OnPaintProgress = [&](int element, int) { reports.push_back(element); };
  Paint();
  EXPECT_EQ(reports, (std::vector<int>{11, 22, -1}));
  reports.clear();
  ViewOptions().UseOpenGL = true;
  Paint();
  EXPECT_TRUE(reports.empty());
}

// The scale beside the picture: swatches from the top band down, labels
// where there is room (every second swatch at 10 pixels a swatch), the
// minimum at the foot, never overprinted; only when the owner asks and the
// scale is switched on.
TEST_F(ResultPaintingTest, ColourScaleShowsTheBandsAndTheirBounds) {
  QImage legend(100, 640, QImage::Format_RGB32);
  legend.fill(qRgb(128, 128, 128));
  port.LegendImage = &legend;
  port.ShowColorScale = true;
  Paint();
  EXPECT_EQ(legend.pixel(50, 50), qRgb(128, 128, 128));  // the scale is off
  ViewOptions().ShowScale = true;
  Paint();
  EXPECT_EQ(legend.pixel(5, 3 + 5), Rgb(142, 0, 0));          // the top swatch
  EXPECT_EQ(legend.pixel(5, 3 + 63 * 10 + 5), Rgb(0, 0, 142));  // the bottom one
  EXPECT_EQ(legend.pixel(11, 300), Rgb(255, 255, 255));

  BandTable bands;
  BuildBandTable(bands, 0, 10);
  const std::vector<ColourScaleLabel> labels = ColourScaleLabels(bands, 640);
  ASSERT_EQ(labels.size(), 32u);
  EXPECT_EQ(labels.front().text, "1.0000E+001");
  EXPECT_EQ(labels.front().y, 0);
  EXPECT_EQ(labels[1].text, "9.6875E+000");  // swatch 3's upper bound
  EXPECT_EQ(labels[1].y, 20);
  EXPECT_EQ(labels.back().text, "0.0000E+000");
  EXPECT_EQ(labels.back().y, 627);
  EXPECT_EQ(labels[labels.size() - 2].y, 600);  // the label at 620 would lie under the minimum's
  // Ink where the labels are, nothing between them.
  const auto dark_in = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 12; x < 100; ++x) n += qRed(legend.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(dark_in(0, 9), 10);
  EXPECT_GT(dark_in(627, 636), 10);
  EXPECT_EQ(dark_in(10, 19), 0);

  // A scale lower than 64 pixels: empty swatches, the top label and the
  // minimum's at -3.
  const std::vector<ColourScaleLabel> short_scale = ColourScaleLabels(bands, 40);
  ASSERT_EQ(short_scale.size(), 2u);
  EXPECT_EQ(short_scale[1].y, -3);
}

// Results are held in metres; in a millimetre project a displacement's scale
// reads millimetres while its colours stay those of the field, and a
// potential's scale is not converted.
TEST_F(ResultPaintingTest, TheScaleOfADisplacementReadsTheProjectsUnit) {
  QImage legend(100, 640, QImage::Format_RGB32);
  port.LegendImage = &legend;
  port.ShowColorScale = true;
  ViewOptions().ShowScale = true;
  const auto scale_of = [](long double low, long double high) {
    BandTable bands;
    BuildBandTable(bands, low, high);
    QImage image(100, 640, QImage::Format_RGB32);
    DrawColorScale(image, bands, {});
    return image;
  };
  SetField([](const VertexData& v) { return v.X / 1000; }, 0);  // u = x, in metres
  ViewOptions().ResultSlot = 0;
  const QImage in_metres = Paint();  // a metre project
  EXPECT_EQ(legend, scale_of(0, 0.01L));

  doc.length_unit_factor = 1000;
  EXPECT_EQ(Paint(), in_metres);
  EXPECT_EQ(legend, scale_of(0, 10));

  SetField([](const VertexData& v) { return v.X / 1000; }, kPhi);
  ViewOptions().ResultSlot = kPhi;
  EXPECT_EQ(Paint(), in_metres);
  EXPECT_EQ(legend, scale_of(0, 0.01L));
}

// A field uniform up to round-off (the shipped example's field and strains
// come back with a spread of 1e-8 of their size) is one colour with one
// label; a spread the eye should see still gets its bands.
TEST_F(ResultPaintingTest, AFieldUniformUpToRoundOffIsOneColourWithOneLabel) {
  QImage legend(100, 640, QImage::Format_RGB32);
  port.LegendImage = &legend;
  port.ShowColorScale = true;
  ViewOptions().ShowScale = true;
  struct Case {
    long double value, spread;
    bool uniform;
  };
  const Case cases[] = {
      {-5e4L, 5.8e-4L, true},  // Ez of the example: relative spread 1.2e-8
      {6.19e-6L, 1.4e-14L, true},
      {1.0L, 0, true},  // exactly one value
      {0, 0, true},
      {1.0L, 1e-3L, false},  // a real variation
      {0, 1e-12L, false},    // tiny, but all there is: no size to be round-off of
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(IsUniformField(c.value, c.value + c.spread), c.uniform);
    SetField([&](const VertexData& v) { return c.value + c.spread * v.X / 10; });
    const QImage picture = Paint();
    std::set<QRgb> inside;
    for (int px = 55; px < 146; px += 3)
      for (int py = 25; py < 116; py += 3) inside.insert(picture.pixel(px, py));
    int labelled_rows = 0;
    for (int y = 0; y < legend.height(); ++y) {
      bool ink = false;
      for (int x = 12; x < 100 && !ink; ++x) ink = qRed(legend.pixel(x, y)) < 128;
      labelled_rows += ink;
    }
    std::set<QRgb> swatches;
    for (int i = 0; i < kBandCount; ++i) swatches.insert(legend.pixel(5, 3 + i * 10 + 5));
    if (c.uniform) {
      EXPECT_EQ(inside.size(), 1u);
      EXPECT_EQ(swatches, std::set<QRgb>{*inside.begin()});  // the scale's one colour is the picture's
      EXPECT_LE(labelled_rows, 10);                          // one line of text
    } else {
      EXPECT_GT(inside.size(), 5u);
      EXPECT_EQ(swatches.size(), static_cast<size_t>(kBandCount));
      EXPECT_GT(labelled_rows, 100);
    }
  }
}

// Round-off is told against the largest value of the field's kind over the
// areas that have it: u, v and their imaginary parts against the largest
// displacement component, phi against phi, psi against psi; the field's
// own range, bands and numbers stay.
TEST_F(ResultPaintingTest, RoundOffIsToldAgainstTheLargestValueOfItsKind) {
  struct Case {
    const char* what;
    int slot;
    long double u, v, imv, phi;  // each times (x - 5)
    bool round_off;
  };
  const Case cases[] = {
      {"v 2E-7 of u", 1, 1e-5L, 2e-12L, 0, 1, true},
      {"v 2E-5 of u", 1, 1e-5L, 2e-10L, 0, 1, false},
      {"v 9E-7 of u", 1, 1e-5L, 9e-12L, 0, 1, true},
      {"u tiny, but the largest displacement there is", 0, 1e-30L, 0, 0, 1, false},
      {"u tiny beside v", 0, 1e-30L, 2e-12L, 0, 1, true},
      {"imv beside u", 5, 1e-5L, 0, 3e-20L, 1, true},
      {"phi small beside u: another kind", 2, 1, 0, 0, 1e-9L, false},
      {"phi zero everywhere: one value, no round-off", 2, 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetField([&](const VertexData& v) { return c.u * (v.X - 5); }, 0);
    SetField([&](const VertexData& v) { return c.v * (v.X - 5); }, 1);
    SetField([&](const VertexData& v) { return c.imv * (v.X - 5); }, 5);
    SetField([&](const VertexData& v) { return c.phi * (v.X - 5); }, kPhi);
    const ResultFieldScope scope = FindResultFieldScope(doc.mesh_vertices, doc.mesh_elements, doc.areas, c.slot);
    EXPECT_EQ(scope.round_off, c.round_off);
    const long double size = c.slot == 0 ? c.u : c.slot == 1 ? c.v : c.slot == 5 ? c.imv : c.phi;
    EXPECT_EQ(scope.min, -5 * size);  // the field's own range
    EXPECT_EQ(scope.max, 5 * size);
    EXPECT_FALSE(scope.any_neutral);
    const std::vector<std::string> notes = ResultScopeNotes(scope, c.slot);
    EXPECT_EQ(notes.size(), c.round_off ? 1u : 0u);
    if (c.round_off) {
      EXPECT_EQ(notes[0], "ошибки округления: < 1E-6 макс. перемещения");
    }
  }
}

// An element whose area lacks the quantity's unknown is neutral: not in
// the range (its zeros would widen the scale) and filled grey, on both paths.
TEST_F(ResultPaintingTest, AreasWithoutTheUnknownAreNeutralAndOutOfTheRange) {
  doc.areas.GetItem(doc.areas.AddAreaPoint(false, "solid", 8, 2, 0)).DofFlags = {1, 1, 0, 1, 0, 0};
  doc.areas.GetItem(doc.areas.AddAreaPoint(false, "fluid", 2, 8, 0)).DofFlags = {0, 0, 0, 0, 1, 0};
  doc.mesh_elements.GetItem(2)->Region = 2;
  ViewOptions().ResultSlot = 0;
  // u = x on the solid's nodes; the fluid's own nodes 4, 8, 9 hold -50.
  SetField([](const VertexData& v) { return v.X; }, 0);
  for (int n : {4, 8, 9}) doc.mesh_vertices.GetItem(n)->Results[0] = -50;
  const ResultFieldScope scope = FindResultFieldScope(doc.mesh_vertices, doc.mesh_elements, doc.areas, 0);
  EXPECT_EQ(scope.painted, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(scope.any_neutral);
  EXPECT_EQ(scope.min, 0);
  EXPECT_EQ(scope.max, 10);
  EXPECT_EQ(ResultScopeNotes(scope, 0), (std::vector<std::string>{"серым — области без неизвестной u"}));
  const QRgb grey = Rgb(192, 192, 192);
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    ViewOptions().UseOpenGL = smooth;
    const QImage picture = Paint();
    for (auto [px, py] : {std::pair{60, 40}, {80, 30}, {120, 25}}) EXPECT_EQ(picture.pixel(px, py), grey);
    if (!smooth) {
      for (int px : {70, 99, 140}) EXPECT_EQ(picture.pixel(px, 110), BandAtColumn(px)) << px;  // bands of 0..10
    }
  }
  // uvsum is had where either displacement is; psi only in the fluid.
  EXPECT_FALSE(FindResultFieldScope(doc.mesh_vertices, doc.mesh_elements, doc.areas, 8).painted[2]);
  EXPECT_EQ(FindResultFieldScope(doc.mesh_vertices, doc.mesh_elements, doc.areas, 3).painted,
            (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace morvis
