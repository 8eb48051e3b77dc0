#pragma once
// The automation object in the running program: its command-line switches,
// the server on the session bus, and the question before the main window
// closes while a client still drives it.
//
// Switches (taken out of the arguments before the first is looked at):
//   --automation               the bus started this morvis for a client: it
//                              ends when that client leaves the bus, without
//                              asking to save the project
//   --automation-account NAME  stores the automation account NAME with the
//                              password read from standard input (not
//                              echoed on a terminal), then ends the program
#include <QObject>
#include <QPointer>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/automation/automation_account.h"

class QMainWindow;

namespace morvis {

class AutomationServer;

struct AutomationSwitches {
  bool started_for_client = false;
  std::optional<std::string> account_name;
};

/// Removes the switches above from `arguments` and returns them. A missing
/// NAME after --automation-account gives an empty name.
AutomationSwitches TakeAutomationSwitches(std::vector<std::string>& arguments);

/// --automation-account: reads one line from `in` as the password and
/// stores the account; the outcome goes to `out`. The exit code.
int StoreAccountFromInput(const std::string& name, std::istream& in, std::ostream& out,
                          int iterations = kAutomationIterations);

class ProgramAutomation : public QObject {
  Q_OBJECT

 public:
  /// Puts the automation object on the session bus for the program whose
  /// main window is `main_window`. Without a session bus the program runs
  /// on without it (a line in the log says so).
  ProgramAutomation(QMainWindow* main_window, bool started_for_client);
  ~ProgramAutomation() override;

  AutomationServer* Server() const { return server_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QMainWindow> main_window_;
  std::unique_ptr<AutomationServer> server_;
};

}  // namespace morvis
