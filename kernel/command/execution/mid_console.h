#pragma once
// The command layer's link to the command console window, and the entry point
// of every window action: a line sent through ExecCommand is echoed, logged,
// journalled (snapshot or undo text) and reported in the console.
//
// The console window itself is a user service (Services()); this object keeps
// no state of its own, so any instance reaches the same console.
#include <string>

namespace morvis {

class Object_2D;

class tMidConsole {
 public:
  /// Echo, command log, then ExecuteJournalled with the same arguments.
  void ExecCommand(Object_2D* document, const std::string& line, int& status, int journalling,
                   std::string& result);
  /// Whether the windows may start a command now: not while another one
  /// runs. A command that waits (a solver program, WAIT) lets the windows
  /// handle events, and a line started then would run inside it: on a model
  /// the solve has scaled to metres, or under a project it is replacing.
  /// The console window asks before it runs a typed line or a command file,
  /// the main window before its actions.
  bool CanExecute() const;
  /// Why CanExecute says no: the command under way, and to wait for it.
  std::string BusyText() const;

  void EchoCommand(const std::string& line);
  void ShowResult(const std::string& text);
  /// A warning beep, then the error line and its message box.
  void ShowError(const std::string& source, const std::string& kind, const std::string& text);
  void ShowOutput(const std::string& title, const std::string& text);
  void Clear();
};

/// Asks the windows to redraw what the refresh flags name (1 geometry view,
/// 4 mesh view, 8 post-processing view, 2 areas view with its list refilled,
/// 16 main form, in this order).
void RefreshViews(int flags);

}  // namespace morvis
