#pragma once
// The task comment window: a memo over the document's description lines. The
// main window puts it in its client area while "Комментарий" is checked. Every
// edit goes into the document at once, so a save while the window is open
// writes what it shows (the text once reached the document only when the
// window closed); closing, hiding or releasing it stores the memo as well.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace morvis {

class TTaskDescription : public QWidget {
  Q_OBJECT

 public:
  using Lines = std::vector<std::string>;

  /// `description` is shown; `store` receives the memo's lines when the
  /// window goes away; `closed` runs when it is closed by its own close box
  /// or hidden (the main window removes the check mark of "Комментарий").
  TTaskDescription(const Lines& description, std::function<void(const Lines&)> store,
                   std::function<void()> closed, QWidget* parent = nullptr);

  /// The memo's lines now.
  Lines Comments() const;
  /// Shows another project's description without storing it back.
  void ShowLines(const Lines& lines);
  QPlainTextEdit* memo() const { return Comments_; }

  /// Unchecking "Комментарий": stores the memo and destroys the window
  /// without running `closed`.
  void Release();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  /// Stores the memo once, however the window goes.
  void StoreOnce();
  bool showing_ = false;  // the memo is being set from a description

  QPlainTextEdit* Comments_ = nullptr;
  std::function<void(const Lines&)> store_;
  std::function<void()> closed_;
  bool stored_ = false;
};

}  // namespace morvis
