#pragma once
// What the kernel draws on: pen, brush, polygons, lines, text and pixels.
// Colours are the program's integer colour values ($00BBGGRR, red in the low
// byte); the windows convert them where they implement this with QPainter.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/lists/geometry/picking.h"

namespace morvis {

enum class BrushStyle { Solid, Clear, DiagCross };

inline constexpr std::int32_t kBlack = 0x000000;
inline constexpr std::int32_t kWhite = 0xFFFFFF;

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPen(std::int32_t color, int width) = 0;
  virtual void SetBrush(std::int32_t color, BrushStyle style) = 0;
  /// A closed polygon: outline in the pen, inside in the brush.
  virtual void Polygon(const std::vector<PixelPoint>& points) = 0;
  virtual void Line(const PixelPoint& from, const PixelPoint& to) = 0;
  virtual void Text(const PixelPoint& at, const std::string& text) = 0;
  virtual void Pixel(const PixelPoint& at, std::int32_t color) = 0;
};

}  // namespace morvis
