#pragma once
// The spin buttons (ojSpinner) without the window: which half is pressed, the
// auto-repeat timing and the vertical drag that turns pointer travel into
// steps. Each call returns the delta to send to the owner (0 for none).
//
// A press steps once at once and starts the repeat: the first repeat after
// 500 ms, the next ones every 50 ms. Moving the pointer while pressed stops
// the repeat and drags: every pixel upward adds one Step (three with Ctrl).
// WrapCount follows the drag across the halves and around the screen edges.
namespace morvis {

enum class SpinnerHalf { kNone, kUpper, kLower };

class SpinnerState {
 public:
  static constexpr int kFirstRepeatMs = 500;
  static constexpr int kRepeatMs = 50;

  double Step() const { return step_; }
  void SetStep(double step) { step_ = step; }

  /// Left press at client row `y` of a spinner `height` pixels high: lower
  /// half when y > height / 2 (integer division). Returns +Step or -Step.
  double Press(int y, int height);
  /// A repeat tick while pressed and not dragging: one more step; 0 when idle.
  double Tick();
  /// Interval until the next tick: 500 ms after a press, 50 ms after a tick.
  int RepeatInterval() const { return repeat_interval_; }
  /// Whether the repeat timer should run.
  bool Repeating() const { return pressed_ != SpinnerHalf::kNone && !dragging_; }
  /// Pointer at client row `y` while pressed: (last y - y) x Step x factor
  /// (3 with Ctrl, else 1); 0 when idle.
  double Drag(int y, int height, bool ctrl);
  /// The pointer was moved round a screen edge: the drag goes on from
  /// `new_last_y` with WrapCount changed by `wrap_change`.
  void Wrapped(int new_last_y, int wrap_change);
  /// Mouse or key release: idle, WrapCount 0.
  void Release();

  SpinnerHalf Pressed() const { return pressed_; }
  bool Dragging() const { return dragging_; }
  int WrapCount() const { return wrap_count_; }
  int LastY() const { return last_y_; }

 private:
  double Delta() const;

  double step_ = 1.0;
  SpinnerHalf pressed_ = SpinnerHalf::kNone;
  bool dragging_ = false;
  int wrap_count_ = 0;
  int last_y_ = 0;
  int repeat_interval_ = kFirstRepeatMs;
};

}  // namespace morvis
