#include "ui/viewport/canvas/view_surface.h"

namespace morvis {

void ViewSurface::Initialize(int width, int height) {
  canvas_.reset();  // a canvas must never outlive the picture it paints
  if (width <= 0 || height <= 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

QtCanvas& ViewSurface::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<QtCanvas>(image_);
  return *canvas_;
}

void ViewSurface::Flip() {
  ReleaseCanvas();
  if (OnFlip) OnFlip();
}

}  // namespace morvis
