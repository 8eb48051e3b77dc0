#pragma once
// What the kernel, pre-processing and solver management ask of the windows:
// message boxes, the command console, view redraws, the busy indicator and
// the event pump. The kernel never opens a window itself; the windowed program
// installs its implementation, command files without windows use the headless
// one, and tests install a recording fake.
#include <string>

namespace morvis {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };
enum class MessageKind { Information, Warning, Error, Question };

/// Refresh flags of a command result: which windows to redraw.
enum RefreshFlags : int {
  kRefreshGeometry = 1,
  kRefreshAreas = 2,
  kRefreshMesh = 4,
  kRefreshPostprocessing = 8,
  kRefreshMainForm = 16,
};

class UserServices {
 public:
  virtual ~UserServices() = default;

  /// A modal message box; returns the button pressed.
  virtual MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                                   MessageButtons buttons = MessageButtons::Ok,
                                   MessageKind kind = MessageKind::Information) = 0;
  virtual void Beep() = 0;

  // The command console window.
  /// "Command> " + text in front of the command memo; text appended to the log memo.
  virtual void EchoCommand(const std::string& text) = 0;
  /// "Result> " + text in front of the command memo.
  virtual void AddResult(const std::string& text) = 0;
  /// title + ": " + text in front of the output memo and on standard output.
  virtual void AddOutput(const std::string& title, const std::string& text) = 0;
  /// "Error> source: (kind) text" to the memos and standard output, then a
  /// message box captioned "MORVIS Error occured in <source>".
  virtual void AddError(const std::string& source, const std::string& kind, const std::string& text) = 0;
  /// Empties every memo of the console (nothing when it does not exist yet).
  virtual void ClearConsole() = 0;
  /// Empties the command memo only (CLS).
  virtual void ClearCommandMemo() = 0;

  /// Redraws the windows the refresh flags name.
  virtual void RefreshViews(int flags) = 0;

  /// Busy indicator: shows it with the gauge at `percent`; CloseProgress hides it.
  virtual void ShowProgress(int percent) = 0;
  virtual void CloseProgress() = 0;

  /// Lets the windows process pending events (WAIT, child-process runs).
  virtual void ProcessEvents() = 0;
};

/// The services in force: the headless ones until another set is installed.
UserServices& Services();

/// Installs a set of services (not owned); nullptr restores the headless set.
void SetServices(UserServices* services);

/// Installs services for the lifetime of the object (tests, nested runs).
class ScopedServices {
 public:
  explicit ScopedServices(UserServices& services);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  UserServices* previous_;
};

}  // namespace morvis
