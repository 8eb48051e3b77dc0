/*
 * Turns mouse presses, holding and dragging into signed steps for the owner. SpinnerState decides
 * the size and sign of a step and the repeat interval; the widget supplies rows, time and
 * painting, and forwards results through SendStep. A press steps at once and starts the timer, a
 * move stops the timer and turns the press into a drag, and a release ends either one.
 */
#include "ui/dialogs/oj_spinner.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QTimer>
#include <qdrawutil.h>

namespace morvis {
namespace {

// For a half 12 wide and 8 high at the origin the centre is (5, 3), so cx is 6 and the upward
// triangle has corners (3, 4), (9, 4) and (6, 1). The extra 1 makes up for QRect::center rounding
// down on even widths.
void DrawTriangle(QPainter& painter, const QRect& half, bool upward, const QColor& colour) {
  const int cx = half.center().x() + 1;
  const int cy = half.center().y();
  const QPolygon triangle = upward ? QPolygon({QPoint(cx - 3, cy + 1), QPoint(cx + 3, cy + 1), QPoint(cx, cy - 2)})
                                   : QPolygon({QPoint(cx - 3, cy - 1), QPoint(cx + 3, cy - 1), QPoint(cx, cy + 2)});
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(triangle);
}

}  // namespace

ojSpinner::ojSpinner(QWidget* parent) : QWidget(parent) {
  resize(12, 16);
  QFont font;
  font.setFamilies({"MS Sans Serif", "DejaVu Sans", "Sans Serif"});
  setFont(font);
  repeat_ = new QTimer(this);
  connect(repeat_, &QTimer::timeout, this, &ojSpinner::RepeatTick);
}

void ojSpinner::SendStep(double delta) {
  // The state may answer a tick or a drag with 0, which means nothing to report; the owner may
  // also have set no callback.
  if (delta != 0 && on_step) on_step(delta);
}

void ojSpinner::PressAt(int y) {
  SendStep(state_.Press(y, height()));
  update();
  // The interval is asked for after Press, since the state has to know of the press first.
  repeat_->start(state_.RepeatInterval());
}

void ojSpinner::RepeatTick() {
  SendStep(state_.Tick());
  // The interval is read again after each tick, so the state can change the pace while the button
  // is held.
  if (state_.Repeating())
    repeat_->setInterval(state_.RepeatInterval());
  else
    repeat_->stop();
}

void ojSpinner::ReleasePress() {
  repeat_->stop();
  state_.Release();
  unsetCursor();
  update();
}

void ojSpinner::mousePressEvent(QMouseEvent* event) {
  // Called before the button test, so the owner hears of right and middle presses that the spinner
  // then ignores.
  if (OnMouseDown) OnMouseDown(event->button());
  if (event->button() != Qt::LeftButton) return;
  // Kept in screen coordinates, because the cursor is later put back to this column with
  // QCursor::setPos.
  press_column_ = event->globalPosition().toPoint().x();
  PressAt(event->position().toPoint().y());
}

void ojSpinner::mouseMoveEvent(QMouseEvent* event) {
  // Moves made with another button held have no press to drag, so they are dropped.
  if (state_.Pressed() == SpinnerHalf::kNone) return;
  repeat_->stop();
  setCursor(Qt::SizeVerCursor);
  // A drag can change which half is pressed; remembering the old one limits repainting to real
  // changes.
  const SpinnerHalf before = state_.Pressed();
  SendStep(state_.Drag(event->position().toPoint().y(), height(),
                       event->modifiers().testFlag(Qt::ControlModifier)));
  if (state_.Pressed() != before) update();
  KeepPointerInPlay(event->globalPosition().toPoint());
}

void ojSpinner::KeepPointerInPlay(const QPoint& global) {
  const QScreen* display = screen();
  if (!display) return;
  const QRect clip = display->geometry();
  if (global.y() <= clip.top()) {
    state_.Wrapped(mapFromGlobal(QPoint(press_column_, clip.bottom())).y(), +1);
    QCursor::setPos(press_column_, clip.bottom());
  } else if (global.y() >= clip.bottom()) {
    state_.Wrapped(mapFromGlobal(QPoint(press_column_, clip.top())).y() - 1, -1);
    QCursor::setPos(press_column_, clip.top());
  } else if (global.x() != press_column_) {
    // Sideways movement is undone: only the row matters to a drag.
    QCursor::setPos(press_column_, global.y());
  }
}

void ojSpinner::mouseReleaseEvent(QMouseEvent* event) {
  // Must be read before ReleasePress clears the state. A click needs a left release inside the
  // widget after a press, so letting go outside ends the press without a click.
  const bool was_pressed = state_.Pressed() != SpinnerHalf::kNone;
  ReleasePress();
  if (was_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      on_click)
    on_click();
}

void ojSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  const int middle = height() / 2;
  const QRect upper(0, 0, width(), middle);
  // The lower half takes the odd row: a height of 17 gives 8 rows above and 9 below.
  const QRect lower(0, middle, width(), height() - middle);
  qDrawShadePanel(&painter, upper, palette(), state_.Pressed() == SpinnerHalf::kUpper, 1);
  qDrawShadePanel(&painter, lower, palette(), state_.Pressed() == SpinnerHalf::kLower, 1);
  const QColor glyph = isEnabled() ? palette().buttonText().color() : palette().mid().color();
  DrawTriangle(painter, upper, true, glyph);
  DrawTriangle(painter, lower, false, glyph);
}

}  // namespace morvis
