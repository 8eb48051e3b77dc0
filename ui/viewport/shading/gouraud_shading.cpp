/*
 * Shades triangles smoothly in two stages: corners with colours are collected in flat float
 * arrays, then the arrays are rasterised into the picture. Allocate must come first, because it
 * fixes the mode and with it the room per element; ShadeTriangle then appends whole triangles,
 * split further in modes 4 and 5, and Draw blends the corner colours across each one. Vertices and
 * colours are filled in step, so triangle t starts at float 6t in one array and 9t in the other.
 * Slots left unfilled stay zero and have no area, so they paint nothing.
 */
#include "ui/viewport/shading/gouraud_shading.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/viewport/canvas/bitmap_pixels.h"
#include "ui/viewport/canvas/pixel_round.h"

namespace morvis {
namespace {

constexpr GLColor kOneValueColour{0.0f, 0.0f, 0.5f};
constexpr GLColor kAllZeroColour{0.5f, 0.5f, 0.5f};

// Triangles per element: four sub-triangles, each split again in modes 4 and 5.
std::size_t TrianglesPerElement(std::uint8_t mode) {
  // 16 and 36 are four times the 4 and 9 triangles that ShadeTriangle appends in modes 4 and 5;
  // changing a split there means changing the count here.
  switch (mode) {
    case 4: return 16;
    case 5: return 36;
    default: return 4;
  }
}

// A point on the way from p to q: weights (wp, wq) summing to 1; the
// coordinates rounded half to even, the value not.
TShadePoint Between(const TShadePoint& p, const TShadePoint& q, long double wp, long double wq) {
  return {RoundPixel(wp * p.X + wq * q.X), RoundPixel(wp * p.Y + wq * q.Y), wp * p.Value + wq * q.Value};
}

int Byte(float fraction) {
  // The palettes can leave 0..1, since values in the top band lie above the palette's start: the
  // maximum has t = -1/62, so grey gives 1.016, which would be 259 as a byte.
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

void ShadingArrays::Allocate(int element_count, std::uint8_t mode) {
  mode_ = mode;
  capacity_ = static_cast<std::size_t>(std::max(element_count, 0)) * TrianglesPerElement(mode);
  // Three corners of x, y and three of R, G, B. One element in mode 5 takes 36 triangles: 216
  // vertex floats and 324 colour floats.
  vertices_.assign(capacity_ * 6, 0.0f);
  colours_.assign(capacity_ * 9, 0.0f);
  vertex_fill_ = 0;
  colour_fill_ = 0;
}

void ShadingArrays::Release() {
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<float>().swap(vertices_);
  std::vector<float>().swap(colours_);
  capacity_ = vertex_fill_ = colour_fill_ = 0;
}

void ShadingArrays::Append(const TShadePoint& p, const GLColor& colour) {
  // Both arrays are tested before either is written, so a throw leaves them in step.
  if (colour_fill_ + 3 > colours_.size() || vertex_fill_ + 2 > vertices_.size())
    throw std::out_of_range("Range check error: shading arrays full");
  colours_[colour_fill_++] = colour.R;
  colours_[colour_fill_++] = colour.G;
  colours_[colour_fill_++] = colour.B;
  vertices_[vertex_fill_++] = static_cast<float>(p.X);
  vertices_[vertex_fill_++] = static_cast<float>(p.Y);
}

void ShadingArrays::AppendBandTriangle(const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                                       const GLBandTable& bands) {
  // Only the corners are looked up; colours between them are blended, so a triangle from red to
  // blue passes through purple and skips the bands between. The splits of modes 4 and 5 reduce
  // this.
  for (const TShadePoint* p : {&p1, &p2, &p3}) Append(*p, FindBandColorGL(bands, kLastBand, p->Value));
}

void ShadingArrays::ShadeTriangle(const TShadePoint& p1, const TShadePoint& p2, const TShadePoint& p3,
                                  const GLBandTable& bands) {
  // Must precede the palettes, which would divide by bottom - top = 0. It also wins over the
  // all-zero test, so a field that is zero everywhere comes out navy, not grey.
  if (bands[0].Low == bands[kLastBand].High) {  // one value everywhere
    for (const TShadePoint* p : {&p1, &p2, &p3}) Append(*p, kOneValueColour);
    return;
  }
  if (p1.Value == 0 && p2.Value == 0 && p3.Value == 0) {
    for (const TShadePoint* p : {&p1, &p2, &p3}) Append(*p, kAllZeroColour);
    return;
  }
  // With bands over 0..64, top is 63 and bottom is 1, so the value 32 gives t = 0.5.
  const long double top = bands[0].Low, bottom = bands[kLastBand].High;
  switch (mode_) {
    case 0:
      AppendBandTriangle(p1, p2, p3, bands);
      break;
    case 1:
    case 2:
    case 3: {
      const auto palette = mode_ == 1 ? PaletteGrey : mode_ == 2 ? PaletteRedBlue : PaletteRainbow;
      for (const TShadePoint* p : {&p1, &p2, &p3}) Append(*p, palette(p->Value, top, bottom));
      break;
    }
    case 4: {
      const TShadePoint a = Between(p1, p2, 0.5L, 0.5L), b = Between(p2, p3, 0.5L, 0.5L),
                        c = Between(p1, p3, 0.5L, 0.5L);
      // Three corner triangles, then the middle one between the edge midpoints.
      AppendBandTriangle(p1, a, c, bands);
      AppendBandTriangle(p2, a, b, bands);
      AppendBandTriangle(p3, c, b, bands);
      AppendBandTriangle(a, c, b, bands);
      break;
    }
    case 5: {
      const long double third = 1.0L / 3, two_thirds = 2.0L / 3;
      const TShadePoint q1 = Between(p1, p2, two_thirds, third), q2 = Between(p1, p2, third, two_thirds);
      const TShadePoint q3 = Between(p2, p3, two_thirds, third), q4 = Between(p2, p3, third, two_thirds);
      const TShadePoint q5 = Between(p1, p3, two_thirds, third), q6 = Between(p1, p3, third, two_thirds);
      // q2 and q6 each hold a third of p1 and two thirds of another corner, so their midpoint is
      // the centroid, up to pixel rounding. Six of the nine triangles meet here.
      const TShadePoint c = Between(q2, q6, 0.5L, 0.5L);
      AppendBandTriangle(p1, q1, q5, bands);
      AppendBandTriangle(p2, q2, q3, bands);
      AppendBandTriangle(p3, q6, q4, bands);
      AppendBandTriangle(q1, q2, c, bands);
      AppendBandTriangle(q1, c, q5, bands);
      AppendBandTriangle(q5, c, q6, bands);
      AppendBandTriangle(q2, q3, c, bands);
      AppendBandTriangle(c, q3, q4, bands);
      AppendBandTriangle(c, q4, q6, bands);
      break;
    }
    default:
      break;  // no colours for another mode: nothing appended
  }
}

void ShadingArrays::Draw(QImage& bitmap) const {
  const float height = static_cast<float>(bitmap.height());
  for (std::size_t t = 0; t < capacity_; ++t) {
    const float* v = &vertices_[t * 6];
    // Rows from the bottom back to rows from the top.
    const float xy[6] = {v[0], height - v[1], v[2], height - v[3], v[4], height - v[5]};
    FillGouraudTriangle(bitmap, xy, &colours_[t * 9]);
  }
}

void FillGouraudTriangle(QImage& bitmap, const float xy[6], const float rgb[9]) {
  const double x0 = xy[0], y0 = xy[1], x1 = xy[2], y1 = xy[3], x2 = xy[4], y2 = xy[5];
  // Twice the signed area. Its sign follows the winding, and dividing by it makes the weights
  // positive inside for either winding.
  const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area) < 1e-12) return;  // no interior (the unfilled entries too)
  BitmapPixels pixels(bitmap);
  // The bounding box cut to the picture: nothing outside it is visited.
  const long long left = std::max(0LL, static_cast<long long>(std::floor(std::min({x0, x1, x2}))));
  const long long right = std::min<long long>(pixels.Width() - 1, static_cast<long long>(std::ceil(std::max({x0, x1, x2}))));
  const long long top = std::max(0LL, static_cast<long long>(std::floor(std::min({y0, y1, y2}))));
  const long long bottom = std::min<long long>(pixels.Height() - 1, static_cast<long long>(std::ceil(std::max({y0, y1, y2}))));
  constexpr double kEdge = -1e-9;  // pixels on an edge belong to the triangle
  // A triangle wholly outside the picture leaves an empty range, so nothing is painted.
  for (long long py = top; py <= bottom; ++py) {
    const double y = static_cast<double>(py);
    for (long long px = left; px <= right; ++px) {
      const double x = static_cast<double>(px);
      // Barycentric weights of the corners: signed areas over the whole.
      const double w0 = ((x1 - x) * (y2 - y) - (x2 - x) * (y1 - y)) / area;
      const double w1 = ((x2 - x) * (y0 - y) - (x0 - x) * (y2 - y)) / area;
      // For corners (0,0), (4,0), (0,4) the area is 16, and pixel (1,1) gets the weights 0.5, 0.25
      // and 0.25.
      const double w2 = 1.0 - w0 - w1;
      if (w0 < kEdge || w1 < kEdge || w2 < kEdge) continue;
      const auto blend = [&](int channel) {
        return static_cast<float>(w0 * rgb[channel] + w1 * rgb[3 + channel] + w2 * rgb[6 + channel]);
      };
      pixels.SetRgb(px, py, Byte(blend(0)), Byte(blend(1)), Byte(blend(2)));
    }
  }
}

}  // namespace morvis
