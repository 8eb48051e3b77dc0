#pragma once
// The picture a view port paints on and the mouse events it takes over: a
// QImage with its canvas, a "flip" that shows the finished picture, and the
// three mouse handlers the view port hooks (its owner's own handlers are
// kept and put back). The window showing it forwards its mouse events here
// and calls Initialize when its size changes; tests use it without a window.
#include <QImage>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/viewport/canvas/qt_canvas.h"

namespace morvis {

struct MouseEventArgs {
  Qt::MouseButton Button = Qt::NoButton;
  Qt::KeyboardModifiers Modifiers;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

using MouseHandler = std::function<void(const MouseEventArgs&)>;

class ViewSurface {
 public:
  ViewSurface() = default;
  ViewSurface(const ViewSurface&) = delete;
  ViewSurface& operator=(const ViewSurface&) = delete;

  /// A new white picture of this size (any canvas released first); a size
  /// without area leaves nothing to draw on.
  void Initialize(int width, int height);
  bool CanDraw() const { return !image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  /// The picture; read it after the canvas has been released.
  const QImage& Image() const { return image_; }

  /// The canvas on the picture, begun when first asked for.
  QtCanvas& Canvas();
  /// Finishes the painting so far (the canvas is begun anew when next asked for).
  void ReleaseCanvas() { canvas_.reset(); }
  /// Releases the canvas and shows the picture (OnFlip).
  void Flip();

  std::function<void()> OnFlip;
  MouseHandler OnMouseDown;
  MouseHandler OnMouseMove;
  MouseHandler OnMouseUp;

 private:
  QImage image_;
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace morvis
