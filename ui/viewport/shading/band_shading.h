#pragma once
// The software path of the colour bands: one screen triangle painted pixel by
// pixel in band colours, and the isolines through one triangle.
//
// ShadeTriangleBitmap walks the triangle's three edges in the order p1-p2,
// p2-p3, p3-p1 with an integer stepping walk (the larger of |dx|, |dy| plus
// two steps, the first pixel visited twice, the last landing on the end),
// painting every pixel of the edge with the colour of its value (linear along
// the edge) and keeping, for every row, the last pixel of the edge in that row.
// The edge that spans the triangle's rows from top to bottom goes to one row
// table, the other two (or the second spanning edge beside a horizontal one)
// to another; each row is then filled between its two ends with the values of
// the span rule. A triangle whose corners share one row is not drawn.
//
// Only the picture's own rows and columns are visited: the row tables hold the
// visible rows, and the walk jumps to the steps that land inside the picture,
// so a triangle far larger than the picture costs no more than the picture.
#include <QImage>
#include <cstdint>

#include "ui/viewport/shading/colour_bands.h"
#include "ui/viewport/shading/span_interpolation.h"

namespace morvis {

/// Paints the triangle into `bitmap` with the colours of `bands` (entries
/// 0..last) and the span rule `rule` (ViewOptions.InterpolationRule).
void ShadeTriangleBitmap(QImage& bitmap, const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                         const BandTable& bands, int last, std::uint8_t rule);

/// For each level 0..last with value L: the points where the edges (p1, p2),
/// (p3, p2), (p1, p3) cross L (min <= L < max along the edge, the point
/// interpolated from the edge's first corner and rounded half to even), joined
/// in that order by one-pixel lines in the level's colour darkened to at most
/// 15 per channel. Mid-edge nodes are not used: the caller passes corners.
void DrawIsolines(QImage& bitmap, const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                  const IsolineTable& levels, int last);

}  // namespace morvis
