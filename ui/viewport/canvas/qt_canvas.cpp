/*
 * Draws on a QImage through one QPainter that stays active for the canvas's lifetime. The setters
 * store pen, brush and font values and pass them to the painter at once, so the drawing calls use
 * whatever was set last. Coordinates given as x1, y1, x2, y2 exclude the right and bottom edge.
 * Calls that need another pen or brush for a moment wrap the change in save and restore, which
 * keeps the painter in step with the stored values.
 */
#include "ui/viewport/canvas/qt_canvas.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>

#include "ui/viewport/canvas/colour_value.h"

namespace morvis {

QtCanvas::QtCanvas(QImage& image) : painter_(&image) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setFont(font_);
  ApplyPen();
  ApplyBrush();
}

QtCanvas::~QtCanvas() { painter_.end(); }

// The pen is rebuilt from all three stored values, so changing one keeps the other two.
void QtCanvas::ApplyPen() {
  QPen pen(QColorOf(pen_color_));
  pen.setWidth(pen_width_ <= 1 ? 0 : pen_width_);  // width 1 as a cosmetic pen: exact one-pixel lines
  pen.setStyle(pen_style_ == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  painter_.setPen(pen);
}

void QtCanvas::ApplyBrush() {
  switch (brush_style_) {
    case BrushStyle::Solid:
      painter_.setBrush(QBrush(QColorOf(brush_color_), Qt::SolidPattern));
      break;
    case BrushStyle::Clear:
      painter_.setBrush(Qt::NoBrush);
      break;
    case BrushStyle::DiagCross:
      painter_.setBrush(QBrush(QColorOf(brush_color_), Qt::DiagCrossPattern));
      break;
  }
}

void QtCanvas::SetPen(std::int32_t color, int width) {
  pen_color_ = color;
  pen_width_ = width;
  ApplyPen();
}

void QtCanvas::SetBrush(std::int32_t color, BrushStyle style) {
  brush_color_ = color;
  brush_style_ = style;
  ApplyBrush();
}

void QtCanvas::SetPenColor(std::int32_t color) { SetPen(color, pen_width_); }
void QtCanvas::SetPenWidth(int width) { SetPen(pen_color_, width); }
void QtCanvas::SetBrushColor(std::int32_t color) { SetBrush(color, brush_style_); }
void QtCanvas::SetBrushStyle(BrushStyle style) { SetBrush(brush_color_, style); }

void QtCanvas::SetPenStyle(PenStyle style) {
  pen_style_ = style;
  ApplyPen();
}

// The mode applies to fills and text as well as to lines, until it is set again. In both Xor
// modes, drawing the same shape twice brings the picture back: 0xFF over 0x60 gives 0x9F, and
// again gives 0x60.
void QtCanvas::SetPenMode(PenMode mode) {
  switch (mode) {
    case PenMode::Copy:
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case PenMode::Xor:
      painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case PenMode::NotXor:
      painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      break;
  }
}

void QtCanvas::SetFontName(const QString& name) {
  font_.setFamily(name);
  painter_.setFont(font_);
}

// Only stored: the painter has no separate text colour, so TextOut sets it as the pen while it
// draws.
void QtCanvas::SetFontColor(std::int32_t color) { font_color_ = color; }

void QtCanvas::SetFont(const QFont& font) {
  font_ = font;
  painter_.setFont(font_);
}

// The painter closes the outline from the last point to the first, fills it with the current brush
// and strokes it with the current pen.
void QtCanvas::Polygon(const std::vector<PixelPoint>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const PixelPoint& p : points) polygon << QPoint(p.X, p.Y);
  painter_.drawPolygon(polygon);
}

void QtCanvas::Line(const PixelPoint& from, const PixelPoint& to) {
  painter_.drawLine(from.X, from.Y, to.X, to.Y);
}

void QtCanvas::Text(const PixelPoint& at, const std::string& text) { TextOut(at.X, at.Y, text); }

void QtCanvas::Pixel(const PixelPoint& at, std::int32_t color) {
  // Writes into the image itself, past the painter, so the pen mode has no effect here. The bounds
  // test is needed because setPixel does not accept a position outside the image.
  QImage* image = dynamic_cast<QImage*>(painter_.device());
  if (image != nullptr && image->rect().contains(at.X, at.Y)) image->setPixel(at.X, at.Y, QColorOf(color).rgb());
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (brush_style_ == BrushStyle::Clear || x2 <= x1 || y2 <= y1) return;
  // The corners (10, 10) and (13, 12) fill columns 10 to 12 and rows 10 to 11. Passing the brush
  // rather than a colour keeps the hatch pattern.
  painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), painter_.brush());
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  FillRect(x1, y1, x2, y2);
  // A one-pixel outline of QRect(x, y, w, h) covers x..x+w: one less each way.
  painter_.save();
  // The inside is already filled, so the brush is switched off for the outline. With corners (0,
  // 0) and (10, 5) the rectangle passed on is 9 by 4, and its one-pixel outline covers columns 0
  // to 9 and rows 0 to 4, the same pixels as the fill.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  painter_.restore();
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  painter_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void QtCanvas::PolyBezier(const PixelPoint& p0, const PixelPoint& c1, const PixelPoint& c2, const PixelPoint& p3) {
  QPainterPath path(QPointF(p0.X, p0.Y));
  path.cubicTo(QPointF(c1.X, c1.Y), QPointF(c2.X, c2.Y), QPointF(p3.X, p3.Y));
  painter_.save();
  // With a brush set, drawPath would also fill the area between the curve and its chord.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(path);
  painter_.restore();
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
  // Only a solid brush paints a background behind the text; with Clear or DiagCross the picture
  // shows through between the letters.
  if (brush_style_ == BrushStyle::Solid) painter_.fillRect(box, QColorOf(brush_color_));
  painter_.save();
  painter_.setPen(QColorOf(font_color_));
  painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
  painter_.restore();
}

int QtCanvas::TextWidth(const std::string& text) const {
  return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

// The height depends on the font alone, so an empty text has the full line height too.
int QtCanvas::TextHeight(const std::string&) const { return painter_.fontMetrics().height(); }

}  // namespace morvis
