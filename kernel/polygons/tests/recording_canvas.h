/*
 * Keeps the colours and style set last and copies them into each polygon record, so pen and brush
 * have to be set before Polygon is called. Texts are stored in drawing order, while lines and
 * pixels are merely counted and their positions dropped.
 */
#pragma once
// A canvas that remembers what was drawn, for tests.
#include <string>
#include <vector>

#include "kernel/polygons/canvas.h"

namespace morvis::testing {

struct DrawnPolygon {
  std::int32_t pen;
  std::int32_t brush;
  BrushStyle style;
  std::vector<PixelPoint> points;
};

class RecordingCanvas : public Canvas {
 public:
  void SetPen(std::int32_t color, int width) override {
    pen_ = color;
    pen_width = width;
  }
  void SetBrush(std::int32_t color, BrushStyle style) override {
    brush_ = color;
    style_ = style;
  }
  void Polygon(const std::vector<PixelPoint>& points) override { polygons.push_back({pen_, brush_, style_, points}); }
  void Line(const PixelPoint&, const PixelPoint&) override { ++lines; }
  void Text(const PixelPoint&, const std::string& text) override { texts.push_back(text); }
  void Pixel(const PixelPoint&, std::int32_t) override { ++pixels; }

  std::vector<DrawnPolygon> polygons;
  std::vector<std::string> texts;
  int lines = 0;
  int pixels = 0;
  // Holds the last width set; polygon records do not carry it.
  int pen_width = 0;

 private:
  std::int32_t pen_ = 0;
  std::int32_t brush_ = 0;
  BrushStyle style_ = BrushStyle::Solid;
};

}  // namespace morvis::testing
