#include "ui/views/view_surface_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <exception>

#include "kernel/services/user_services.h"
#include "ui/resources/view_port_texts.h"

namespace morvis {

namespace {

// A failure inside the engine (a grid that cannot be drawn at this scale)
// is reported; it must not unwind through Qt's event handling.
void Deliver(const MouseHandler& handler, const MouseEventArgs& args) {
  if (!handler) return;
  try {
    handler(args);
  } catch (const std::exception& e) {
    Services().MessageBox(e.what(), texts::kInternalErrorCaption, MessageButtons::Ok, MessageKind::Error);
  }
}

}  // namespace

ViewSurfaceWidget::ViewSurfaceWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
  setMouseTracking(true);                 // moves without a button show coordinates
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::ClickFocus);
  surface_.OnFlip = [this] { update(); };
  InitializeSurface();
}

void ViewSurfaceWidget::InitializeSurface() { surface_.Initialize(width(), height()); }

void ViewSurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  surface_.ReleaseCanvas();  // show only finished paintings
  if (surface_.CanDraw())
    painter.drawImage(0, 0, surface_.Image());
  else
    painter.fillRect(rect(), Qt::white);
}

void ViewSurfaceWidget::resizeEvent(QResizeEvent*) {
  InitializeSurface();
  if (OnResized) OnResized();
}

MouseEventArgs ViewSurfaceWidget::Args(const QMouseEvent& event) {
  MouseEventArgs args;
  args.Button = event.button();
  args.Modifiers = event.modifiers();
  const QPoint at = event.position().toPoint();
  args.X = at.x();
  args.Y = at.y();
  return args;
}

void ViewSurfaceWidget::mousePressEvent(QMouseEvent* event) {
  Deliver(surface_.OnMouseDown, Args(*event));
}

void ViewSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  Deliver(surface_.OnMouseMove, Args(*event));
}

void ViewSurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  Deliver(surface_.OnMouseUp, Args(*event));
}

void ViewSurfaceWidget::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (OnWheel) OnWheel(event->angleDelta().y());
}

}  // namespace morvis
