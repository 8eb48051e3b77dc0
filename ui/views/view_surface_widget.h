#pragma once
// The drawing surface of a view window (ShapeImage): shows the view port's
// picture, keeps the picture the size of the widget, and hands its mouse
// events to the surface's handlers. The wheel and resizes go to its owner.
#include <QWidget>
#include <functional>

#include "ui/viewport/canvas/view_surface.h"

namespace morvis {

class ViewSurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ViewSurfaceWidget(QWidget* parent = nullptr);

  ViewSurface& Surface() { return surface_; }
  /// A new picture at the widget's size (the surface's initialisation).
  void InitializeSurface();

  /// After the picture has been made anew for a new size.
  std::function<void()> OnResized;
  /// A wheel turn: positive away from the user.
  std::function<void(int delta)> OnWheel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  static MouseEventArgs Args(const QMouseEvent& event);
  ViewSurface surface_;
};

}  // namespace morvis
