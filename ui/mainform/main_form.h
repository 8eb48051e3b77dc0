#pragma once
// TMainForm: the main window of morvis. Its client area holds the four view
// windows; above it a page control with six tool pages; the menu bar and a
// status bar with the hint of the control under the mouse. Menu items and
// tool buttons come from the tables of main_menu_table.h: an item either
// sends its command line through the console's journalled entry or runs a
// window action. The logic behind the actions lives in window-free classes
// (DrawingToolState, ProjectController, the geometry actions); the window
// forwards and shows.
//
// It is the target of the main-window commands (SWIN, FITALL, REFRESH,
// UNITS), the redraw after every command, and the project handling's window.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/main_window_commands.h"
#include "ui/dialogs/info_panel.h"
#include "ui/mainform/project_controller.h"
#include "ui/mainform/geometry_actions.h"
#include "ui/mainform/refresh_dispatch.h"
#include "ui/mainform/task_type_list.h"
#include "ui/mainform/tool_state.h"
#include "ui/mainform/view_windows.h"

class QAction;
class QActionGroup;
class QComboBox;
class QElapsedTimer;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace morvis {

class Object_2D;
class TTaskDescription;
struct MainMenuItem;

class TMainForm : public QMainWindow,
                  public MainWindowCommandTarget,
                  public ProjectWindow,
                  public RefreshTarget {
  Q_OBJECT

 public:
  /// Sends one command line with its journalling flag (UNDO and REDO too:
  /// the console logs every line, and the flag tells them their own line
  /// was logged).
  using LineSender = std::function<void(const std::string& line, int journalling)>;

  /// The choices the main window's file dialogs return; tests replace them.
  struct FileDialogs {
    std::function<std::optional<std::string>()> open_project;
    std::function<std::optional<std::string>()> save_project;
    /// The file and the filter chosen (1 "3.3", 2 "4.0", 3 "5.0").
    std::function<std::optional<std::pair<std::string, int>>()> save_project_as;
    std::function<std::optional<std::string>()> import_model;
    /// A package folder, starting at the given one.
    std::function<std::optional<std::string>(const std::string& start)> package_folder;
  };

  /// Copies the solver exchange files between two folders (the solver
  /// management's copy); with it the package items become usable.
  /// Copies a solution's files between folders; false when a file was not copied.
  using SolverFileCopier = std::function<bool(const std::string& from, const std::string& to)>;
  void SetSolverFileCopier(SolverFileCopier copy);

  /// A window over `document`, which must outlive it. It becomes the target
  /// of the main-window commands and installs the document's callbacks.
  explicit TMainForm(Object_2D& document, QWidget* parent = nullptr);
  /// Writes "LastDir" and hands the commands and callbacks back.
  ~TMainForm() override;

  /// The window's part of start-up: fills the task-type box, takes its task
  /// type and loads its solver, reads "LastDir". A failure is shown and ends
  /// these steps.
  void FormCreate();
  /// Presses the tool buttons the stored editor modes name.
  void ApplyStoredTools();
  /// A terminating signal: from now on closing asks nothing.
  void CloseWithoutQuestions() { closing_without_questions_ = true; }
  /// Ends the program at once, the command under way with it (the answer
  /// "close anyway" to a command that would not stop): its child processes
  /// are killed, nothing is saved. The program binds it; without it the
  /// window only closes once the command has ended.
  std::function<void()> end_program_now;

  ViewWindows& Views() { return views_; }
  ProjectController& Project() { return *project_; }
  DrawingToolState& Tools() { return tools_; }
  TaskTypeList& TaskTypes() { return task_types_; }
  TInfoPanel& InfoPanel() { return info_panel_; }
  FileDialogs& Dialogs() { return dialogs_; }
  QMdiArea* ClientArea() const { return client_area_; }

  void SetLineSender(LineSender sender) { send_ = std::move(sender); }
  /// Sends the line, unless another command is under way (MayStartCommand).
  void Send(const std::string& line, int journalling = 1);
  /// False, with the warning sound and the reason in the status line
  /// (BusyNote), while
  /// a command is under way (tMidConsole::CanExecute): the menus, tool
  /// buttons and the task-type and unit controls wait for it to end.
  bool MayStartCommand();

  /// Binds a window action that this build provides elsewhere (a dialog, a
  /// list window); items that run it become usable.
  void SetWindowAction(const std::string& action, std::function<void()> run);
  bool HasWindowAction(const std::string& action) const;
  /// Runs a window action by name; an exception is shown, never thrown on.
  /// While a command is under way only the actions that show or arrange
  /// windows run; the others are refused as MayStartCommand refuses.
  void RunWindowAction(const std::string& action);

  /// The menu item or tool button of a name (from the tables).
  QAction* Action(const std::string& name) const;
  QToolButton* Button(const std::string& name) const;

  /// The initial folder of the project open dialog ("LastDir").
  const std::string& OpenDialogFolder() const { return open_folder_; }

  // ---- operations of other windows ----
  void RedrawViewPorts(bool fit) override;
  void SelectionOperationDone() { RedrawViewPorts(false); }
  /// The help browser's topic display, called with a help context.
  void SetHelpCallback(std::function<void(int)> callback);
  /// Shows the command console window ("ConsoleBtn").
  std::function<void()> show_console;
  /// After a tool button of the drawing tools: the tool windows follow.
  std::function<void()> tool_clicked;
  /// Before a stage (0 geometry, 1 areas, 2 mesh, 3 result) is shown.
  std::function<void(int stage)> stage_shown;

  // ---- MainWindowCommandTarget ----
  bool ShowListWindow(ListWindowKind kind) override;
  void ShowStage(int stage) override;
  /// The same with the view put at `place` in the client area (the
  /// navigator pad keeps the view clear of itself).
  void ShowStage(int stage, const QRect& place);
  void FitAllViews() override { views_.FitAll(); }
  void ShowUnits(int index) override;

  // ---- ProjectWindow ----
  void SetCaption(const std::string& caption) override;
  void ResetResultDisplay() override;
  void ClearStepList() override;
  void ShowDescription(const std::vector<std::string>& lines) override;
  void HideStepList() override;
  void ShowNoArea() override { views_.ShowNoArea(); }
  void DocumentReplaced() override;
  void ProjectReplaced() override;
  void FitAreasView() override { views_.FitAreas(); }
  void SetLayersEnabled(bool on) override;
  void SetOpenGLChartEnabled(bool on) override;
  void SetIntervalControls(bool intervals, bool time_postprocessor) override;
  void ShowLengthUnit(int measure) override { ShowUnits(measure - 1); }
  void ShowTaskType(const std::string& task_type) override;

  // ---- RefreshTarget: the redraw after a command ----
  void RedrawView(ViewWindow view, bool full) override { views_.Redraw(view, full); }
  void FillAreaList() override { views_.FillAreaList(); }
  void RepaintMainWindow() override;
  /// After every command (and after a command file as a whole): the views
  /// by the flags, and the task-type box with what depends on it follows the
  /// document whatever changed it (SSOL in a file, LOADFILE, NEWFILE).
  void AfterCommand(int flags);
  /// Whether the console may run a command file the user chose: a file that
  /// starts a new project (NEWFILE) asks as the menu's New does, one that
  /// opens another (LOADFILE) as its Open does
  /// (ProjectController::MayBeReplacedBy).
  bool MayRunCommandFile(const std::string& file);
  /// The same for a line typed in the console (NEWFILE, LOADFILE, RUN of
  /// such a file).
  bool MayRunCommandLine(const std::string& line);
  /// A command line has been echoed: MESH brings the mesh view forward,
  /// SOLVE the result view, so that what they fill is never left minimised.
  void CommandEchoed(const std::string& command);

  // Controls, named as the window's layout names them.
  QTabWidget* PageControl1 = nullptr;
  QComboBox* TaskTypeCB = nullptr;
  QGroupBox* Measure = nullptr;
  QRadioButton* MeasureItems[3] = {};
  /// The status line's permanent field: "Тип задачи: " and the task type.
  QLabel* TaskTypeStatus = nullptr;
  /// Beside it: why the last action was refused, for a few seconds.
  QLabel* BusyNote = nullptr;

 signals:
  /// The window has closed (the program ends).
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  /// A close while a command runs: the command is asked to stop, and the
  /// window closes once it has unwound; one that goes on for a few seconds
  /// more gets the question whether to wait or to close at once.
  void CloseAfterCommand(bool asked_by_user);
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolPages();
  QWidget* BuildUnitGroup(QWidget* parent);
  QAction* MakeAction(const MainMenuItem& item, QMenu* menu);
  void BindWindowActions();
  /// Runs a bound window action whatever runs now (a list window SWIN opens).
  void RunBoundAction(const std::string& action);
  void BindToolActions();
  void BindProjectActions();
  void RefreshActionStates();
  void SyncToolButtons();
  void SyncTaskTypeBox();
  /// The box, the interval controls and the status line from the document.
  void FollowDocumentTaskType();
  void TaskTypeChosen(int index);
  /// The unit radio group: shows item `index` and the views' unit; on a
  /// click it also sets the program's unit.
  void MeasureClicked(int index);
  void ApplyUnitIndex(int index);

  // Actions (main_form_actions.cpp).
  void MeshAction();
  void SolveAction();
  void SolveButtonAction();
  void ContinueSolveAction();
  void BuildMeshButtonAction();
  void DeleteAction();
  void SelectAllAction();
  void SplitAction(SplitKind kind);
  void QmgFileAction();
  void AutoAreasAction();
  void ExtrudeAreaAction();
  void ShadingAction(int mode);
  void CommentAction(bool checked);
  void InfoPanelAction(bool checked);
  void IntervalsAction();
  void RedoAction();
  // Project files (main_form_project.cpp).
  void OpenAction();
  void SaveAction();
  void SaveAsAction();
  void ImportAction();
  void PackageAction(bool save);
  std::optional<std::string> ChooseSaveFile();
  void InstallDefaultDialogs();
  void ReadLastDir();
  void WriteLastDir();

  Object_2D& document_;
  QMdiArea* client_area_;
  DrawingToolState tools_;
  TaskTypeList task_types_;
  ViewWindows views_;
  std::unique_ptr<ProjectController> project_;
  TInfoPanel info_panel_;
  FileDialogs dialogs_;
  LineSender send_;
  std::function<void(int)> help_callback_;
  QActionGroup* shading_group_ = nullptr;
  QPointer<TTaskDescription> comment_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QToolButton*> buttons_;
  std::map<std::string, std::function<void()>> window_actions_;
  std::map<QObject*, std::string> action_of_;  // which window action an item runs
  std::map<QObject*, bool> wanted_enabled_;    // enabled by the tables and the task
  std::string open_folder_ = ".";              // the dialog's folder until "LastDir" is read
  std::string package_folder_;                 // for this run only
  SolverFileCopier copy_solver_files_;
  bool syncing_ = false;                       // controls are being set from the models
  bool closing_without_questions_ = false;     // a terminating signal came
  QTimer* busy_note_time_ = nullptr;           // clears BusyNote
  QTimer* close_retry_ = nullptr;              // tries to close again while a command unwinds
  std::unique_ptr<QElapsedTimer> close_waited_;  // since the close was asked for (valid while it waits)
  bool close_question_answered_ = false;         // "wait": the window closes once the command ends
  bool retrying_close_ = false;                  // the close is the retry's, not the user's
};

}  // namespace morvis
