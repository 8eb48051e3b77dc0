#pragma once
// The pair of spin buttons on the right of a spin box: a click steps, holding
// repeats, moving the pointer while pressed drags the value, the right button
// is left to the owner (OnMouseDown). The behaviour lives in SpinnerState.
#include <QWidget>
#include <functional>

#include "ui/dialogs/spinner_state.h"

class QTimer;

namespace morvis {

class ojSpinner : public QWidget {
  Q_OBJECT

 public:
  explicit ojSpinner(QWidget* parent = nullptr);

  double Step() const { return state_.Step(); }
  void SetStep(double step) { state_.SetStep(step); }
  const SpinnerState& state() const { return state_; }

  /// A left press at client row `y`, as the arrow keys of the owner's edit box make it.
  void PressAt(int y);
  /// Mouse or key release.
  void ReleasePress();

  /// Runs before the spinner's own handling of a press, for every button.
  std::function<void(Qt::MouseButton)> OnMouseDown;
  /// The owner's step callback: one signed delta.
  std::function<void(double delta)> on_step;
  /// The owner's click callback.
  std::function<void()> on_click;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SendStep(double delta);
  void RepeatTick();
  /// Keeps the pointer in the press column and wraps it round the screen's
  /// top and bottom edges, so a drag never runs out of room.
  void KeepPointerInPlay(const QPoint& global);

  SpinnerState state_;
  QTimer* repeat_ = nullptr;
  int press_column_ = 0;  // screen x of the press
};

}  // namespace morvis
