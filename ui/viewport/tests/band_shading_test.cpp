// The pixel paths of the colour bands: the band rasteriser against a direct
// transcription of its stepping walk (every step taken, row tables as large
// as the triangle), isolines, and the smooth path; both paths clipped to the
// picture however large the triangle.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "ui/testing/gui_test_app.h"
#include "ui/viewport/shading/band_shading.h"
#include "ui/viewport/canvas/colour_value.h"
#include "ui/viewport/shading/gouraud_shading.h"

namespace morvis {
namespace {

// ---- the walk as written, one step at a time, without any clipping ----

void ReferenceSet(QImage& image, int x, int y, std::int32_t colour) {
  ASSERT_TRUE(image.rect().contains(x, y)) << "the reference picture must hold the whole triangle";
  image.setPixelColor(x, y, QColorOf(colour));
}

void ReferenceWalk(QImage& image, const TShadePoint& e1, const TShadePoint& e2, std::vector<TShadePoint>& buffer,
                   int ymin, const BandTable& bands) {
  const int dx = e2.X - e1.X, dy = e2.Y - e1.Y;
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  const int d = std::max(std::abs(dx), std::abs(dy));
  int ex = 0, ey = 0;
  TShadePoint current = e1;
  for (int step = 0; step < d + 2; ++step) {
    current.Value = InterpLinear(e1, e2, current.X, current.Y);
    buffer[static_cast<size_t>(current.Y - ymin)] = current;
    ReferenceSet(image, current.X, current.Y, FindBandColor(bands, kLastBand, current.Value));
    ex += std::abs(dx);
    ey += std::abs(dy);
    if (ex > d) {
      ex -= d;
      current.X += sx;
    }
    if (ey > d) {
      ey -= d;
      current.Y += sy;
    }
  }
}

void ReferenceShade(QImage& image, const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                    const BandTable& bands, std::uint8_t rule) {
  const int ymin = std::min({p1.Y, p2.Y, p3.Y}), ymax = std::max({p1.Y, p2.Y, p3.Y});
  if (ymin == ymax) return;
  std::vector<TShadePoint> a(static_cast<size_t>(ymax - ymin + 10)), b(a.size());
  bool long_taken = false;
  const TShadePoint* corners[] = {&p1, &p2, &p3};
  for (int k = 0; k < 3; ++k) {
    const TShadePoint& e1 = *corners[k];
    const TShadePoint& e2 = *corners[(k + 1) % 3];
    if (e1.Y == e2.Y) continue;
    const bool long_edge = std::min(e1.Y, e2.Y) == ymin && std::max(e1.Y, e2.Y) == ymax;
    std::vector<TShadePoint>* buffer = &b;
    if (long_edge && !long_taken) {
      buffer = &a;
      long_taken = true;
    }
    ReferenceWalk(image, e1, e2, *buffer, ymin, bands);
  }
  for (int y = ymin; y <= ymax; ++y) {
    TShadePoint l = a[static_cast<size_t>(y - ymin)], r = b[static_cast<size_t>(y - ymin)];
    if (l.X > r.X) std::swap(l, r);
    for (int x = l.X; x <= r.X; ++x)
      ReferenceSet(image, x, l.Y, FindBandColor(bands, kLastBand, InterpolateAlongSpan(rule, l, r, x, l.Y)));
  }
}

QImage White(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

class BandShadingTest : public ::testing::Test {
 protected:
  BandShadingTest() {
    testing::GuiApplication();
    BuildBandTable(bands, 0, 64);
  }
  BandTable bands;
};

// Random triangles, many of them reaching past the picture's edges: the
// clipped rasteriser paints exactly the reference's pixels inside the picture
// and nothing outside.
TEST_F(BandShadingTest, PaintsWhatTheFullWalkPaintsInsideThePicture) {
  constexpr int kW = 120, kH = 90, kMargin = 200;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> x_of(-80, kW + 80), y_of(-80, kH + 80);
  std::uniform_real_distribution<double> value_of(-10, 74);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    TShadePoint p[3];
    for (TShadePoint& q : p) q = {x_of(random), y_of(random), value_of(random)};
    if (trial % 7 == 0) p[1].Y = p[0].Y;  // a horizontal edge now and then
    const std::uint8_t rule = static_cast<std::uint8_t>(trial % 5);

    QImage reference = White(kW + 2 * kMargin, kH + 2 * kMargin);
    TShadePoint shifted[3];
    for (int k = 0; k < 3; ++k) shifted[k] = {p[k].X + kMargin, p[k].Y + kMargin, p[k].Value};
    ReferenceShade(reference, shifted[0], shifted[1], shifted[2], bands, rule);

    QImage picture = White(kW, kH);
    ShadeTriangleBitmap(picture, p[0], p[1], p[2], bands, kLastBand, rule);
    int mismatches = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) mismatches += picture.pixel(x, y) != reference.pixel(x + kMargin, y + kMargin);
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(BandShadingTest, ATriangleInOneRowIsNotDrawn) {
  QImage picture = White(20, 20);
  ShadeTriangleBitmap(picture, {1, 5, 0}, {18, 5, 30}, {9, 5, 60}, bands, kLastBand, 1);
  EXPECT_EQ(picture, White(20, 20));
}

// A triangle some hundred million times larger than the picture covers it
// whole, with the values of its plane, at the cost of the picture alone.
TEST_F(BandShadingTest, AHugeTriangleCostsOnlyThePicture) {
  QImage picture = White(64, 48);
  // Value = x along every row (equal values at the two left corners).
  const TShadePoint p1{-2'000'000'000, -1'000'000'000, -2'000'000'000.0L};
  const TShadePoint p2{2'000'000'000, -1'000'000'000, 2'000'000'000.0L};
  const TShadePoint p3{-2'000'000'000, 2'000'000'000, -2'000'000'000.0L};
  ShadeTriangleBitmap(picture, p1, p2, p3, bands, kLastBand, 1);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // Pixel x has value x up to rounding of the far corners: its band or a
      // neighbour.
      const int band = 63 - x;
      const QRgb got = picture.pixel(x, y);
      const bool near = got == QColorOf(bands[static_cast<size_t>(band)].Color).rgb() ||
                        got == QColorOf(bands[static_cast<size_t>(std::max(band - 1, 0))].Color).rgb() ||
                        got == QColorOf(bands[static_cast<size_t>(std::min(band + 1, 63))].Color).rgb();
      ASSERT_TRUE(near);
    }

  QImage smooth = White(64, 48);
  const float xy[6] = {-2e9f, -1e9f, 2e9f, -1e9f, -2e9f, 2e9f};
  const float rgb[9] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
  FillGouraudTriangle(smooth, xy, rgb);
  for (int y = 0; y < smooth.height(); ++y)
    for (int x = 0; x < smooth.width(); ++x) ASSERT_EQ(smooth.pixel(x, y), qRgb(255, 0, 0));
}

// Corner values 0 at (10, 10) and 16 at (42, 10) and (10, 42); levels 0..15.
// Level L crosses the two edges from the first corner at 10 + 2L: a diagonal
// line from (10 + 2L, 10) to (10, 10 + 2L). The edge between the two corners
// of value 16 is crossed by no level.
TEST_F(BandShadingTest, IsolinesJoinTheirCrossingsInADarkPen) {
  IsolineTable levels{};
  BuildIsolineLevels(levels, kIsolineCount, 0, 16);
  QImage picture = White(60, 60);
  DrawIsolines(picture, {10, 10, 0}, {42, 10, 16}, {10, 42, 16}, levels, kIsolineCount);
  const auto dark = [&](int x, int y) {
    const QColor c = picture.pixelColor(x, y);
    return c.red() <= 15 && c.green() <= 15 && c.blue() <= 15;
  };
  for (int level : {0, 5, 15})
    for (int k = 0; k <= 2 * level; ++k) EXPECT_TRUE(dark(10 + 2 * level - k, 10 + k)) << level << " " << k;
  EXPECT_FALSE(dark(11, 10));               // between the lines of levels 0 and 1
  EXPECT_FALSE(dark(41, 41));               // beyond the last level
  EXPECT_FALSE(dark(26, 26));               // the edge of value 16 is no isoline
}

TEST(SmoothShading, CornerColoursBlendLinearly) {
  testing::GuiApplication();
  QImage picture = White(40, 40);
  const float xy[6] = {0, 0, 30, 0, 0, 30};
  const float rgb[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  FillGouraudTriangle(picture, xy, rgb);
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(30, 0), qRgb(0, 255, 0));
  EXPECT_EQ(picture.pixel(10, 10), qRgb(85, 85, 85));  // the centroid: a third of each
  EXPECT_EQ(picture.pixel(20, 20), qRgb(255, 255, 255));  // beyond the long edge: untouched
}

// What the shading modes hand to the rasteriser: the triangle whole, split
// in four at the edge midpoints, or in nine at the trisection points; one
// colour for a field of one value, grey for a triangle of zeros.
TEST(SmoothShading, ModesSplitAndColourTheTriangle) {
  testing::GuiApplication();
  BandTable bands;
  BuildBandTable(bands, 0, 64);
  GLBandTable gl;
  MakeGLBandTable(bands, gl);
  const TShadePoint p1{0, 0, 0}, p2{60, 0, 64}, p3{0, 60, 32};
  struct Case {
    std::uint8_t mode;
    std::size_t triangles;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 4}, Case{5, 9}, Case{6, 0}}) {
    SCOPED_TRACE(int(c.mode));
    ShadingArrays arrays;
    arrays.Allocate(1, c.mode);
    arrays.ShadeTriangle(p1, p2, p3, gl);
    EXPECT_EQ(arrays.Filled(), c.triangles);
  }

  ShadingArrays arrays;
  arrays.Allocate(1, 0);
  EXPECT_EQ(arrays.Capacity(), 4u);
  for (int k = 0; k < 4; ++k) arrays.ShadeTriangle({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, gl);
  EXPECT_THROW(arrays.ShadeTriangle(p1, p2, p3, gl), std::out_of_range);
  QImage picture = White(20, 20);
  arrays.Draw(picture);
  EXPECT_EQ(picture.pixel(2, 20 - 2 - 1), qRgb(128, 128, 128));  // rows count from the bottom

  BandTable flat;
  BuildBandTable(flat, 5, 5);
  MakeGLBandTable(flat, gl);
  arrays.Allocate(1, 0);
  arrays.ShadeTriangle({0, 0, 5}, {10, 0, 5}, {0, 10, 5}, gl);
  picture = White(20, 20);
  arrays.Draw(picture);
  EXPECT_EQ(picture.pixel(2, 17), qRgb(0, 0, 128));
}

}  // namespace
}  // namespace morvis
