#include "ui/startup/morvis_program.h"

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/program_startup.h"
#include "app/register_all_commands.h"
#include "app/startup_argument.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/warnings.h"
#include "kernel/services/console_line.h"
#include "kernel/services/headless_services.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/task_file.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/child_process.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "solving/postproc/postprocessor_masks.h"
#include "ui/automation/automation_program.h"
#include "ui/dialogs/idle_windows.h"
#include "ui/help/help_topics.h"
#include "ui/help/inet_browse.h"
#include "ui/mainform/main_form.h"
#include "ui/mainform/project_controller.h"
#include "ui/mainform/toolbar_images.h"
#include "ui/resources/locale_free_numbers.h"
#include "ui/resources/main_form_texts.h"
#include "ui/results/post_proc_params_form.h"
#include "ui/results/result_windows.h"
#include "ui/results/results_panel.h"
#include "ui/results/time_history_form.h"
#include "ui/results/value_series_form.h"
#include "ui/shell/modal_windows.h"
#include "ui/shell/mv_console.h"
#include "ui/shell/qt_user_services.h"
#include "ui/startup/console_signals.h"
#include "ui/startup/program_folder.h"
#include "ui/startup/splash_screen.h"
#include "ui/startup/startup_texts.h"
#include "ui/startup/termination_watch.h"
#include "ui/viewport/engine/mark_command.h"
#include "ui/views/view_port_form.h"
#include "ui/windows/navigator/navigator_pad.h"
#include "ui/windows/window_actions.h"

