/*
 * Paints the legend from top to bottom: the picture is cleared to white, 64 swatches are filled
 * from the highest band down, then the texts are written beside them. Swatches and labels each
 * derive the same step, height / 64, so changing one means changing the other. A field of one
 * value takes its own branch in both.
 */
#include "ui/viewport/shading/colour_scale.h"

#include <algorithm>

#include "platform/number_text.h"
#include "ui/viewport/canvas/qt_canvas.h"

namespace morvis {
namespace {

constexpr int kScaleSwatchWidth = 10;
constexpr std::int32_t kOneValueSwatch = 0x800000;  // RGB(0, 0, 128)

bool OneValue(const BandTable& bands) { return bands[0].High == bands[kLastBand].Low; }

}  // namespace

std::string ColourScaleNumber(long double value) { return FormatScientific(value, 4, 3); }

int ColourScaleFontHeight(int height) { return height >= 768 ? 10 : 8; }

std::vector<ColourScaleLabel> ColourScaleLabels(const BandTable& bands, int height) {
  if (OneValue(bands)) return {{0, ColourScaleNumber(bands[0].High)}};
  const int h = height / kBandCount;
  const int font = ColourScaleFontHeight(height);
  std::vector<ColourScaleLabel> labels;
  int bottom = -100;
  for (int i = 1; i <= kBandCount; ++i) {
    const int top = (i - 1) * h;
    // bottom already holds the font height and a gap of 2. At height 768, h = 12 and font = 10:
    // after the label at 0, bottom is 12 and 22 < top first holds at 24, so every second swatch is
    // labelled.
    if (font + bottom < top) {
      labels.push_back({top, ColourScaleNumber(bands[static_cast<size_t>(i - 1)].High)});
      bottom = font + top + 2;
    }
  }
  // The minimum always shows; a band label it would overprint gives way.
  const int minimum_top = kLastBand * h - 3;
  // At height 768 the label at 744 leaves bottom = 756, and 766 >= 753 removes it. The size test
  // keeps the maximum in a very low picture.
  if (labels.size() > 1 && font + bottom >= minimum_top) labels.pop_back();
  labels.push_back({minimum_top, ColourScaleNumber(bands[kLastBand].Low)});
  return labels;
}

std::int32_t ColourScaleSwatch(const BandTable& bands, int i, const ColourScaleStyle& style) {
  // One value everywhere: the one colour every element is painted in.
  if (!style.use_opengl) return OneValue(bands) ? bands[kLastBand].Color : bands[static_cast<size_t>(i)].Color;
  if (OneValue(bands)) return kOneValueSwatch;
  const std::int32_t own = bands[static_cast<size_t>(i)].Color;
  // Palettes run by swatch index here, not by the band's values.
  const long double t = static_cast<long double>(i) / kLastBand;
  switch (style.shading_mode) {
    case 1: return PaletteToColor(PaletteGrey(t, 0, 1));
    case 2: return PaletteToColor(PaletteRedBlue(t, 0, 1));
    case 3: return PaletteToColor(PaletteRainbow(t, 0, 1));
    default: return own;
  }
}

void DrawColorScale(QImage& image, const BandTable& bands, const ColourScaleStyle& style) {
  if (image.isNull()) return;
  const int width = image.width(), height = image.height();
  QtCanvas canvas(image);
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPen(kWhite, 1);
  canvas.SetBrush(kWhite, BrushStyle::Solid);
  canvas.FillRect(0, 0, width, height);
  QFont font("DejaVu Sans");
  font.setPixelSize(ColourScaleFontHeight(height));
  canvas.SetFont(font);

  // Rounding down can leave rows under the last swatch; they stay white.
  const int h = height / kBandCount, w = std::min(kScaleSwatchWidth, width);
  for (int i = 1; i <= kBandCount; ++i) {
    const std::int32_t colour = ColourScaleSwatch(bands, i - 1, style);
    canvas.SetBrush(colour, BrushStyle::Solid);
    canvas.FillRect(0, (i - 1) * h + 3, w, i * h + 3);
  }
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontColor(kBlack);
  for (const ColourScaleLabel& label : ColourScaleLabels(bands, height)) canvas.TextOut(w + 2, label.y, label.text);
}

}  // namespace morvis
