/*
 * Turns presses, repeat ticks and pointer travel into signed deltas that the caller must add up,
 * since no value is kept here. The pressed half gives a press or tick its sign, and the first drag
 * silences ticks until the next press.
 */
#include "ui/dialogs/spinner_state.h"

namespace morvis {

double SpinnerState::Delta() const {
  switch (pressed_) {
    case SpinnerHalf::kUpper: return step_;
    case SpinnerHalf::kLower: return -step_;
    case SpinnerHalf::kNone: break;
  }
  return 0;
}

double SpinnerState::Press(int y, int height) {
  const bool lower = y > height / 2;
  pressed_ = lower ? SpinnerHalf::kLower : SpinnerHalf::kUpper;
  wrap_count_ = lower ? -1 : 1;
  last_y_ = y;
  dragging_ = false;
  repeat_interval_ = kFirstRepeatMs;
  return Delta();
}

double SpinnerState::Tick() {
  if (!Repeating()) return 0;
  repeat_interval_ = kRepeatMs;
  return Delta();
}

double SpinnerState::Drag(int y, int height, bool ctrl) {
  if (pressed_ == SpinnerHalf::kNone) return 0;
  dragging_ = true;
  const bool in_upper = y <= height / 2;
  // The pressed half follows the pointer only on the first crossing of the
  // middle; after a wrap round the screen it stays.
  if (in_upper && pressed_ == SpinnerHalf::kLower && wrap_count_ == -1) {
    pressed_ = SpinnerHalf::kUpper;
    wrap_count_ = 1;
  } else if (!in_upper && pressed_ == SpinnerHalf::kUpper && wrap_count_ == 1) {
    pressed_ = SpinnerHalf::kLower;
    wrap_count_ = -1;
  }
  // Rows grow downward, so moving up is positive whichever half is pressed: from row 40 to 37 with
  // step 0.5 gives 1.5, or 4.5 with Ctrl.
  const double delta = (last_y_ - y) * step_ * (ctrl ? 3 : 1);
  last_y_ = y;
  return delta;
}

void SpinnerState::Wrapped(int new_last_y, int wrap_change) {
  wrap_count_ += wrap_change;
  // Without this the next Drag would count the pointer's jump as travel.
  last_y_ = new_last_y;
}

void SpinnerState::Release() {
  pressed_ = SpinnerHalf::kNone;
  dragging_ = false;
  wrap_count_ = 0;
  repeat_interval_ = kFirstRepeatMs;
}

}  // namespace morvis
