/*
 * Shows a scene in a window of its own and turns mouse, wheel and keys into camera moves or a
 * change of shading. The window owns the scene and lends it to the viewer by reference, so a
 * change followed by Redraw is all a new picture needs. Whether OpenGL works is asked once, during
 * construction; without it a text label takes the viewer's place. Mouse presses and moves reach
 * the window through an event filter on the viewer.
 */
#include "ui/windows/view3d/view_port_form_3d.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/windows/view3d/scene_renderer.h"

namespace morvis {
namespace {

constexpr const char* kNoOpenGL =
    "OpenGL недоступен: объёмный вид не может быть показан.\nПроверьте драйвер графики (или Mesa) и переменную DISPLAY.";
constexpr const char* kNoFacesToShow =
    "Нет граней для показа: постройте разбиение (для слоистой задачи — и выдавите его)";
constexpr const char* kView3DMouseHint =
    "Левая — поворот, правая — приближение, колесо — масштаб; F/S — закраска";

// The replacement for the platform check, empty until SetOpenGLProbe sets one. Being a local
// static, it exists from the first call on.
std::function<bool()>& OpenGLProbe() {
  static std::function<bool()> probe;
  return probe;
}

// A context that can be created may still fail to become current, so it is tried on an offscreen
// surface as well.
bool PlatformHasOpenGL() {
  QOpenGLContext context;
  if (!context.create()) return false;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
  context.doneCurrent();
  return true;
}

}  // namespace

// ---------------------------------------------------------------- viewer

GLSceneViewer::GLSceneViewer(Scene3D& scene, QWidget* parent) : QOpenGLWidget(parent), scene_(scene) {
  setObjectName("GLSceneViewer");
  // Moves are reported without a pressed button too, which keeps LastMouse up to date.
  setMouseTracking(true);
}

GLSceneViewer::~GLSceneViewer() {
  // The renderer's buffers and shaders belong to this widget's context.
  if (renderer_) {
    // Needs a current context to free its objects. The window's own members are gone by the time
    // its child widgets are deleted, so nothing here may read scene_.
    makeCurrent();
    renderer_.reset();
    doneCurrent();
  }
}

void GLSceneViewer::initializeGL() {
  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->Initialize(scene_, failure_)) {
    // An empty log would look like success, so some text is always left behind.
    if (failure_.isEmpty()) failure_ = "OpenGL";
    // paintGL takes a missing renderer as the sign to draw nothing.
    renderer_.reset();
  }
}

void GLSceneViewer::paintGL() {
  if (!renderer_) return;
  // OpenGL counts device pixels, Qt logical ones: a width of 500 at ratio 1.5 is 750.
  const qreal ratio = devicePixelRatioF();
  renderer_->Paint(scene_, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

// ---------------------------------------------------------------- window

bool TViewPortForm3D::OpenGLAvailable() { return OpenGLProbe() ? OpenGLProbe()() : PlatformHasOpenGL(); }

// Must be set before a window is made to affect it; an empty function brings the platform check
// back.
void TViewPortForm3D::SetOpenGLProbe(std::function<bool()> probe) { OpenGLProbe() = std::move(probe); }

TViewPortForm3D::TViewPortForm3D(QWidget* owner, const Skew_fields& fields)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), scene_(Scene3D::FromFields(fields)) {
  setObjectName("ViewPortForm3D");
  // Closing destroys the window, so pointers to it must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("ViewPortForm3D");
  resize(696, 480);

  right_panel_ = new QScrollArea(this);
  right_panel_->setObjectName("RightPanel");
  right_panel_->setFixedWidth(185);
  right_panel_->hide();
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar");
  status_->setFixedHeight(19);
  status_->setSizeGripEnabled(false);

  QWidget* picture = nullptr;
  if (OpenGLAvailable()) {
    viewer_ = new GLSceneViewer(scene_, this);
    viewer_->installEventFilter(this);
    picture = viewer_;
    status_->showMessage(QString::fromUtf8(scene_.polygons.empty() ? kNoFacesToShow : kView3DMouseHint));
  } else {
    message_ = new QLabel(QString::fromUtf8(kNoOpenGL), this);
    message_->setObjectName("Message");
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setStyleSheet("QLabel { background: white; }");
    picture = message_;
    // The status bar has room for one line, so only the text before the line break is shown.
    status_->showMessage(QString::fromUtf8(kNoOpenGL).section('\n', 0, 0));
  }
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(picture, 1);
  row->addWidget(right_panel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(row, 1);
  layout->addWidget(status_);
  // Lets the window take the keyboard focus, without which F and S would not arrive.
  setFocusPolicy(Qt::StrongFocus);
}

TViewPortForm3D::~TViewPortForm3D() = default;

// Gives a null image when there is no viewer.
QImage TViewPortForm3D::Picture() {
  if (viewer_ == nullptr) return {};
  return viewer_->grabFramebuffer();
}

void TViewPortForm3D::Redraw() {
  if (viewer_ != nullptr) viewer_->update();
}

void TViewPortForm3D::ViewerMouseDown(const QPoint& at) { LastMouse = at; }

// One pixel is one degree, or one unit of height. From (100, 100) to (90, 95) the left button
// turns by 10 and pitches by 5, while the right one raises the carrier by 15; with both held, both
// happen.
void TViewPortForm3D::ViewerMouseMove(const QPoint& at, Qt::MouseButtons buttons) {
  const int dx = LastMouse.x() - at.x();
  const int dy = LastMouse.y() - at.y();
  if (buttons.testFlag(Qt::LeftButton)) scene_.camera.MoveAroundTarget(static_cast<float>(dy), static_cast<float>(dx));
  if (buttons.testFlag(Qt::RightButton)) scene_.camera.MoveCarrierZ(static_cast<float>(dx + dy));
  LastMouse = at;
  if (buttons & (Qt::LeftButton | Qt::RightButton)) Redraw();
}

// Only the sign of delta counts, so a large turn is still one step. Zero would count as -1, which
// is why wheelEvent holds it back.
void TViewPortForm3D::WheelTurned(int delta, Qt::KeyboardModifiers keys) {
  const int step = delta > 0 ? 1 : -1;
  scene_.camera.Wheel(step, keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier));
  Redraw();
}

// Accepts either case; other keys return early and cause no repaint.
void TViewPortForm3D::KeyTyped(QChar key) {
  const QChar letter = key.toUpper();
  if (letter == 'F')
    scene_.smooth = false;
  else if (letter == 'S')
    scene_.smooth = true;
  else
    return;
  Redraw();
}

bool TViewPortForm3D::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewer_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        ViewerMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Marks the event as handled, so the viewer's own handlers do not get it. Events not
        // listed here go on as usual.
        return true;
      case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        ViewerMouseMove(mouse->position().toPoint(), mouse->buttons());
        return true;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TViewPortForm3D::wheelEvent(QWheelEvent* event) {
  // Some platforms report a wheel turned with a modifier key held as horizontal, so x stands in
  // when y is zero.
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  if (delta != 0) WheelTurned(delta, event->modifiers());
  event->accept();
}

void TViewPortForm3D::keyPressEvent(QKeyEvent* event) {
  // Keys such as Shift alone carry no text, and front() needs at least one character.
  if (!event->text().isEmpty()) KeyTyped(event->text().front());
  QWidget::keyPressEvent(event);
}

}  // namespace morvis
