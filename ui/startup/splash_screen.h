#pragma once
// The splash window of the start-up: the picture with the build number
// below it and a status line that each start-up step rewrites at once.
#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace morvis {

class TSplashScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TSplashScreen(QWidget* parent = nullptr);

  /// Shows the text and repaints now (the event loop is not running yet).
  void SetStatus(const std::string& text);
  /// From now on an ordinary window, no longer above the others.
  void StopStayingOnTop();

  /// Every status shown, in order (the first is the initial one).
  const std::vector<std::string>& StatusHistory() const { return history_; }
  /// The window has been painted on the screen at least once.
  bool Painted() const { return painted_; }

  QLabel* Image2 = nullptr;
  QLabel* VersionInfo = nullptr;
  QLabel* Status = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::string> history_;
  bool painted_ = false;
};

}  // namespace morvis
