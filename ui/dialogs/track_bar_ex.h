#pragma once
// The view windows' track bar: a horizontal slider whose clicks and double
// clicks reach the window that holds it.
#include <QSlider>

namespace morvis {

class TTrackBarEx : public QSlider {
  Q_OBJECT

 public:
  explicit TTrackBarEx(QWidget* parent = nullptr);

 signals:
  /// A left press and release over the bar.
  void OnClick();
  void OnDblClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace morvis
