#pragma once
// The colour scale beside a result picture: 64 swatches from the highest band
// at the top to the lowest at the bottom, each labelled with its band's upper
// bound where there is room, and the minimum at the foot.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/viewport/shading/colour_bands.h"

namespace morvis {

/// What the scale shows beyond the bands: the smooth-shading path and its
/// mode change the swatch colours (palettes, navy for one value everywhere).
struct ColourScaleStyle {
  bool use_opengl = false;
  std::uint8_t shading_mode = 0;
};

struct ColourScaleLabel {
  int y = 0;  // top of the text
  std::string text;
};

/// A band bound as the scale writes it: five significant digits, an exponent
/// of at least three digits ("1.2346E+003", "-5.0000E-002").
std::string ColourScaleNumber(long double value);

/// Font height of the labels: 10 pixels for a scale at least 768 high, else 8.
int ColourScaleFontHeight(int height);

/// The labels of a scale `height` pixels high: swatch i's High at the top of
/// its swatch when the previous label leaves room (font height + bottom of the
/// previous label < top), then the minimum at 63·h - 3 (h = height / 64); the
/// last band label gives way when the minimum would overprint it. One value
/// everywhere (all bands of width 0) has one label, at the top.
std::vector<ColourScaleLabel> ColourScaleLabels(const BandTable& bands, int height);

/// The swatch colour of entry i ($BBGGRR); one value everywhere gives every
/// swatch the colour the picture is painted in.
std::int32_t ColourScaleSwatch(const BandTable& bands, int i, const ColourScaleStyle& style);

/// Paints the scale over the whole picture (white first): swatches 10 pixels
/// wide (fewer in a narrower picture) from y = 3 down, labels in black at
/// x = swatch width + 2.
void DrawColorScale(QImage& image, const BandTable& bands, const ColourScaleStyle& style);

}  // namespace morvis
