#pragma once
// The windowed program's start-up and end. Start makes, in this order, the
// project document and the command registry (the start-up shared with
// morvis-run), the splash window, the main window, the console window and
// the view windows, starts an empty project, shows the main window and acts
// on the first command-line argument; ShutDown takes it all down again.
//
// RunMorvis is the whole program: the log, the signal handling and the
// application object around Start, the message loop and ShutDown.
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvis {

class ConsoleSignals;
class QtUserServices;
class TInetBrowse;
class TMainForm;
class TMVConsole;
class ModalWindowKeeper;
class TPickValueForm;
class TPostProcParams;
class TSplashScreen;
class TWorkPlane_Form;

class MorvisProgram {
 public:
  /// Makes the user services, which Start installs (tests set their box
  /// runner first).
  MorvisProgram();
  /// ShutDown, when it has not run.
  ~MorvisProgram();
  MorvisProgram(const MorvisProgram&) = delete;
  MorvisProgram& operator=(const MorvisProgram&) = delete;

  /// Runs the start-up; the application object must exist. `arguments` are
  /// the command-line arguments without the program name: only the first is
  /// used. False when the program cannot run (no document, a window that
  /// could not be made): the reason has been shown.
  bool Start(const std::vector<std::string>& arguments);
  /// Frees the windows, the document and the program-wide state (the editor
  /// modes are written back).
  void ShutDown();
  /// After the message loop: when a terminating signal ended it, the project
  /// is written as the newest undo snapshot if it had unsaved changes. The
  /// exit status: kExitTerminated, or kExitWorkNotKept when the snapshot
  /// could not be written (the warnings log says why).
  int KeepRecoverableAfterTermination();
  /// A terminating signal has come.
  bool Terminated() const { return terminated_; }

  TMainForm* MainForm() const;
  TMVConsole* Console() const;
  QtUserServices& Services() { return *services_; }
  /// What the start-up did, in order ("document", then each window as it was
  /// made, "new project", "argument"): for tests.
  const std::vector<std::string>& StartupTrace() const { return trace_; }
  /// The splash statuses shown, in order (kept after the splash is gone).
  const std::vector<std::string>& SplashStatuses() const { return splash_statuses_; }
  /// The splash was painted on the screen before it was freed.
  bool SplashSeen() const { return splash_seen_; }

  /// How long the splash stays up at least, counted from its showing (the
  /// start-up alone is over before an eye could catch it). The program sets
  /// a second and a half; tests leave it at none.
  std::chrono::milliseconds splash_time{0};

  /// What Start runs to make the document and the command registry
  /// (InitializeProgram); a test replaces it to see a start-up without a
  /// document stop.
  std::function<void()> initialize_program;

 private:
  bool CreateDocument();
  void CreateWindows();
  void BindResultWindows();
  void Status(const std::string& text);
  void HandleArgument(const std::vector<std::string>& arguments);
  /// Lets the windows shown so far appear (the message loop is not running yet).
  static void LetWindowsAppear();
  /// Shows the main window maximised, sized to the screen's work area first.
  void ShowMainWindow();
  void FreeSplash();
  void Trace(const std::string& step) { trace_.push_back(step); }

  std::unique_ptr<QtUserServices> services_;
  /// Questions and dialogs in front of the window they were asked from.
  std::unique_ptr<ModalWindowKeeper> modal_windows_;
  ConsoleSignals* signals_ = nullptr;
  QPointer<TSplashScreen> splash_;
  QPointer<TMainForm> main_form_;
  QPointer<TMVConsole> console_;
  QPointer<TWorkPlane_Form> work_plane_;
  QPointer<TPickValueForm> value_picker_;
  QPointer<TInetBrowse> help_browser_;
  QPointer<TPostProcParams> post_proc_params_;
  std::vector<std::string> trace_;
  std::vector<std::string> splash_statuses_;
  bool started_ = false;
  bool terminated_ = false;  // a terminating signal ended the message loop
  bool splash_seen_ = false;
  std::chrono::steady_clock::time_point splash_shown_;
};

/// The program: returns the process exit code.
int RunMorvis(int argc, char** argv);

}  // namespace morvis
