#pragma once
// The about box: the about picture with the build number along its bottom
// edge. Any key or mouse press closes it; it is destroyed when closed.
#include <QDialog>

class QLabel;

namespace morvis {

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  /// Centred on `parent` (the main window) when given.
  explicit TAboutForm(QWidget* parent = nullptr);

  /// Makes a new box and shows it modally ("О программе", the automation's ShowAboutBox).
  static void Execute(QWidget* owner);

  /// " Build " + the program's file version + two blanks.
  static QString VersionText();
  QLabel* VersionInfo() const { return version_info_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* version_info_ = nullptr;
};

}  // namespace morvis
