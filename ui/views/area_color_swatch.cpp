/*
 * Paints a fixed-size colour box: the Show calls store the state and schedule a repaint, which
 * paintEvent later carries out from that state.
 */
#include "ui/views/area_color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvis {

AreaColorSwatch::AreaColorSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(41, 21); }

void AreaColorSwatch::ShowSolid(const QColor& colour) {
  colour_ = colour;
  hatched_ = false;
  update();
}

void AreaColorSwatch::ShowHatched() {
  hatched_ = true;
  update();
}

void AreaColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (hatched_) {
    painter.fillRect(rect(), Qt::white);
    // The cross pattern leaves its gaps unpainted, hence the white fill first.
    painter.fillRect(rect(), QBrush(Qt::black, Qt::DiagCrossPattern));
  } else {
    painter.fillRect(rect(), colour_);
  }
  painter.setPen(Qt::black);
  // A one-pixel pen draws the right and bottom lines just past the rectangle, so it is shrunk by
  // one.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AreaColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (OnPressed) OnPressed(event->button());
}

}  // namespace morvis
