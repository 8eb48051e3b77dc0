/*
 * Paints tool button pictures and the program's icon with QPainter, so no image files are read.
 * ToolbarImage makes a transparent pixmap and hands its painter to Draw, which picks the picture
 * by index and builds it from a few shared helpers. The helpers and cases change pen and brush
 * without restoring what was there before; this works because each picture gets a new painter.
 * ProgramIcon paints its larger picture on its own, sharing only the fill colour.
 */
#include "ui/mainform/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <tuple>

namespace morvis {
namespace {

// Side of the square pixmap; the coordinates in Draw are absolute and made for this size, so
// changing it alone would crop the pictures or leave an empty margin.
constexpr int kSize = 26;
const QColor kInk(0x20, 0x20, 0x60);
const QColor kAccent(0xC0, 0x30, 0x20);
const QColor kFill(0x70, 0xA0, 0xD0);

// Leaves the painter without a brush, whatever was set before, so a shape to be filled after a
// point needs its brush set again. The outline uses the current pen.
void Point(QPainter& p, qreal x, qreal y, qreal r = 2.5) {
  p.setBrush(kAccent);
  p.drawEllipse(QPointF(x, y), r, r);
  p.setBrush(Qt::NoBrush);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  // Runs from the tip back to the start, so both wings begin at the tip and are turned 30 degrees
  // to either side of it. For an arrow from (13, 13) up to (13, 3) the angle is 270, and the wings
  // at 300 and 240 end near (15.5, 7.3) and (10.5, 7.3).
  const QLineF back(to, from);
  QLineF wing = back;
  wing.setLength(5);
  wing.setAngle(back.angle() + 30);
  p.drawLine(wing);
  wing.setAngle(back.angle() - 30);
  p.drawLine(wing);
}

// The lines lie at y 6, 11, 16 and 21 and start at x 10. Without marks the column to their left
// stays free for the caller's own sign.
void ListLines(QPainter& p, bool with_marks) {
  for (int i = 0; i < 4; ++i) {
    const qreal y = 6 + i * 5;
    if (with_marks) Point(p, 6, y, 1.5);
    p.drawLine(QPointF(10, y), QPointF(21, y));
  }
}

void Triangles(QPainter& p) {
  p.setBrush(kFill);
  p.drawPolygon(QPolygonF({QPointF(3, 22), QPointF(13, 4), QPointF(23, 22)}));
  p.setBrush(Qt::NoBrush);
  // The three inner lines join the midpoints of the sides, for example (8, 13) between (3, 22) and
  // (13, 4), which splits the triangle into four.
  p.drawLine(QPointF(8, 13), QPointF(18, 13));
  p.drawLine(QPointF(8, 13), QPointF(13, 22));
  p.drawLine(QPointF(18, 13), QPointF(13, 22));
}

// Each picture stands for what its buttons do; indexes without one show
// their number, so a wrong index is seen at once.
void Draw(QPainter& p, int index) {
  // Sets the pen for all pictures; cases that need another one replace it. A new painter has no
  // brush, so closed shapes stay hollow until a case sets one.
  p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (index) {
    case 0: Point(p, 13, 13, 4); break;
    case 1:
      p.drawLine(QPointF(5, 21), QPointF(21, 5));
      Point(p, 5, 21);
      Point(p, 21, 5);
      break;
    // The braces are needed: without them the later case labels would jump past the initialisation
    // of curve, which doesn't compile.
    case 2: {
      QPainterPath curve(QPointF(4, 21));
      // The control points pull up near the start and down near the end, which gives the S shape.
      curve.cubicTo(QPointF(6, 2), QPointF(20, 24), QPointF(22, 5));
      p.drawPath(curve);
      Point(p, 4, 21);
      Point(p, 22, 5);
      break;
    }
    case 3:
      p.drawPolyline(QPolygonF({QPointF(3, 20), QPointF(9, 7), QPointF(16, 17), QPointF(23, 5)}));
      for (QPointF q : {QPointF(3, 20), QPointF(9, 7), QPointF(16, 17), QPointF(23, 5)}) Point(p, q.x(), q.y(), 2);
      break;
    case 4: p.drawRect(QRectF(4, 7, 18, 12)); break;
    case 5: p.drawEllipse(QPointF(13, 13), 9, 9); break;
    case 6:
      p.drawLine(QPointF(13, 5), QPointF(13, 21));
      p.drawLine(QPointF(5, 13), QPointF(21, 13));
      break;
    case 7:
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({QPointF(7, 3), QPointF(7, 21), QPointF(11, 17), QPointF(15, 24), QPointF(18, 22),
                               QPointF(14, 15), QPointF(20, 15)}));
      break;
    case 8:
      Arrow(p, QPointF(13, 13), QPointF(13, 3));
      Arrow(p, QPointF(13, 13), QPointF(13, 23));
      Arrow(p, QPointF(13, 13), QPointF(3, 13));
      Arrow(p, QPointF(13, 13), QPointF(23, 13));
      break;
    case 9:
      p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(6, 6), QPointF(20, 20));
      p.drawLine(QPointF(20, 6), QPointF(6, 20));
      break;
    case 12: Triangles(p); break;
    case 13:
      p.setBrush(kAccent);
      p.drawPolygon(QPolygonF({QPointF(15, 2), QPointF(6, 15), QPointF(12, 15), QPointF(10, 24), QPointF(20, 10),
                               QPointF(14, 10)}));
      break;
    case 14:
      for (int i = 0; i < 3; ++i) {
        const qreal y = 7 + i * 6;
        p.drawLine(QPointF(4, y), QPointF(22, y));
        p.setBrush(kFill);
        // Each box is centred on its line and painted after it, so the fill hides the line behind
        // it. The boxes start at x 6, 11 and 16, one step further right per row.
        p.drawRect(QRectF(6 + i * 5, y - 2.5, 5, 5));
        p.setBrush(Qt::NoBrush);
      }
      break;
    case 15: ListLines(p, true); break;
    case 16:
      ListLines(p, false);
      p.setBrush(kFill);
      p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(7, 3), QPointF(8, 9)}));
      break;
    case 17:
      ListLines(p, false);
      p.drawLine(QPointF(3, 9), QPointF(8, 3));
      break;
    case 18:
      p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
      // The thick stroke ends at (15, 11), about 4.2 from the centre of the circle of radius 5, so
      // the two parts meet.
      p.drawLine(QPointF(6, 20), QPointF(15, 11));
      p.setPen(QPen(kInk, 1.6));
      p.drawEllipse(QPointF(18, 8), 5, 5);
      break;
    case 19: {
      // The gradient spans x 4 to 22, the same as the rectangle, so both end colours are reached
      // and green falls in the middle at x 13. Equal y values keep each column one colour.
      QLinearGradient bands(QPointF(4, 0), QPointF(22, 0));
      bands.setColorAt(0, Qt::blue);
      bands.setColorAt(0.5, Qt::green);
      bands.setColorAt(1, Qt::red);
      p.setBrush(bands);
      p.drawRect(QRectF(4, 8, 18, 10));
      break;
    }
    case 21:
    case 31:
      p.drawRect(QRectF(4, 9, 12, 12));
      // Starts and ends at corners of the front square and goes round the back, so only the
      // visible edges of the box are drawn.
      p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(10, 4), QPointF(22, 4), QPointF(22, 16), QPointF(16, 21)}));
      p.drawLine(QPointF(16, 9), QPointF(22, 4));
      break;
    case 22:
      p.setBrush(Qt::black);
      p.drawRect(QRectF(3, 5, 20, 16));
      // The pen turns green only after the rectangle, which keeps its border in the ink colour.
      p.setPen(QPen(QColor(0, 255, 0), 1.6));
      p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(10, 12), QPointF(6, 15)}));
      p.drawLine(QPointF(12, 16), QPointF(18, 16));
      break;
    case 23:
      p.setBrush(kAccent);
      p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(13, 13), QPointF(4, 21)}));
      p.drawPolygon(QPolygonF({QPointF(13, 5), QPointF(22, 13), QPointF(13, 21)}));
      break;
    case 24:
      p.drawEllipse(QPointF(13, 13), 10, 10);
      p.setBrush(kAccent);
      p.drawPolygon(QPolygonF({QPointF(13, 4), QPointF(16, 13), QPointF(13, 22), QPointF(10, 13)}));
      break;
    case 25:
    case 30:
      p.setBrush(kFill);
      p.drawPolygon(QPolygonF({QPointF(3, 20), QPointF(6, 6), QPointF(16, 3), QPointF(23, 12), QPointF(15, 23)}));
      // The two indexes share the outline; only 25 gets the disc, painted last so that it lies on
      // top.
      if (index == 25) {
        p.setBrush(QColor(0xE0, 0xC0, 0x40));
        p.drawEllipse(QPointF(13, 13), 4, 4);
      }
      break;
    case 26:
      p.setBrush(QColor(0xE8, 0xD8, 0xB0));
      p.drawEllipse(QPointF(13, 13), 10, 9);
      // The first element names std::tuple so that the type of the list can be deduced; the bare
      // braces after it are converted to that type.
      for (auto [x, y, c] : {std::tuple{9.0, 9.0, Qt::red}, {15.0, 8.0, Qt::blue}, {18.0, 14.0, Qt::darkGreen}}) {
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), 2.2, 2.2);
      }
      break;
    case 27:
      p.drawEllipse(QPointF(13, 13), 10, 10);
      p.drawLine(QPointF(13, 13), QPointF(13, 6));
      p.drawLine(QPointF(13, 13), QPointF(18, 16));
      break;
    case 37:
      p.setBrush(kFill);
      p.drawPolygon(QPolygonF({QPointF(3, 18), QPointF(9, 8), QPointF(23, 8), QPointF(17, 18)}));
      break;
    case 38:
      p.setBrush(kFill);
      p.drawRect(QRectF(5, 14, 12, 8));
      // Starts at the middle of the box's top edge: x 11 is halfway between 5 and 17.
      Arrow(p, QPointF(11, 14), QPointF(11, 2));
      break;
    default:
      // Reached by 10, 11, 20, 28, 29 and 32 to 36, as well as by negative indexes and those above
      // 38.
      p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QString::number(index));
      break;
  }
}

}  // namespace

// Paints anew on each call and keeps no cache. As with any QPixmap, the application object has to
// exist first.
QIcon ToolbarImage(int index) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap has undefined contents, so it is cleared before painting; otherwise the
  // background could show garbage.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, index);
  return QIcon(pixmap);
}

QIcon ProgramIcon() {
  QPixmap pixmap(64, 64);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x20, 0x30, 0x70));
  // The rounded plate gets no outline; the white pen is set after it, for the triangle and its
  // inner lines.
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(kFill);
  const QPolygonF outline({QPointF(10, 52), QPointF(32, 10), QPointF(54, 52)});
  p.drawPolygon(outline);
  // The ends are the midpoints of the sides again: (21, 31) lies halfway between (10, 52) and (32,
  // 10). If the outline moves, these have to be worked out anew.
  p.drawLine(QPointF(21, 31), QPointF(43, 31));
  p.drawLine(QPointF(21, 31), QPointF(32, 52));
  p.drawLine(QPointF(43, 31), QPointF(32, 52));
  return QIcon(pixmap);
}

}  // namespace morvis
