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
  /// The console window asks this before running a typed line; a line
  /// typed while another command runs (WAIT, a solver) is allowed too.
  bool CanExecute() const { return true; }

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
