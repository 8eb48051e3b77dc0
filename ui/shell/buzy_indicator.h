#pragma once
// The busy indicator: a small borderless window on top with a picture and a
// progress gauge, shown at the main window's top-right corner during long
// drawing and file work. It never takes the focus from the main window.
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace morvis {

/// Where the indicator goes: left = main left + main width - own width - 6,
/// top = main top + 4 x |main font height| + height of the tool bar area.
/// `main_frame` is the main window's outer rectangle.
QPoint BusyIndicatorPlace(const QRect& main_frame, int main_font_height, int tool_bar_area_height, int own_width);

class TBuzyIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit TBuzyIndicator(QWidget* parent = nullptr);

  /// The window it is placed against and that window's tool bar area; without
  /// one it goes to the top-right corner of the screen.
  void SetMainWindow(QWidget* main_window, QWidget* tool_bar_area);

  /// Shows the indicator with the gauge at `position`, places it, repaints it at once.
  void ShowProgress(int position);
  /// Places it again (the main window calls this when its tool bar area changes size).
  void Place();

  // The gauge, which long drawings set directly.
  void SetGaugeRange(int minimum, int maximum);
  void SetGaugePosition(int position);
  int GaugePosition() const;
  QProgressBar* Gauge() const { return gauge_; }

 private:
  QLabel* picture_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QPointer<QWidget> main_window_;
  QPointer<QWidget> tool_bar_area_;
};

}  // namespace morvis
