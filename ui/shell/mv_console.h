#pragma once
// The command console window: three pages of text (commands, history, output
// of the console programs) above an edit line that runs command lines. It is
// made once at start-up and hidden, not destroyed, when closed. Its state and
// behaviour live in ConsoleModel; this window shows it and forwards events.
#include <QWidget>
#include <string>

#include "ui/shell/console_model.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace morvis {

class TMVConsole : public QWidget {
  Q_OBJECT

 public:
  explicit TMVConsole(QWidget* parent = nullptr);

  // The operations the kernel's console object reaches through the user services.
  void EchoCommand(const std::string& line) { model_.EchoCommand(line); }
  void AddResult(const std::string& text) { model_.AddResult(text); }
  void AddOutput(const std::string& title, const std::string& text) { model_.AddOutput(title, text); }
  /// The error in the pages and its box; when the failed line was run from
  /// this window, the window comes back to the front after the box.
  void AddError(const std::string& where, const std::string& kind, const std::string& message);
  void ClearAll() { model_.ClearAll(); }
  void RefuseCommand() { model_.RefuseCommand(); }

  /// Binds the runner of typed lines (see ConsoleExecutor).
  void SetExecutor(ConsoleExecutor executor) { model_.SetExecutor(std::move(executor)); }

  ConsoleModel& model() { return model_; }

  // Controls, named as the window's layout names them (tests reach them here).
  QTabWidget* PageControl1 = nullptr;
  QPlainTextEdit* CommandMemo = nullptr;
  QPlainTextEdit* LogMemo = nullptr;
  QPlainTextEdit* OutputMemo = nullptr;
  QLineEdit* CommandEdit = nullptr;
  QToolButton* RunButton = nullptr;
  QToolButton* LoadButton = nullptr;
  QToolButton* SaveButton = nullptr;
  QToolButton* StopButton = nullptr;
  QCheckBox* ShowDataCheckBox1 = nullptr;
  QCheckBox* CBStayOnTop = nullptr;

  /// Saves the current page's selection (or whole text) to `file`; a file that
  /// cannot be written gives a box naming the file and why.
  void SaveCurrentPage(const QString& file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunButtonClick();
  void LoadButtonClick();
  void SaveButtonClick();
  void CBStayOnTopClick(bool checked);
  void LogMemoDblClick(const QPoint& position);
  void ModelChanged(ConsoleChange change);
  QPlainTextEdit* MemoOfPage(int page) const;

  /// Runs lines of this window's own (typed, or a command file it chose).
  template <class Run>
  void RunOwnLines(Run run);

  ConsoleModel model_;
  bool syncing_ = false;  // the edit line is being set from the model
  bool running_own_ = false;  // a line of this window is being run
};

}  // namespace morvis
