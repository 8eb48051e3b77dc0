#include "ui/viewport/shading/band_shading.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ui/viewport/canvas/bitmap_pixels.h"
#include "ui/viewport/canvas/pixel_round.h"

namespace morvis {
namespace {

using i64 = long long;
using i128 = __int128;

// The walk from e1 to e2 in closed form. With d = max(|dx|, |dy|) the walk
// makes d + 2 steps j = 0 .. d + 1; along an axis of extent m the pixel of
// step j lies ceil(j·m/d) - 1 pixels from e1 (0 for j = 0), so both
// coordinates grow monotonically with j and the steps landing on a given row
// or column form one run, found by division instead of by walking.
struct EdgeWalk {
  TShadePoint e1, e2;
  i64 mx, my, d, sx, sy;

  EdgeWalk(const TShadePoint& a, const TShadePoint& b) : e1(a), e2(b) {
    const i64 dx = static_cast<i64>(b.X) - a.X, dy = static_cast<i64>(b.Y) - a.Y;
    mx = std::llabs(dx);
    my = std::llabs(dy);
    d = std::max(mx, my);
    sx = (dx > 0) - (dx < 0);
    sy = (dy > 0) - (dy < 0);
  }
  i64 LastStep() const { return d + 1; }
  // Offset from e1 after j steps along an axis of extent m.
  i64 Offset(i64 j, i64 m) const {
    if (j == 0 || m == 0) return 0;
    return static_cast<i64>((static_cast<i128>(j) * m + d - 1) / d) - 1;
  }
  // The first and last step whose offset along that axis is t (0 <= t <= m).
  i64 FirstStepAt(i64 t, i64 m) const {
    if (m == 0 || t == 0) return 0;
    return static_cast<i64>(static_cast<i128>(t) * d / m) + 1;
  }
  i64 LastStepAt(i64 t, i64 m) const {
    if (m == 0) return LastStep();
    return std::min(LastStep(), static_cast<i64>(static_cast<i128>(t + 1) * d / m));
  }
  i64 X(i64 j) const { return e1.X + sx * Offset(j, mx); }
};

struct RowTable {
  i64 first_row = 0;
  std::vector<TShadePoint> points;  // entry k belongs to row first_row + k
};

// Walks one edge over the rows first..last (the visible part of the
// triangle's rows): paints the visible pixels of the edge and records the
// last pixel of the edge in each row.
void WalkEdge(const TShadePoint& a, const TShadePoint& b, RowTable& rows, i64 first, i64 last, BitmapPixels& pixels,
              const BandTable& bands, int last_band) {
  const EdgeWalk walk(a, b);
  const i64 edge_top = std::min<i64>(a.Y, b.Y), edge_bottom = std::max<i64>(a.Y, b.Y);
  // Steps whose pixel lies in a visible column.
  i64 x_first = 0, x_last = walk.LastStep();
  if (walk.sx == 0) {
    if (a.X < 0 || a.X >= pixels.Width()) x_last = -1;
  } else {
    const i64 t_low = walk.sx > 0 ? std::max<i64>(0, -static_cast<i64>(a.X)) : std::max<i64>(0, a.X - (pixels.Width() - 1));
    const i64 t_high = walk.sx > 0 ? std::min<i64>(walk.mx, pixels.Width() - 1 - static_cast<i64>(a.X))
                                   : std::min<i64>(walk.mx, a.X);
    if (t_low > t_high) {
      x_last = -1;
    } else {
      x_first = walk.FirstStepAt(t_low, walk.mx);
      x_last = walk.LastStepAt(t_high, walk.mx);
    }
  }
  for (i64 y = std::max(first, edge_top); y <= std::min(last, edge_bottom); ++y) {
    const i64 t = (y - a.Y) * walk.sy;
    const i64 j_first = walk.FirstStepAt(t, walk.my), j_last = walk.LastStepAt(t, walk.my);
    const i64 x = walk.X(j_last);
    const auto yy = static_cast<std::int32_t>(y);
    rows.points[static_cast<size_t>(y - rows.first_row)] = {static_cast<std::int32_t>(x), yy,
                                                            InterpLinear(a, b, static_cast<std::int32_t>(x), yy)};
    for (i64 j = std::max(j_first, x_first); j <= std::min(j_last, x_last); ++j) {
      const auto xj = static_cast<std::int32_t>(walk.X(j));
      pixels.Set(xj, y, FindBandColor(bands, last_band, InterpLinear(a, b, xj, yy)));
    }
  }
}

void FillSpan(BitmapPixels& pixels, TShadePoint a, TShadePoint b, const BandTable& bands, int last_band,
              std::uint8_t rule) {
  if (a.X > b.X) std::swap(a, b);
  if (a.Y < 0 || a.Y >= pixels.Height()) return;
  const i64 from = std::max<i64>(a.X, 0), to = std::min<i64>(b.X, pixels.Width() - 1);
  for (i64 x = from; x <= to; ++x) {
    const auto xx = static_cast<std::int32_t>(x);
    pixels.Set(x, a.Y, FindBandColor(bands, last_band, InterpolateAlongSpan(rule, a, b, xx, a.Y)));
  }
}

bool IsLongEdge(const TShadePoint& a, const TShadePoint& b, std::int32_t ymin, std::int32_t ymax) {
  return (a.Y == ymin && b.Y == ymax) || (a.Y == ymax && b.Y == ymin);
}

// The point of the edge start-end where the value is `level`, rounded.
std::optional<TShadePoint> IsolineCrossing(const TShadePoint& start, const TShadePoint& end, long double level) {
  const long double low = std::min(start.Value, end.Value), high = std::max(start.Value, end.Value);
  if (!(low <= level && level < high)) return std::nullopt;
  const long double t = (level - start.Value) / (end.Value - start.Value);
  return TShadePoint{RoundPixel(start.X + t * (static_cast<long double>(end.X) - start.X)),
                     RoundPixel(start.Y + t * (static_cast<long double>(end.Y) - start.Y)), level};
}

}  // namespace

void ShadeTriangleBitmap(QImage& bitmap, const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                         const BandTable& bands, int last, std::uint8_t rule) {
  const std::int32_t ymin = std::min({p1.Y, p2.Y, p3.Y});
  const std::int32_t ymax = std::max({p1.Y, p2.Y, p3.Y});
  if (ymin == ymax) return;
  BitmapPixels pixels(bitmap);
  const i64 first = std::max<i64>(ymin, 0), final_row = std::min<i64>(ymax, pixels.Height() - 1);
  if (first > final_row) return;
  // The row tables are kept between triangles: no allocation per triangle.
  static thread_local RowTable a, b;
  for (RowTable* rows : {&a, &b}) {
    rows->first_row = first;
    rows->points.assign(static_cast<size_t>(final_row - first + 1), TShadePoint{});
  }
  bool long_edge_taken = false;
  const TShadePoint* corners[] = {&p1, &p2, &p3};
  for (int k = 0; k < 3; ++k) {
    const TShadePoint& from = *corners[k];
    const TShadePoint& to = *corners[(k + 1) % 3];
    if (from.Y == to.Y) continue;  // horizontal: neither walked nor recorded
    RowTable* rows = &b;
    if (IsLongEdge(from, to, ymin, ymax) && !long_edge_taken) {
      rows = &a;
      long_edge_taken = true;
    }
    WalkEdge(from, to, *rows, first, final_row, pixels, bands, last);
  }
  for (size_t k = 0; k < a.points.size(); ++k) FillSpan(pixels, a.points[k], b.points[k], bands, last, rule);
}

void DrawIsolines(QImage& bitmap, const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                  const IsolineTable& levels, int last) {
  BitmapPixels pixels(bitmap);
  const std::pair<const TShadePoint*, const TShadePoint*> edges[] = {{&p1, &p2}, {&p3, &p2}, {&p1, &p3}};
  for (int i = 0; i <= last; ++i) {
    const TColorBand& level = levels[static_cast<size_t>(i)];
    const std::int32_t pen = level.Color & 0x0F0F0F;  // every channel at most 15: a dark line
    std::optional<TShadePoint> previous;
    for (const auto& [start, end] : edges) {
      const std::optional<TShadePoint> crossing = IsolineCrossing(*start, *end, level.Low);
      if (!crossing) continue;
      if (previous) pixels.Line(previous->X, previous->Y, crossing->X, crossing->Y, pen);
      previous = crossing;
    }
  }
}

}  // namespace morvis
