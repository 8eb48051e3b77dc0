#pragma once
// Single pixels and one-pixel lines written straight into a picture, for the
// result painters that work pixel by pixel. Everything is clipped to the
// picture: nothing is written, allocated or looped over outside it, however
// far off the picture the coordinates lie.
#include <QImage>
#include <cstdint>

namespace morvis {

class BitmapPixels {
 public:
  /// Writes into `image` (not owned; no painter may be active on it).
  explicit BitmapPixels(QImage& image);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  /// A $BBGGRR colour at (x, y); nothing outside the picture.
  void Set(long long x, long long y, std::int32_t colour);
  /// Red, green and blue as bytes.
  void SetRgb(long long x, long long y, int r, int g, int b);

  /// The segment from (x0, y0) to (x1, y1), both ends included, cut to the
  /// picture first (a cut end moves to where the segment leaves the picture).
  void Line(long long x0, long long y0, long long x1, long long y1, std::int32_t colour);

 private:
  QImage& image_;
  int width_;
  int height_;
  bool rgb32_;
};

}  // namespace morvis
