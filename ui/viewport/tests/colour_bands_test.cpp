// The band table, the band lookups, the palettes and the span rules, against
// the printed colour table and values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "ui/viewport/shading/colour_bands.h"
#include "ui/viewport/shading/span_interpolation.h"

namespace morvis {
namespace {

constexpr std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(DefaultBandColors, MatchThePrintedTable) {
  struct Entry {
    int index;
    std::int32_t colour;
  };
  // The first and last entry of each row of the table, and a few between.
  const Entry entries[] = {
      {0, Rgb(142, 0, 0)},      {7, Rgb(255, 0, 0)},      {8, Rgb(255, 14, 0)},     {15, Rgb(255, 127, 0)},
      {16, Rgb(255, 142, 0)},   {23, Rgb(255, 255, 0)},   {24, Rgb(255, 255, 14)},  {25, Rgb(238, 255, 31)},
      {31, Rgb(142, 255, 127)}, {32, Rgb(127, 255, 142)}, {39, Rgb(14, 255, 255)},  {40, Rgb(0, 255, 255)},
      {47, Rgb(0, 142, 255)},   {48, Rgb(0, 127, 255)},   {55, Rgb(0, 14, 255)},    {56, Rgb(0, 0, 255)},
      {61, Rgb(0, 0, 174)},     {63, Rgb(0, 0, 142)},
  };
  for (const Entry& e : entries) EXPECT_EQ(DefaultBandColors()[static_cast<size_t>(e.index)], e.colour) << e.index;
}

TEST(BandTable, SixtyFourBandsFromTheBottomUp) {
  BandTable bands;
  BuildBandTable(bands, -32, 32);  // step 1
  EXPECT_EQ(bands[63].Low, -32);
  EXPECT_EQ(bands[63].High, -31);
  EXPECT_EQ(bands[0].Low, 31);
  EXPECT_EQ(bands[0].High, 32);
  EXPECT_EQ(bands[0].Color, Rgb(142, 0, 0));

  struct Case {
    long double value;
    std::int32_t colour;
  };
  const Case cases[] = {
      {-100, bands[63].Color},  // at or below the bottom: the bottom band
      {-32, bands[63].Color},
      {-31, bands[63].Color},   // on a bound: the lower band
      {-30.5L, bands[62].Color},
      {0.25L, bands[31].Color},
      {32, bands[0].Color},
      {32.5L, 255},             // above the top: pure red
      {std::numeric_limits<long double>::quiet_NaN(), 255},
  };
  for (const Case& c : cases) EXPECT_EQ(FindBandColor(bands, kLastBand, c.value), c.colour) << c.value;

  GLBandTable gl;
  MakeGLBandTable(bands, gl);
  EXPECT_EQ(gl[0].Color, (GLColor{142.0f / 255, 0, 0}));
  EXPECT_EQ(FindBandColorGL(gl, kLastBand, 32.5L), gl[63].Color);  // above the top: the bottom colour
  EXPECT_EQ(FindBandColorGL(gl, kLastBand, -31), gl[63].Color);
  EXPECT_EQ(FindBandColorGL(gl, kLastBand, 31), gl[1].Color);    // both bounds count: the lower band
}

TEST(BandTable, EqualBoundsGiveBandsOfWidthZero) {
  BandTable bands;
  BuildBandTable(bands, 5, 5);
  for (const TColorBand& band : bands) EXPECT_EQ(band.Low, band.High);
  EXPECT_EQ(FindBandColor(bands, kLastBand, 5), Rgb(0, 0, 142));
}

TEST(IsolineLevels, SixteenLevelsBelowTheMaximum) {
  IsolineTable levels{};
  BuildIsolineLevels(levels, kIsolineCount, 0, 16);
  for (int i = 0; i <= kIsolineCount; ++i) EXPECT_EQ(levels[static_cast<size_t>(i)].Low, 15 - i) << i;
}

TEST(Palettes, EndsAndPeaks) {
  const auto near = [](const GLColor& c, float r, float g, float b) {
    return std::fabs(c.R - r) < 1e-5 && std::fabs(c.G - g) < 1e-5 && std::fabs(c.B - b) < 1e-5;
  };
  // t runs from 0 at `top` to 1 at `bottom`.
  EXPECT_TRUE(near(PaletteGrey(10, 10, 0), 1, 1, 1));
  EXPECT_TRUE(near(PaletteGrey(0, 10, 0), 0, 0, 0));
  EXPECT_TRUE(near(PaletteRedBlue(10, 10, 0), 1, 0, 0));
  EXPECT_TRUE(near(PaletteRedBlue(2.5L, 10, 0), 0.25f, 0, 0.75f));
  // Rainbow: red (1.43 - 0.43)³ = 1 at t = 0.2, green 1 at 0.5, blue 1 at 0.8.
  EXPECT_NEAR(PaletteRainbow(0.2L, 0, 1).R, 1.0, 1e-6);
  EXPECT_NEAR(PaletteRainbow(0.5L, 0, 1).G, 1.0, 1e-6);
  EXPECT_NEAR(PaletteRainbow(0.8L, 0, 1).B, 1.0, 1e-6);

  EXPECT_EQ(PaletteToColor({1, 0.5f, 0}), Rgb(255, 128, 0));  // 127.5 to the even 128
  EXPECT_THROW(PaletteToColor({1.01f, 0, 0}), std::range_error);
  EXPECT_THROW(PaletteToColor({0, -0.01f, 0}), std::range_error);
}

TEST(SpanRules, EachRuleAtAQuarterOfTheSpan) {
  const TShadePoint a{0, 5, 0}, b{8, 5, 16};
  struct Case {
    std::uint8_t rule;
    long double expected;  // at x = 2, a quarter of the way
  };
  const Case cases[] = {{0, 8}, {1, 4}, {2, 1}, {3, 0.25L}, {4, 4}, {9, 4}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(static_cast<double>(InterpolateAlongSpan(c.rule, a, b, 2, 5)),
                                               static_cast<double>(c.expected)) << int(c.rule);
  // Newton is signed beyond the ends; the others measure distance.
  EXPECT_EQ(InterpNewton(a, b, -2, 5), -4);
  EXPECT_EQ(InterpLinear(a, b, -2, 5), 4);
  // The linear rule keeps x on a tie and takes y only when it is longer.
  EXPECT_EQ(InterpLinear({0, 0, 0}, {4, 4, 8}, 1, 3), 2);
  EXPECT_EQ(InterpLinear({0, 0, 0}, {2, 4, 8}, 1, 3), 6);
  // One point: the first value.
  for (std::uint8_t rule = 0; rule < 5; ++rule)
    EXPECT_EQ(InterpolateAlongSpan(rule, {3, 3, 7}, {3, 3, 9}, 3, 3), 7) << int(rule);
}

}  // namespace
}  // namespace morvis
