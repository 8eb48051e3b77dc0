#pragma once
// The smooth-shading path of the colour bands, where the corner colours of
// each triangle blend linearly across it (what an accelerated renderer does
// with per-vertex colours). Triangles are collected into a vertex array (x, y
// per corner) and a colour array (red, green, blue per corner) sized once per
// picture from the element count, then filled into the picture in one pass.
// The rasteriser is our own: a screen without an accelerated context draws
// the same picture, and every triangle is clipped to the picture.
//
// Coordinates follow the accelerated convention the painting hands over: x is
// the pixel column, y counts rows from the bottom (picture height minus the
// row). How a triangle is coloured depends on the shading mode:
//   0 band colours at the corners        4 split in 4, band colours
//   5 split in 9, band colours           1 grey, 2 red-blue, 3 rainbow palette
// A field whose values are all equal is navy (0, 0, 0.5); a triangle whose
// three values are exactly 0 is grey (0.5, 0.5, 0.5).
#include <QImage>
#include <cstdint>
#include <vector>

#include "ui/viewport/shading/colour_bands.h"
#include "ui/viewport/shading/span_interpolation.h"

namespace morvis {

class ShadingArrays {
 public:
  /// Room for the triangles of `element_count` elements of four sub-triangles
  /// each in shading mode `mode` (4 per element, 16 in mode 4, 36 in mode 5),
  /// all zero; the counters start at 0. The memory is kept between pictures.
  void Allocate(int element_count, std::uint8_t mode);
  /// Appends the triangle in the colours of the mode (see above).
  /// std::out_of_range when the arrays are full.
  void ShadeTriangle(const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                     const GLBandTable& bands);
  /// Fills every triangle of the arrays into `bitmap` (unfilled entries are
  /// all zero and cover nothing). Colours beyond 0..1 are clamped.
  void Draw(QImage& bitmap) const;
  /// The triangles held (capacity) and filled so far.
  std::size_t Capacity() const { return capacity_; }
  std::size_t Filled() const { return vertex_fill_ / 6; }
  /// Gives the memory back (the program's end).
  void Release();

 private:
  void Append(const TShadePoint& p, const GLColor& colour);
  void AppendBandTriangle(const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                          const GLBandTable& bands);

  std::vector<float> vertices_;  // x, y per corner
  std::vector<float> colours_;   // red, green, blue per corner
  std::size_t capacity_ = 0;     // triangles
  std::size_t vertex_fill_ = 0;
  std::size_t colour_fill_ = 0;
  std::uint8_t mode_ = 0;
};

/// Fills one triangle with colours blended linearly between its corners,
/// clipped to the picture (corners in pixel columns and rows from the top).
void FillGouraudTriangle(QImage& bitmap, const float xy[6], const float rgb[9]);

}  // namespace morvis
