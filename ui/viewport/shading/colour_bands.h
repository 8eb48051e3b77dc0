#pragma once
// The colour bands of a result picture: 64 bands between the field's minimum
// and maximum, each with a fixed colour (red at the top, through yellow,
// green and cyan, to blue at the bottom), the levels of the isolines, the
// same bands as red, green and blue fractions for the smooth-shading path,
// and three continuous palettes that path may use instead.
//
// Layout: entry 0 is the highest band, entry 63 the lowest; a band's value
// range is (Low, High]. Colours are $BBGGRR values (red in the low byte).
#include <array>
#include <cstdint>

namespace morvis {

inline constexpr int kBandCount = 64;
inline constexpr int kLastBand = kBandCount - 1;
/// The picture draws 15 isolines; the level table holds levels 0..15.
inline constexpr int kIsolineCount = 15;

struct TColorBand {
  long double Low = 0;
  long double High = 0;
  std::int32_t Color = 0;
};
using BandTable = std::array<TColorBand, kBandCount>;
/// Level i is entry i's Low; colours are not set (0, black).
using IsolineTable = std::array<TColorBand, kIsolineCount + 1>;

/// Red, green and blue as fractions 0..1 (values beyond are clamped where drawn).
struct GLColor {
  float R = 0, G = 0, B = 0;
  friend bool operator==(const GLColor&, const GLColor&) = default;
};

struct TGLColorBand {
  long double Low = 0;
  long double High = 0;
  GLColor Color;
};
using GLBandTable = std::array<TGLColorBand, kBandCount>;

/// The 64 fixed band colours, entry 0 first.
const std::array<std::int32_t, kBandCount>& DefaultBandColors();

/// Relative spread below which a field counts as one value: the solvers and
/// post-processors carry about eight significant digits through a solution
/// (a uniform field comes back with a spread near 1e-8 of its size), and the
/// scale writes five, so a smaller spread is round-off, not a field.
inline constexpr long double kUniformFieldSpread = 1e-6L;

/// Whether min..max is one value up to round-off (exactly equal, or a spread
/// at most kUniformFieldSpread of the larger magnitude).
bool IsUniformField(long double min, long double max);

/// step = (max - min) / 64; entry 63 is [min, min + step], entry 0 ends at
/// min + 64·step; every entry gets its default colour. Equal bounds give
/// bands of width 0.
void BuildBandTable(BandTable& bands, long double min, long double max);

/// Levels min, min + step, ..., min + n·step with step = (max - min)/(n + 1)
/// in entries n down to 0 (the maximum itself is no level); n <= 15.
void BuildIsolineLevels(IsolineTable& levels, int n, long double min, long double max);

/// The bands with their colours as fractions (byte / 255).
void MakeGLBandTable(const BandTable& bands, GLBandTable& gl_bands);

/// The colour of `value`: entry `last` at or below its Low; else the lowest
/// entry i (of last .. 0) with Low < value <= High; pure red (255) when none
/// holds it (above the top, or not a number). The bands must lie one above
/// the other, as BuildBandTable makes them.
std::int32_t FindBandColor(const BandTable& bands, int last, long double value);

/// As FindBandColor with Low <= value <= High, and entry `last`'s colour when
/// none holds the value.
GLColor FindBandColorGL(const GLBandTable& bands, int last, long double value);

/// Palettes over t = (v - top) / (bottom - top), 0 at the top band's Low and
/// 1 at the bottom band's High: white to black, red to blue, and a rainbow
/// with red, green and blue peaking at t = 0.2, 0.5 and 0.8.
GLColor PaletteGrey(long double v, long double top, long double bottom);
GLColor PaletteRedBlue(long double v, long double top, long double bottom);
GLColor PaletteRainbow(long double v, long double top, long double bottom);

/// Each channel times 255, rounded half to even; std::range_error for a
/// channel outside 0..255.
std::int32_t PaletteToColor(const GLColor& color);

}  // namespace morvis
