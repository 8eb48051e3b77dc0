#pragma once
// The user services of the windowed program: Qt message boxes, the system
// beep, the console window, the main window's redraw, the busy indicator and
// the Qt event loop. Start-up installs one instance (SetServices) once the
// application object exists, and binds the console, the busy indicator's
// anchor and the redraw hook as those windows come to exist. It owns the busy
// indicator window, so it must go before the application object does.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "kernel/services/user_services.h"

class QMessageBox;
class QWidget;

namespace morvis {

class TBuzyIndicator;
class TMVConsole;

/// The box a message of the kernel becomes: caption, text (Windows line
/// breaks shown as one), standard buttons and icon. Owned by the caller.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, const std::string& caption,
                                            MessageButtons buttons, MessageKind kind, QWidget* parent);

/// The answer for the standard button a box returned; a box closed without a
/// button (Esc, close box) answers Cancel, No or Ok as its buttons allow.
MessageAnswer AnswerOfButton(int standard_button, MessageButtons buttons);

class QtUserServices : public UserServices {
 public:
  QtUserServices();
  ~QtUserServices() override;

  MessageAnswer MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                           MessageKind kind) override;
  void Beep() override;
  void EchoCommand(const std::string& text) override;
  void AddResult(const std::string& text) override;
  void AddOutput(const std::string& title, const std::string& text) override;
  void AddError(const std::string& source, const std::string& kind, const std::string& text) override;
  void ClearConsole() override;
  void ClearCommandMemo() override;
  void RefreshViews(int flags) override;
  void ShowProgress(int percent) override;
  void CloseProgress() override;
  void ProcessEvents() override;

  /// The console window the console calls go to (not owned). Until one is
  /// set, lines go to standard output and errors also to a box.
  void SetConsole(TMVConsole* console);
  /// The parent of message boxes and the anchor of the busy indicator.
  void SetMainWindow(QWidget* main_window, QWidget* tool_bar_area);
  /// The main window's redraw by refresh flags.
  void SetRefreshHook(std::function<void(int flags)> hook) { refresh_ = std::move(hook); }
  /// Told the name of every command line echoed (upper case, without a
  /// "$name=" prefix): a line typed or sent is echoed before it runs, a line
  /// of a command file after.
  void SetEchoHook(std::function<void(const std::string& command)> hook) { echoed_ = std::move(hook); }
  /// Runs a built box and returns the standard button pressed; exec() unless
  /// a test replaces it.
  void SetMessageBoxRunner(std::function<int(QMessageBox&)> runner) { run_box_ = std::move(runner); }

  /// The one busy indicator, made when first needed.
  TBuzyIndicator& BusyIndicator();
  /// Places the busy indicator again when it exists (the main window resized).
  void PlaceBusyIndicator();

 private:
  QPointer<TMVConsole> console_;
  QPointer<QWidget> main_window_;
  QPointer<QWidget> tool_bar_area_;
  std::function<void(int)> refresh_;
  std::function<void(const std::string&)> echoed_;
  std::function<int(QMessageBox&)> run_box_;
  std::unique_ptr<TBuzyIndicator> busy_;
};

}  // namespace morvis
