#pragma once
// The drawing canvas of the view ports over a QImage: the kernel's Canvas (so
// the area polygons paint themselves on it) plus what the view painters use,
// with the conventions of the canvas they were written for: Rectangle and
// FillRect cover x1..x2-1 and y1..y2-1, text is placed by its top-left corner
// on the brush colour when the brush is solid, and the pen modes copy, xor and
// not-xor (drawing twice in not-xor restores the picture).
//
// A QtCanvas paints while it exists; destroying it finishes the painting.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/polygons/canvas.h"

namespace morvis {

enum class PenMode { Copy, Xor, NotXor };
enum class PenStyle { Solid, Dot };

class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QImage& image);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Canvas
  void SetPen(std::int32_t color, int width) override;
  void SetBrush(std::int32_t color, BrushStyle style) override;
  void Polygon(const std::vector<PixelPoint>& points) override;
  void Line(const PixelPoint& from, const PixelPoint& to) override;
  void Text(const PixelPoint& at, const std::string& text) override;
  void Pixel(const PixelPoint& at, std::int32_t color) override;

  void SetPenColor(std::int32_t color);
  void SetPenWidth(int width);
  void SetPenStyle(PenStyle style);
  void SetPenMode(PenMode mode);
  void SetBrushColor(std::int32_t color);
  void SetBrushStyle(BrushStyle style);
  void SetFontName(const QString& name);
  void SetFontColor(std::int32_t color);
  /// Face, size and weight at once (the result view's labels and captions).
  void SetFont(const QFont& font);

  /// The brush over x1..x2-1, y1..y2-1, no outline.
  void FillRect(int x1, int y1, int x2, int y2);
  /// Outline in the pen on the border of x1..x2-1, y1..y2-1, inside in the brush.
  void Rectangle(int x1, int y1, int x2, int y2);
  /// The ellipse inscribed in that box, outlined and filled the same way.
  void Ellipse(int x1, int y1, int x2, int y2);
  /// One cubic Bezier from p0 to p3 with the control points c1, c2, in the pen.
  void PolyBezier(const PixelPoint& p0, const PixelPoint& c1, const PixelPoint& c2, const PixelPoint& p3);
  /// Text with its top-left corner at (x, y), in the font colour.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  QPainter& Painter() { return painter_; }

 private:
  void ApplyPen();
  void ApplyBrush();

  QPainter painter_;
  std::int32_t pen_color_ = 0;
  int pen_width_ = 1;
  PenStyle pen_style_ = PenStyle::Solid;
  std::int32_t brush_color_ = 0xFFFFFF;
  BrushStyle brush_style_ = BrushStyle::Solid;
  std::int32_t font_color_ = 0;
  QFont font_;
};

}  // namespace morvis