namespace morvis {
namespace {

// What a snapshot writes, and a redraw draws, grows with these: the drawing,
// the mesh and the logs.
std::size_t ProjectObjects(const Object_2D& document) {
  std::size_t objects = document.Undo.UndoLog.size() + document.Undo.CommandLog.size();
  for (const int count : {document.Vertices.Count(), document.Edges.Count(), document.Triangles.Count(),
                          document.Areas.Count(), document.MeshVertices.Count(), document.MeshEdges.Count(),
                          document.MeshElements.Count(), document.MeshAreas.Count()})
    objects += static_cast<std::size_t>(std::max(count, 0));
  return objects;
}

// For the deadline of a terminating signal.
void NoteProjectSizeNow() {
  if (const Object_2D* document = GlobalDocument()) NoteProjectSize(ProjectObjects(*document));
}

}  // namespace

MorvisProgram::MorvisProgram()
    : initialize_program(InitializeProgram), services_(std::make_unique<QtUserServices>()) {}

MorvisProgram::~MorvisProgram() { ShutDown(); }

TMainForm* MorvisProgram::MainForm() const { return main_form_.data(); }

TMVConsole* MorvisProgram::Console() const { return console_.data(); }

bool MorvisProgram::Start(const std::vector<std::string>& arguments) {
  started_ = true;
  SetServices(services_.get());
  signals_ = new ConsoleSignals();
  // Both end the program: what runs now stops first (a command file at its
  // next command, a child process at once), so the loops can unwind.
  signals_->close_main_window = [this] {
    RequestStop();
    // Posted, as a close message would be: the window closes from its loop.
    if (main_form_) QMetaObject::invokeMethod(main_form_.data(), "close", Qt::QueuedConnection);
  };
  signals_->terminate = [this] {
    RequestStop();
    terminated_ = true;
    if (main_form_) main_form_->CloseWithoutQuestions();
    // exit(), not quit(): quit() asks the windows to close, and a window that
    // asks about unsaved work (or a dialog open now) would keep the program
    // alive. exit() leaves every event loop, modal ones included.
    QCoreApplication::exit(kExitTerminated);
  };

  if (!CreateDocument()) return false;
  StartHelpTopics();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  try {
    CreateWindows();
  } catch (const std::exception& e) {
    // The main window is shown all the same, then the program ends.
    if (main_form_) {
      main_form_->ApplyStoredTools();
      ShowMainWindow();
    }
    services_->MessageBox(FormatText(texts::kStartupFailed, {e.what()}), texts::kApplicationTitle,
                          MessageButtons::Ok, MessageKind::Error);
    return false;
  }
  HandleArgument(arguments);
  return true;
}

bool MorvisProgram::CreateDocument() {
  // The view port's command S has its place in the registrars' order.
  SetWindowCommandRegistrars({RegisterViewPortCommands, RegisterValueSeriesCommands});
  std::string failure;
  try {
    if (initialize_program) initialize_program();
  } catch (const std::exception& e) {
    WriteOemLine(e.what());
    failure = e.what();
  }
  if (GlobalDocument() == nullptr) {
    services_->MessageBox(texts::kNoDocument, texts::kInitializationCaption, MessageButtons::Ok, MessageKind::Error);
    return false;
  }
  if (!failure.empty()) {
    // A half-initialised program (no commands, no solver parameters) must not
    // go on as if it worked.
    services_->MessageBox(FormatText(texts::kStartupFailed, {failure}), texts::kInitializationCaption,
                          MessageButtons::Ok, MessageKind::Error);
    return false;
  }
  Trace("document");
  return true;
}

void MorvisProgram::Status(const std::string& text) {
  splash_statuses_.push_back(text);
  if (splash_) splash_->SetStatus(text);
  LetWindowsAppear();
}

void MorvisProgram::LetWindowsAppear() {
  // Only what the windows system has to say: no click reaches a half-made window.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MorvisProgram::ShowMainWindow() {
  // A window manager maximises the window later than the views are placed and
  // fitted, and without one nothing maximises it at all: the window takes the
  // work area's size itself, so that both find the size it will keep.
  if (const QScreen* screen = main_form_->screen()) main_form_->setGeometry(screen->availableGeometry());
  main_form_->showMaximized();
}

void MorvisProgram::FreeSplash() {
  if (!splash_) return;
  LetWindowsAppear();
  while (std::chrono::steady_clock::now() - splash_shown_ < splash_time) {
    LetWindowsAppear();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  splash_seen_ = splash_->Painted();
  delete splash_.data();
}

void MorvisProgram::CreateWindows() {
  splash_ = new TSplashScreen();
  splash_statuses_ = splash_->StatusHistory();
  splash_->show();
  splash_shown_ = std::chrono::steady_clock::now();
  LetWindowsAppear();
  Trace("splash");
  Status(texts::kStatusMainForm);

  main_form_ = new TMainForm(*GlobalDocument());
  Trace("MainForm");
  InstallWindows(*main_form_, *GlobalDocument());
  main_form_->FormCreate();
  services_->SetMainWindow(main_form_, main_form_->findChild<QToolBar*>("MainCoolBar"));
  modal_windows_ = std::make_unique<ModalWindowKeeper>(main_form_);
  QPointer<TMainForm> form = main_form_;
  services_->SetRefreshHook([form](int flags) {
    NoteProjectSizeNow();
    if (form) form->AfterCommand(flags);
  });
  services_->SetEchoHook([form](const std::string& command) {
    if (form) form->CommandEchoed(command);
  });
  // "Close anyway" to a command that would not stop: as a deadline after a
  // terminating signal ends the program, its child processes killed first.
  // Every file a user keeps is written beside and renamed, so none is left
  // half-written; a run cut short says so in "solvers".
  main_form_->end_program_now = [] {
    KillRunningChildren();
    _exit(kExitWorkNotKept);
  };

  work_plane_ = new TWorkPlane_Form();
  Trace("WorkPlane");

  console_ = new TMVConsole();
  Trace("MVConsole");
  console_->SetExecutor([](const std::string& line, int& status, std::string& result) {
    Object_2D* document = GlobalDocument();
    if (document != nullptr) document->Console.ExecCommand(document, line, status, 1, result);
  });
  services_->SetConsole(console_);
  console_->model().confirm_command_file = [form](const std::string& file) {
    return !form || form->MayRunCommandFile(file);
  };
  console_->model().confirm_line = [form](const std::string& line) { return !form || form->MayRunCommandLine(line); };
  QPointer<TMVConsole> console = console_;
  main_form_->show_console = [console] {
    if (!console) return;
    console->show();
    console->raise();
    console->activateWindow();
  };

  value_picker_ = new TPickValueForm();
  Trace("ValuePicker");
  main_form_->hide();

  help_browser_ = new TInetBrowse();
  SetHelpWindow(help_browser_);
  main_form_->SetHelpCallback(ShowHelpTopic);
  Trace("InetBrowse");
  splash_->StopStayingOnTop();
  Status(texts::kStatusGeometricManagers);
  Status(texts::kStatusGeometricDriver);
  Status(texts::kStatusMaterialEditor);
  Status(texts::kStatusAdditionalForms);
  Status(texts::kStatusMeshManager);

  ViewWindows& views = main_form_->Views();
  views.Create(ViewWindow::kMesh);
  Trace("MeshView");
  Status(texts::kStatusCompositeManager);
  views.Create(ViewWindow::kAreas);
  Trace("AreasView");
  Status(texts::kStatusPostprocessorManager);
  views.Create(ViewWindow::kResult);
  Trace("ResultView");
  BindResultWindows();
  Trace("PostProcParams");
  splash_->repaint();
  Status(texts::kStatusViewPortManager);
  views.Create(ViewWindow::kGeometry);
  Trace("GeometryView");
  Status(texts::kStatus3DEngine);
  Status(texts::kStatusStartingUp);

  WriteOemLine(texts::kLoaded);
  main_form_->Project().DocumentReset(kPlaneTask, texts::kUnnamedProject, std::nullopt);
  Trace("new project");

  main_form_->ApplyStoredTools();
  ShowMainWindow();
  main_form_->ShowStage(0);
  ShowNavigator(*main_form_);
  FreeSplash();
  // The main window has its final size only now (a window system lays out
  // a maximised window late): the geometry view is placed over the client
  // area again.
  main_form_->ShowStage(0);
  Trace("splash freed");
}

// The result view's panel, the time-history windows and the post-processor
// parameter form, which the main window reaches through its window actions.
void MorvisProgram::BindResultWindows() {
  QPointer<TMainForm> form = main_form_;
  if (TViewPortForm* result_view = main_form_->Views().Get(ViewWindow::kResult))
    if (TResultsPanel* panel = result_view->ResultsPanel()) {
      panel->BringForward = [form] {
        if (form) form->ShowStage(3);
      };
      panel->KeepClearOf(NavigatorPad(*main_form_));
    }
  SetResultWindowsOwner(main_form_);
  main_form_->SetWindowAction("TimePostprocessor", [] { ShowTimeHistoryWindow(); });
  post_proc_params_ = new TPostProcParams(main_form_);
  QPointer<TPostProcParams> params = post_proc_params_;
  main_form_->SetWindowAction("PostprocessorParameters", [params] {
    if (!params) return;
    // The fields under the names the task's post-processor gives them.
    if (const Object_2D* document = GlobalDocument())
      params->ShowFieldNames(AxisymmetricPostprocessor(ReadTaskKey(document->TaskType, "Postprocessor")));
    params->exec();
  });
}

namespace {

// A regular file of that name in any letter case (an ambiguous name counts as found:
// the loader then says why it cannot choose).
bool ExistsNoCase(const std::string& name) {
  try {
    const auto found = FindPathNoCase(std::filesystem::path(name));
    return found && std::filesystem::is_regular_file(*found);
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

void MorvisProgram::HandleArgument(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return;
  const std::string& file = arguments.front();  // further arguments are ignored
  Object_2D* document = GlobalDocument();
  try {
    switch (ClassifyStartupArgument(file)) {
      case StartupArgumentKind::kProject: {
        std::string message;
        document->RunLoadCallback(file, true, message);
        Trace("project " + file);
        break;
      }
      case StartupArgumentKind::kCommandFile:
        RunStartupCommandFile(document, file);
        Trace("command file " + file);
        break;
      case StartupArgumentKind::kIgnored:
        // Another extension is ignored as it always was; a name that is no
        // file at all was meant to be opened, and the user is told.
        if (!ExistsNoCase(file))
          services_->MessageBox(FormatText(texts::kArgumentNotFound, {file}), texts::kApplicationTitle,
                                MessageButtons::Ok, MessageKind::Warning);
        return;
    }
    // The maximised window has its size now: the drawing fills the views.
    NoteProjectSizeNow();
    LetWindowsAppear();
    if (main_form_) main_form_->FitAllViews();
  } catch (const std::exception& e) {
    // A failure of the argument does not stop the program.
    WriteOemLine(e.what());
  }
}

int MorvisProgram::KeepRecoverableAfterTermination() {
  Object_2D* document = GlobalDocument();
  if (!terminated_ || !main_form_ || document == nullptr) return kExitTerminated;
  // What runs has unwound by now (a solve has scaled its model back): the
  // project as the user left it becomes the newest undo snapshot, with the
  // time a snapshot of its size needs.
  const std::chrono::milliseconds deadline = SnapshotDeadline(ProjectObjects(*document));
  ExtendTerminationDeadline(deadline, kExitWorkNotKept,
                            FormatText(texts::kSnapshotDeadlinePassed, {WholeSeconds(deadline)}));
  if (!main_form_->Project().IsModified()) {
    ExtendTerminationDeadline(deadline, kExitTerminated, {});
    return kExitTerminated;
  }
  std::string failure;
  bool kept = false;
  {
    // Nobody is there to close a message box: a failure goes to the log.
    HeadlessServices quiet;
    const ScopedServices scope(quiet);
    kept = document->Undo.WriteSnapshot(failure);
  }
  if (!kept) {
    LogWarning(FormatText(texts::kRecoverableSnapshotFailed, {failure}));
    // Nothing is left to keep: what follows (the preferences, the windows)
    // has the time to unwind, not the snapshot's, so that a disk that
    // refused the snapshot cannot hold the program on a write of its own.
    ExtendTerminationDeadline(UnwindDeadline(ProjectObjects(*document)), kExitWorkNotKept, {});
    return kExitWorkNotKept;
  }
  WriteOemLine(FormatText(texts::kRecoverableSnapshot, {document->Undo.SnapshotFileName(document->Undo.SnapshotCount)}));
  ExtendTerminationDeadline(deadline, kExitTerminated, {});
  return kExitTerminated;
}

void MorvisProgram::ShutDown() {
  if (!started_) return;
  started_ = false;
  delete signals_;
  signals_ = nullptr;
  delete splash_.data();
  services_->SetConsole(nullptr);
  services_->SetRefreshHook(nullptr);
  services_->SetEchoHook(nullptr);
  services_->SetMainWindow(nullptr, nullptr);
  services_->CloseProgress();
  modal_windows_.reset();
  delete main_form_.data();  // its view windows, their windows and the parameter form; writes "LastDir"
  delete console_.data();
  delete work_plane_.data();
  delete value_picker_.data();
  delete help_browser_.data();
  EndHelpTopics();
  SetServices(nullptr);
  FinalizeProgram();
  SetWindowCommandRegistrars({});
}

int RunMorvis(int argc, char** argv) {
  {
    // Storing the automation account needs no window and no display.
    std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);
    const AutomationSwitches switches = TakeAutomationSwitches(given);
    if (switches.account_name) return StoreAccountFromInput(*switches.account_name, std::cin, std::cout);
  }
  ConsoleSignals::InstallHandlers();
  // The terminal the program runs in is its log window.
  if (isatty(STDOUT_FILENO)) std::printf("\033]0;%s\007", texts::kLogTitle);
  WriteOemLine(texts::kLoading);
  MakeProgramFilesWritable(AppDirPath());

  QApplication application(argc, argv);
  QApplication::setApplicationName("morvis");
  QGuiApplication::setDesktopFileName("morvis");
  QApplication::setWindowIcon(ProgramIcon());
  // The program ends when its main window closes, whatever else is open.
  application.setQuitOnLastWindowClosed(false);
  UseLocaleFreeNumbers();

  std::vector<std::string> arguments;
  const QStringList given = QCoreApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i) arguments.push_back(QFile::encodeName(given[i]).toStdString());
  const AutomationSwitches automation_switches = TakeAutomationSwitches(arguments);

  int exit_code = 1;
  MorvisProgram program;
  program.splash_time = std::chrono::milliseconds(1500);
  try {
    if (program.Start(arguments)) {
      QObject::connect(program.MainForm(), &TMainForm::Closed, &application, &QCoreApplication::quit,
                       Qt::QueuedConnection);
      // A terminating signal during the start-up (a command file running)
      // came before there was a loop to leave.
      if (!program.Terminated()) {
        const ProgramAutomation automation(program.MainForm(), automation_switches.started_for_client);
        exit_code = application.exec();
      }
      if (program.Terminated()) exit_code = program.KeepRecoverableAfterTermination();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvis: internal error: %s\n", e.what());
    exit_code = 1;
  }
  program.ShutDown();
  return exit_code;
}

}  // namespace morvis
