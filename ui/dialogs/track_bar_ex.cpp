/*
 * Reports left clicks and left double clicks on a slider as signals, with QSlider still handling
 * each mouse event.
 */
#include "ui/dialogs/track_bar_ex.h"

#include <QMouseEvent>

namespace morvis {

TTrackBarEx::TTrackBarEx(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TTrackBarEx::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QSlider::mousePressEvent(event);
}

void TTrackBarEx::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit OnClick();
}

void TTrackBarEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // QWidget's default handler calls mousePressEvent, so the release that ends a double click emits
  // OnClick once more.
  QSlider::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit OnDblClick();
}

}  // namespace morvis
