#include "ui/viewport/shading/colour_bands.h"

#include <cmath>
#include <stdexcept>

#include "ui/viewport/canvas/pixel_round.h"

namespace morvis {
namespace {

constexpr std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// v(k) = 16k + 14 for even k, 16k + 15 for odd k: 14, 31, 46, 63, ..., 238, 255.
constexpr int Ramp(int k) { return 16 * k + (k % 2 == 0 ? 14 : 15); }

// Dark red up to red, red to yellow, yellow to cyan through green, cyan to
// blue, blue down to dark blue.
constexpr std::array<std::int32_t, kBandCount> MakeDefaultBandColors() {
  std::array<std::int32_t, kBandCount> c{};
  for (int i = 0; i < kBandCount; ++i) {
    if (i < 8)
      c[static_cast<size_t>(i)] = Rgb(Ramp(8 + i), 0, 0);
    else if (i < 24)
      c[static_cast<size_t>(i)] = Rgb(255, Ramp(i - 8), 0);
    else if (i < 40)
      c[static_cast<size_t>(i)] = Rgb(Ramp(39 - i), 255, Ramp(i - 24));
    else if (i < 56)
      c[static_cast<size_t>(i)] = Rgb(0, Ramp(55 - i), 255);
    else
      c[static_cast<size_t>(i)] = Rgb(0, 0, Ramp(71 - i));
  }
  return c;
}

constexpr std::array<std::int32_t, kBandCount> kDefaultBandColors = MakeDefaultBandColors();

float Fraction(long double x) { return static_cast<float>(x); }

}  // namespace

const std::array<std::int32_t, kBandCount>& DefaultBandColors() { return kDefaultBandColors; }

bool IsUniformField(long double min, long double max) {
  if (!(max >= min)) return false;
  return max - min <= kUniformFieldSpread * std::max(std::fabs(min), std::fabs(max));
}

void BuildBandTable(BandTable& bands, long double min, long double max) {
  const long double step = (max - min) / kBandCount;
  long double current = min;
  for (int i = kLastBand; i >= 0; --i) {
    TColorBand& band = bands[static_cast<size_t>(i)];
    band.Color = kDefaultBandColors[static_cast<size_t>(i)];
    band.Low = current;
    band.High = current + step;
    current += step;
  }
}

void BuildIsolineLevels(IsolineTable& levels, int n, long double min, long double max) {
  const long double step = (max - min) / (n + 1);
  long double current = min;
  for (int i = n; i >= 0; --i) {
    TColorBand& level = levels[static_cast<size_t>(i)];
    level.Low = current;
    level.High = current + step;
    current += step;
  }
}

void MakeGLBandTable(const BandTable& bands, GLBandTable& gl_bands) {
  for (size_t i = 0; i < bands.size(); ++i) {
    const std::int32_t c = bands[i].Color;
    gl_bands[i].Low = bands[i].Low;
    gl_bands[i].High = bands[i].High;
    gl_bands[i].Color = {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                         static_cast<float>((c >> 16) & 0xFF) / 255.0f};
  }
}

std::int32_t FindBandColor(const BandTable& bands, int last, long double value) {
  if (value <= bands[static_cast<size_t>(last)].Low) return bands[static_cast<size_t>(last)].Color;
  // The bands lie one above the other (each High is the next one's Low), so
  // the lowest band with Low < value <= High is the one with the largest Low
  // below the value: a binary search over the Lows, which fall with the index,
  // instead of a scan per pixel.
  int low = 0, high = last;  // smallest index whose Low lies below the value
  if (!(bands[static_cast<size_t>(last)].Low < value)) return 255;  // not a number
  while (low < high) {
    const int middle = (low + high) / 2;
    if (bands[static_cast<size_t>(middle)].Low < value)
      high = middle;
    else
      low = middle + 1;
  }
  const TColorBand& band = bands[static_cast<size_t>(low)];
  return value <= band.High ? band.Color : 255;  // above the top band: pure red
}

GLColor FindBandColorGL(const GLBandTable& bands, int last, long double value) {
  if (value <= bands[static_cast<size_t>(last)].Low) return bands[static_cast<size_t>(last)].Color;
  for (int i = last; i >= 0; --i) {
    const TGLColorBand& band = bands[static_cast<size_t>(i)];
    if (band.Low <= value && value <= band.High) return band.Color;
  }
  return bands[static_cast<size_t>(last)].Color;
}

GLColor PaletteGrey(long double v, long double top, long double bottom) {
  const long double t = (v - top) / (bottom - top);
  return {Fraction(1 - t), Fraction(1 - t), Fraction(1 - t)};
}

GLColor PaletteRedBlue(long double v, long double top, long double bottom) {
  const long double t = (v - top) / (bottom - top);
  return {Fraction(1 - t), 0.0f, Fraction(t)};
}

GLColor PaletteRainbow(long double v, long double top, long double bottom) {
  const long double t = (v - top) / (bottom - top);
  const auto bell = [t](long double peak, long double height, long double power) {
    return std::pow(height / (2 * (t - peak) * (t - peak) + 1) - (height - 1), power);
  };
  return {Fraction(bell(0.2L, 1.43L, 3)), Fraction(bell(0.5L, 1.5L, 5)), Fraction(bell(0.8L, 1.43L, 3))};
}

std::int32_t PaletteToColor(const GLColor& color) {
  const auto channel = [](float x) {
    const std::int32_t byte = RoundPixel(static_cast<long double>(x) * 255);
    if (byte < 0 || byte > 255) throw std::range_error("Range check error");
    return byte;
  };
  return channel(color.R) | (channel(color.G) << 8) | (channel(color.B) << 16);
}

}  // namespace morvis
