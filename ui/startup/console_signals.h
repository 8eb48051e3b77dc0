#pragma once
// The log console's control events, the Linux way: the program's standard
// output is its log, and the signals a terminal or the session sends take
// the place of the console's control events.
//   SIGINT (Ctrl+C), SIGQUIT (Ctrl+\, the old Ctrl+Break)
//        "Control break pressed" in the log; the program goes on
//   SIGHUP (the terminal is closed)   the main window is asked to close
//   SIGTERM (log-off, shut-down)      the program ends without questions,
//        the project left recoverable, within the deadlines of
//        termination_watch.h
// The signal handler itself only writes the signal number to a pipe; the
// action runs on the user-interface thread.
#include <QObject>
#include <functional>
#include <string>

class QSocketNotifier;

namespace morvis {

enum class ConsoleSignalAction { kNone, kReportBreak, kCloseMainWindow, kTerminate };

ConsoleSignalAction ActionOfSignal(int signal_number);

class ConsoleSignals : public QObject {
  Q_OBJECT

 public:
  /// Installs the handlers (may run before the application object exists;
  /// a signal that comes early waits in the pipe). Once per process.
  static void InstallHandlers();

  /// Starts acting on the signals, on the thread of the application object.
  explicit ConsoleSignals(QObject* parent = nullptr);
  ~ConsoleSignals() override;

  /// Acts on one signal as the handler would (also what tests call).
  void Dispatch(int signal_number);

  std::function<void(const std::string& line)> write_line;
  std::function<void()> close_main_window;
  std::function<void()> terminate;

 private:
  void PipeReadable();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace morvis
