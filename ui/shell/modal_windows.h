#pragma once
// Where the program's questions and dialogs appear: every modal window (a
// message box, a file dialog, a dialog of the program's own) belongs to the
// window of the program the user was working in when it opened (the console
// when a line typed there asks, the main window when its menu does), and
// when it closes that window gets the focus back instead of falling behind
// another. A window system keeps a window's dialogs above it and gives them
// the focus: the modal window is a dialog of that window, or, while a window
// of the program is kept on top (the console with "Поверх окон"), of that
// one, and then stays on top itself, so that nothing of the program covers it.
//
// One filter on the application sees every modal window as it is shown, so
// no dialog has to be made in a particular way.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <set>

namespace morvis {

/// The window a question asked now belongs to: the modal window open, else
/// the program's active window, else `main_window` (nullptr without one).
QWidget* QuestionOwner(QWidget* main_window);

class ModalWindowKeeper : public QObject {
 public:
  /// Watches every window of the application from now on; `main_window`
  /// owns what is asked while no window of the program is active.
  explicit ModalWindowKeeper(QWidget* main_window);
  ~ModalWindowKeeper() override;
  ModalWindowKeeper(const ModalWindowKeeper&) = delete;
  ModalWindowKeeper& operator=(const ModalWindowKeeper&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// A modal window about to appear: its owner, its place above, its focus.
  void Shown(QWidget& modal);
  /// A modal window gone: its owner gets the focus back.
  void Hidden(QWidget& modal);

  QPointer<QWidget> main_window_;
  std::map<QWidget*, QPointer<QWidget>> owners_;  // modal window shown -> the window it belongs to
  std::set<QWidget*> watched_;                    // modal windows whose end is watched
  QPointer<QWidget> last_owner_;  // of the modal window that closed last (the next one may follow at once)
};

}  // namespace morvis
