/*
 * Writes pixels and lines directly into the image memory. Line cuts the segment to the picture and
 * walks it through Set, which splits the colour into bytes for SetRgb, where the final bounds
 * check and the write take place.
 */
#include "ui/viewport/canvas/bitmap_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace morvis {

// Size and format are read once here, so the image must keep both while this object is in use.
BitmapPixels::BitmapPixels(QImage& image)
    : image_(image),
      width_(image.width()),
      height_(image.height()),
      rgb32_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {}

void BitmapPixels::SetRgb(long long x, long long y, int r, int g, int b) {
  // This check must precede the casts to int and the raw scan line access, neither of which checks
  // the range itself.
  if (!Contains(x, y)) return;
  const QRgb rgb = qRgb(r, g, b);
  if (rgb32_)
    reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)))[x] = rgb;
  else
    image_.setPixel(static_cast<int>(x), static_cast<int>(y), rgb);
}

void BitmapPixels::Set(long long x, long long y, std::int32_t colour) {
  SetRgb(x, y, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void BitmapPixels::Line(long long x0, long long y0, long long x1, long long y1, std::int32_t colour) {
  if (width_ <= 0 || height_ <= 0) return;
  // Liang-Barsky against the picture widened by one pixel, so a cut end lies
  // just outside and the visible pixels are those of the whole line.
  const double ax = static_cast<double>(x0), ay = static_cast<double>(y0);
  const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
  double t0 = 0, t1 = 1;
  // Narrows [t0, t1] to the part where t * p <= q; a negative p marks an entering side, a positive
  // one a leaving side, and zero a parallel line. For width 100 and a line from (-50, 10) to (50,
  // 10), the left side gives r = -49 / -100 = 0.49, so the start moves to x = -1.
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double left = -1, top = -1, right = width_, bottom = height_;
  if (!clip(-dx, ax - left) || !clip(dx, right - ax) || !clip(-dy, ay - top) || !clip(dy, bottom - ay)) return;
  long long cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
  // An uncut end keeps its exact integer coordinates instead of passing through double.
  if (t0 > 0) {
    cx0 = std::llround(ax + t0 * dx);
    cy0 = std::llround(ay + t0 * dy);
  }
  if (t1 < 1) {
    cx1 = std::llround(ax + t1 * dx);
    cy1 = std::llround(ay + t1 * dy);
  }
  // Bresenham between the cut ends: at most width + height + 4 steps.
  const long long sx = cx0 < cx1 ? 1 : -1, sy = cy0 < cy1 ? 1 : -1;
  const long long ex = std::llabs(cx1 - cx0), ey = -std::llabs(cy1 - cy0);
  // From (0, 0) to (3, 1) the error starts at 3 - 1 = 2, and the pixels are (0,0), (1,0), (2,1),
  // (3,1).
  long long error = ex + ey;
  for (;;) {
    Set(cx0, cy0, colour);
    if (cx0 == cx1 && cy0 == cy1) break;
    const long long twice = 2 * error;
    if (twice >= ey) {
      error += ey;
      cx0 += sx;
    }
    if (twice <= ex) {
      error += ex;
      cy0 += sy;
    }
  }
}

}  // namespace morvis
