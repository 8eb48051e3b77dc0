#include "ui/shell/modal_windows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace morvis {
namespace {

// A window in sight that is more than a passing one (a tool tip, a menu,
// the splash).
bool Lasting(const QWidget* window) {
  if (window == nullptr || !window->isVisible() || window->isMinimized()) return false;
  switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen: return false;
    default: return true;
  }
}

// A window a question may belong to: one the user works in (not the busy
// indicator, the navigator pad or the file preview, which have no frame).
bool CanOwn(const QWidget* window) {
  return Lasting(window) && !(window->windowFlags() & Qt::FramelessWindowHint);
}

bool StaysOnTop(const QWidget* window) { return (window->windowFlags() & Qt::WindowStaysOnTopHint) != 0; }

// Whether a window of the program other than `except` is kept above the
// others (the console with "Поверх окон", the navigator pad).
bool AWindowStaysOnTop(const QWidget* except) {
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && Lasting(window) && StaysOnTop(window)) return true;
  return false;
}

// The window kept on top that a question must be a dialog of to be above
// it (window systems keep a window's dialogs above it, not above a window
// kept on top that is not theirs): `owner` when it is one, else the first
// other; nullptr when none is.
QWidget* OnTopWindowToOwn(QWidget* owner, const QWidget* except) {
  if (CanOwn(owner) && StaysOnTop(owner)) return owner;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != except && CanOwn(window) && StaysOnTop(window)) return window;
  return nullptr;
}

void BringToFront(QWidget* window) {
  window->raise();
  window->activateWindow();
}

}  // namespace

QWidget* QuestionOwner(QWidget* main_window) {
  if (QWidget* modal = QApplication::activeModalWidget(); CanOwn(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); CanOwn(active)) return active;
  return main_window;
}

ModalWindowKeeper::ModalWindowKeeper(QWidget* main_window) : main_window_(main_window) {
  qApp->installEventFilter(this);
}

ModalWindowKeeper::~ModalWindowKeeper() { qApp->removeEventFilter(this); }

bool ModalWindowKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
  auto* window = qobject_cast<QWidget*>(watched);
  if (window == nullptr || !window->isWindow()) return false;
  if (event->type() == QEvent::Show && window->isModal())
    Shown(*window);
  else if (event->type() == QEvent::Hide && owners_.count(window) != 0)
    Hidden(*window);
  return false;
}

void ModalWindowKeeper::Shown(QWidget& modal) {
  // The window the user was in; a box that follows another at once (a save
  // question, then its file dialog) belongs where the first one did.
  QWidget* owner = QApplication::activeWindow();
  if (owner == &modal || !CanOwn(owner)) owner = CanOwn(last_owner_) ? last_owner_.data() : nullptr;
  if (owner == nullptr && CanOwn(main_window_)) owner = main_window_;
  owners_[&modal] = owner;
  if (watched_.insert(&modal).second)
    QObject::connect(&modal, &QObject::destroyed, this, [this, &modal] {
      owners_.erase(&modal);
      watched_.erase(&modal);
    });
  // The show event comes before the window system shows the window: what it
  // is told now holds from the first moment.
  if (QWindow* handle = modal.windowHandle()) {
    QWidget* above = OnTopWindowToOwn(owner, &modal);
    if (above == nullptr) above = owner;
    if (above != nullptr && above->windowHandle() != nullptr) handle->setTransientParent(above->windowHandle());
    if (AWindowStaysOnTop(&modal)) {
      // The widget's flags too: it hands them to its window when it shows it.
      modal.overrideWindowFlags(modal.windowFlags() | Qt::WindowStaysOnTopHint);
      handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    }
  }
  QPointer<QWidget> shown = &modal;
  QTimer::singleShot(0, &modal, [shown] {
    if (shown && shown->isVisible()) BringToFront(shown);
  });
}

void ModalWindowKeeper::Hidden(QWidget& modal) {
  const QPointer<QWidget> owner = owners_[&modal];
  owners_.erase(&modal);
  last_owner_ = owner;
  if (!owner) return;
  // Once the window system is done with the closed window; not while another
  // question has already taken its place.
  QTimer::singleShot(0, owner, [owner] {
    const QWidget* modal_now = QApplication::activeModalWidget();
    if (owner && CanOwn(owner) && (modal_now == nullptr || modal_now == owner)) BringToFront(owner);
  });
}

}  // namespace morvis
