#pragma once
// Answers the modal windows a test opens: each answer waits for the next
// modal window of its type, acts on it (reads it, types, clicks OK), and the
// next answer waits for the window after it. A modal window nobody answers
// is closed, so that a test never waits for a user.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace morvis::testing {

class ModalAnswers {
 public:
  ModalAnswers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

  /// The next modal window that is a `Window` gets `act`.
  template <class Window>
  void Then(std::function<void(Window&)> act) {
    answers_.push_back([act](QWidget* modal) {
      auto* window = qobject_cast<Window*>(modal);
      if (window == nullptr) return false;
      act(*window);
      return true;
    });
  }

  /// Windows answered so far, and windows closed unanswered.
  int answered = 0;
  int unanswered = 0;
  bool Done() const { return answers_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last_.data()) return;
    last_ = modal;
    if (!answers_.empty() && answers_.front()(modal)) {
      answers_.pop_front();
      ++answered;
      return;
    }
    ++unanswered;
    modal->close();
  }

  QTimer timer_;
  std::deque<std::function<bool(QWidget*)>> answers_;
  QPointer<QWidget> last_;  // the window last seen (a new one may take a freed one's address)
};

}  // namespace morvis::testing
