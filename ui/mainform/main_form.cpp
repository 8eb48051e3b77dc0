#include "ui/mainform/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <exception>
#include <set>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/undo_object.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/global/view_options.h"
#include "kernel/global/warnings.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "platform/text_case.h"
#include "ui/dialogs/task_description.h"
#include "ui/mainform/editing_actions.h"
#include "ui/mainform/main_menu_table.h"
#include "ui/mainform/toolbar_images.h"
#include "ui/resources/main_form_texts.h"
#include "ui/results/time_history_form.h"
#include "ui/shell/qt_user_services.h"

namespace morvis {
namespace {

constexpr int kToolPageOfStage[] = {0, 1, 2, 3};  // "Препроцессор", "Области", "Разбиение", "Решение"
constexpr int kBusyMessageTime = 5000;            // ms the status line says why an action waits
constexpr int kCloseRetryTime = 50;               // ms between tries to close while a command unwinds
constexpr int kCloseQuestionTime = 5000;          // ms a command may take to stop before the user is asked

// The window actions that open a list window, by SWIN's kind.
const char* ListWindowAction(ListWindowKind kind) {
  switch (kind) {
    case ListWindowKind::kKeyPoints: return "KeyPointList";
    case ListWindowKind::kMeshNodes: return "MeshNodeList";
    case ListWindowKind::kEdges: return "EdgeList";
    case ListWindowKind::kMeshEdges: return "MeshEdgeList";
    case ListWindowKind::kElements: return "ElementList";
  }
  return "";
}

// The window-level error box of a failed action ("standard error box").
void ShowActionFailure(const std::exception& e) {
  Services().MessageBox(e.what(), texts::kApplicationTitle, MessageButtons::Ok, MessageKind::Error);
}

// The window actions that only show, arrange or explain windows, or choose a
// drawing tool: they work while a command is under way. Every other one
// changes, replaces or writes the project (or the settings a run reads) and
// waits for the command to end.
bool WorksWhileACommandRuns(const std::string& action) {
  static const std::set<std::string> kShowing = {
      "Exit",          "Tile",       "Cascade",   "About",      "HelpContents",      "InternetHelp", "ShowConsole",
      "Navigator",     "Shading",    "InfoPanel", "Comment",    "TimePostprocessor", "View3D",       "TriangleList",
      "SelectMode",    "MoveMode",   "AddMode",   "VertexTool", "SegmentTool",       "CurveTool",    "PolylineTool",
      "RectangleTool", "CircleTool", "AreaTool",  "VolumeTool"};
  return kShowing.count(action) != 0;
}

}  // namespace

TMainForm::TMainForm(Object_2D& document, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      client_area_(new QMdiArea(this)),
      tools_(EditorModes()),
      views_(client_area_) {
  setObjectName("MainForm");
  setWindowIcon(ProgramIcon());
  setWindowTitle(QString::fromUtf8(texts::kApplicationTitle));
  QFont font({"MS Sans Serif", "DejaVu Sans", "Sans Serif"});
  font.setPixelSize(11);
  setFont(font);
  resize(787, 518);
  setProperty("helpContext", 1);

  client_area_->setObjectName("ClientArea");
  setCentralWidget(client_area_);
  BuildMenus();
  BuildToolPages();
  statusBar()->setObjectName("StatusBar");
  TaskTypeStatus = new QLabel(statusBar());
  TaskTypeStatus->setObjectName("TaskTypeStatus");
  // At the left, where the navigator pad (bottom right) does not cover it; a
  // hint shown for a moment takes its place.
  statusBar()->addWidget(TaskTypeStatus);
  // Beside it, for a while, why an action waits: a field of its own, since
  // the hint of whatever the mouse passes replaces a message of the line.
  BusyNote = new QLabel(statusBar());
  BusyNote->setObjectName("BusyNote");
  statusBar()->addWidget(BusyNote);
  busy_note_time_ = new QTimer(this);
  busy_note_time_->setSingleShot(true);
  connect(busy_note_time_, &QTimer::timeout, BusyNote, &QLabel::clear);
  close_retry_ = new QTimer(this);
  close_retry_->setSingleShot(true);
  connect(close_retry_, &QTimer::timeout, this, [this] {
    retrying_close_ = true;
    close();
    retrying_close_ = false;
  });
  close_waited_ = std::make_unique<QElapsedTimer>();

  send_ = [this](const std::string& line, int journalling) {
    int status = 0;
    std::string result;
    document_.Console.ExecCommand(&document_, line, status, journalling, result);
  };
  tools_.clear_selections = [this] { document_.Selection.Clear(); };
  tools_.send_line = [this](const std::string& line) { Send(line); };
  info_panel_.status_text = [this](const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); };
  views_.show_coordinates = [this](long double x, long double y) { info_panel_.ShowCoordinates(x, y); };
  task_types_.on_change = [this] { SyncTaskTypeBox(); };

  project_ = std::make_unique<ProjectController>(document_, task_types_, *this);
  project_->InstallDocumentCallbacks();
  SetMainWindowCommandTarget(this);
  InstallDefaultDialogs();
  BindWindowActions();
  BindEditingActions(*this, document_);
  RefreshActionStates();
  SyncToolButtons();

  // The Delete key deletes geometry wherever the focus is, except in a
  // text field, which keeps the key for its own text.
  auto* delete_key = new QShortcut(QKeySequence(Qt::Key_Delete), this);
  delete_key->setContext(Qt::WindowShortcut);
  connect(delete_key, &QShortcut::activated, this, [this] { RunWindowAction("Delete"); });
  auto* help_key = new QShortcut(QKeySequence(QKeySequence::HelpContents), this);
  connect(help_key, &QShortcut::activated, this, [this] {
    if (help_callback_) help_callback_(property("helpContext").toInt());
  });
}

TMainForm::~TMainForm() {
  if (comment_) comment_->Release();  // its text back into the document while this window is whole
  if (MainWindowCommands() == this) SetMainWindowCommandTarget(nullptr);
  if (auto* services = dynamic_cast<QtUserServices*>(&Services())) {
    services->SetRefreshHook(nullptr);
    services->SetEchoHook(nullptr);
  }
  WriteLastDir();
  project_.reset();  // the document gets its window-free callbacks back
}

// ---------------------------------------------------------------- building

QAction* TMainForm::MakeAction(const MainMenuItem& item, QMenu* menu) {
  auto* action = new QAction(QString::fromUtf8(item.text), this);
  action->setObjectName(item.name);
  if (item.hint) {
    action->setStatusTip(QString::fromUtf8(item.hint));
    action->setToolTip(QString::fromUtf8(item.hint));
  }
  if (item.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
  action->setCheckable(item.state & kItemCheckable);
  action->setChecked(item.state & kItemChecked);
  action->setVisible(!(item.state & kItemHidden));
  // An item that would do nothing is never offered: it needs a line, a
  // window action or a check mark of its own.
  const bool does_something = item.line || item.action || (item.state & kItemCheckable);
  wanted_enabled_[action] = !(item.state & kItemDisabled) && does_something;
  actions_[item.name] = action;
  if (item.action) action_of_[action] = item.action;
  if (menu) menu->addAction(action);

  const std::string line = item.line ? item.line : "";
  const std::string window_action = item.action ? item.action : "";
  const int journal = item.journal;
  const int value = item.value;
  connect(action, &QAction::triggered, this, [this, line, journal, window_action, value](bool checked) {
    if (!line.empty()) {
      Send(line, journal);
    } else if (window_action == "Shading") {
      ShadingAction(value);
    } else if (window_action == "Comment") {
      CommentAction(checked);
    } else if (window_action == "InfoPanel") {
      InfoPanelAction(checked);
    } else if (!window_action.empty()) {
      RunWindowAction(window_action);
    }
  });
  return action;
}

void TMainForm::BuildMenus() {
  std::map<std::string, QMenu*> menus;  // by text: top menus and sub-menus
  for (const MainMenuItem& item : MainMenuItems()) {
    QMenu*& top = menus[std::string("/") + item.menu];
    if (top == nullptr) top = menuBar()->addMenu(QString::fromUtf8(item.menu));
    QMenu* menu = item.submenu ? menus[item.submenu] : top;
    if (item.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    if (item.state & kItemSubmenu) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(item.text));
      menus[item.text] = sub;
      QAction* entry = sub->menuAction();
      entry->setObjectName(item.name);
      if (item.hint) entry->setStatusTip(QString::fromUtf8(item.hint));
      entry->setVisible(!(item.state & kItemHidden));
      wanted_enabled_[entry] = !(item.state & kItemDisabled);
      actions_[item.name] = entry;
      if (item.shortcut) {
        // A sub-menu's shortcut opens it where its menu is.
        auto* key = new QShortcut(QKeySequence(QString::fromUtf8(item.shortcut)), this);
        connect(key, &QShortcut::activated, this, [this, sub] {
          sub->popup(mapToGlobal(QPoint(0, menuBar()->height())));
        });
      }
      continue;
    }
    QAction* action = MakeAction(item, menu);
    if (item.state & kItemRadio) {
      if (shading_group_ == nullptr) shading_group_ = new QActionGroup(this);
      shading_group_->addAction(action);
    }
  }
}

QWidget* TMainForm::BuildUnitGroup(QWidget* parent) {
  Measure = new QGroupBox(QString::fromUtf8(texts::kUnitsGroup), parent);
  Measure->setObjectName("Measure");
  auto* layout = new QHBoxLayout(Measure);
  layout->setContentsMargins(6, 0, 6, 0);
  for (int i = 0; i < 3; ++i) {
    MeasureItems[i] = new QRadioButton(QString::fromUtf8(LengthUnitShownName(i + 1)), Measure);
    layout->addWidget(MeasureItems[i]);
    connect(MeasureItems[i], &QRadioButton::clicked, this, [this, i] {
      if (!syncing_) MeasureClicked(i);
    });
  }
  return Measure;
}

void TMainForm::BuildToolPages() {
  auto* cool_bar = new QToolBar(this);
  cool_bar->setObjectName("MainCoolBar");
  cool_bar->setMovable(false);
  cool_bar->setFloatable(false);
  addToolBar(Qt::TopToolBarArea, cool_bar);
  PageControl1 = new QTabWidget(cool_bar);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setDocumentMode(true);
  PageControl1->setStyleSheet("QTabBar::tab { height: 17px; }");
  cool_bar->addWidget(PageControl1);

  std::vector<QHBoxLayout*> pages;
  for (const ToolPage& page : ToolPages()) {
    auto* sheet = new QWidget(PageControl1);
    sheet->setObjectName(page.name);
    auto* layout = new QHBoxLayout(sheet);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    PageControl1->addTab(sheet, QString::fromUtf8(page.caption));
    pages.push_back(layout);
  }

  for (const ToolButtonItem& item : ToolButtonItems()) {
    QWidget* sheet = PageControl1->widget(item.page);
    auto* button = new QToolButton(sheet);
    button->setObjectName(item.name);
    button->setAutoRaise(true);  // flat
    button->setFixedSize(item.caption ? 48 : 33, 32);
    button->setIconSize(QSize(26, 26));
    if (item.image >= 0) button->setIcon(ToolbarImage(item.image));
    if (item.caption) {
      button->setText(QString::fromUtf8(item.caption));
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (item.hint) {
      button->setToolTip(QString::fromUtf8(item.hint));
      button->setStatusTip(QString::fromUtf8(item.hint));
    }
    button->setCheckable(item.state & (kItemEditGroup | kItemPrimitiveGroup));
    button->setVisible(!(item.state & kItemHidden));
    wanted_enabled_[button] = !(item.state & kItemDisabled) && (item.line || item.action);
    if (item.action) action_of_[button] = item.action;
    buttons_[item.name] = button;
    pages[static_cast<size_t>(item.page)]->addWidget(button);

    const std::string line = item.line ? item.line : "";
    const std::string window_action = item.action ? item.action : "";
    connect(button, &QToolButton::clicked, this, [this, line, window_action] {
      if (!line.empty())
        Send(line);
      else if (!window_action.empty())
        RunWindowAction(window_action);
      SyncToolButtons();  // a grouped button shows the tool state, not its own toggle
    });
  }

  // The solve button's pop-up menu.
  auto* popup = new QMenu(this);
  popup->setObjectName("SolverPopup");
  for (const MainMenuItem& item : SolverPopupItems()) {
    QAction* action = MakeAction(item, popup);
    action->setIcon(ToolbarImage(item.value));
  }
  QToolButton* solve = buttons_["ShowResult"];
  solve->setMenu(popup);
  solve->setPopupMode(QToolButton::MenuButtonPopup);
  solve->setFixedWidth(45);

  pages[0]->addSpacing(8);
  pages[0]->addWidget(BuildUnitGroup(PageControl1->widget(0)));

  auto* customize = new QPushButton(PageControl1->widget(3));
  customize->setObjectName("CustomizeTasks");
  customize->setFixedSize(22, 32);
  customize->setVisible(false);
  connect(customize, &QPushButton::clicked, this, [this] { RunWindowAction("SolverConfigWindow"); });
  pages[3]->addWidget(customize);
  TaskTypeCB = new QComboBox(PageControl1->widget(3));
  TaskTypeCB->setObjectName("TaskTypeCB");
  TaskTypeCB->setFixedWidth(303);
  connect(TaskTypeCB, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!syncing_) TaskTypeChosen(index);
  });
  pages[3]->addSpacing(8);
  pages[3]->addWidget(TaskTypeCB);

  for (QHBoxLayout* layout : pages) layout->addStretch();
}

// ---------------------------------------------------------------- state

void TMainForm::RefreshActionStates() {
  for (auto& [object, wanted] : wanted_enabled_) {
    const auto bound = action_of_.find(object);
    const bool usable = wanted && (bound == action_of_.end() || HasWindowAction(bound->second));
    if (auto* action = qobject_cast<QAction*>(object))
      action->setEnabled(usable);
    else if (auto* widget = qobject_cast<QWidget*>(object))
      widget->setEnabled(usable);
  }
}

void TMainForm::SetWindowAction(const std::string& action, std::function<void()> run) {
  if (run)
    window_actions_[action] = std::move(run);
  else
    window_actions_.erase(action);
  RefreshActionStates();
}

bool TMainForm::HasWindowAction(const std::string& action) const { return window_actions_.count(action) != 0; }

void TMainForm::RunWindowAction(const std::string& action) {
  if (!HasWindowAction(action)) return;
  if (!WorksWhileACommandRuns(action) && !MayStartCommand()) return;
  RunBoundAction(action);
}

void TMainForm::RunBoundAction(const std::string& action) {
  const auto found = window_actions_.find(action);
  if (found == window_actions_.end()) return;
  try {
    found->second();
  } catch (const std::exception& e) {
    ShowActionFailure(e);
  }
}

QAction* TMainForm::Action(const std::string& name) const {
  const auto found = actions_.find(name);
  return found != actions_.end() ? found->second : nullptr;
}

QToolButton* TMainForm::Button(const std::string& name) const {
  const auto found = buttons_.find(name);
  return found != buttons_.end() ? found->second : nullptr;
}

void TMainForm::Send(const std::string& line, int journalling) {
  // Every line of the menus, tool buttons and the navigator passes here.
  if (send_ && MayStartCommand()) send_(line, journalling);
}

bool TMainForm::MayStartCommand() {
  const tMidConsole console;
  if (console.CanExecute()) return true;
  Services().Beep();
  const QString busy = QString::fromStdString(console.BusyText());
  BusyNote->setText(busy);
  busy_note_time_->start(kBusyMessageTime);
  // The hint of the item still under the mouse (the tool button just
  // clicked) covers the fields of the status line: the refusal takes the
  // hint's place, and the field keeps it once the mouse has moved on.
  statusBar()->showMessage(busy, kBusyMessageTime);
  return false;
}

void TMainForm::SetHelpCallback(std::function<void(int)> callback) {
  help_callback_ = std::move(callback);
  if (help_callback_) {
    SetWindowAction("InternetHelp", [this] { help_callback_(0); });
    // "Справка": the main window's own topic, as F1 gives it.
    SetWindowAction("HelpContents", [this] { help_callback_(property("helpContext").toInt()); });
  } else {
    SetWindowAction("InternetHelp", nullptr);
    SetWindowAction("HelpContents", nullptr);
  }
}

void TMainForm::SyncToolButtons() {
  static constexpr std::pair<const char*, ToolButton> kButtons[] = {
      {"SelectMode", ToolButton::kSelect}, {"MoveMode", ToolButton::kMove},       {"AddMode", ToolButton::kAdd},
      {"VertexMode", ToolButton::kVertex}, {"EdgeMode", ToolButton::kEdge},       {"CurveMode", ToolButton::kCurve},
      {"PolylineMode", ToolButton::kPolyline}, {"RectMode", ToolButton::kRect}, {"CircleMode", ToolButton::kCircle},
      {"AreaMode", ToolButton::kArea},     {"VolumeMode", ToolButton::kVolume},
  };
  for (const auto& [name, tool] : kButtons)
    if (QToolButton* button = Button(name)) button->setChecked(tools_.IsDown(tool));
}

void TMainForm::SyncTaskTypeBox() {
  if (TaskTypeCB == nullptr) return;
  syncing_ = true;
  TaskTypeCB->clear();
  for (const std::string& name : task_types_.Items()) TaskTypeCB->addItem(QString::fromStdString(name));
  TaskTypeCB->setCurrentIndex(task_types_.Index());
  syncing_ = false;
}

void TMainForm::TaskTypeChosen(int index) {
  // A run under way reads the task type and its solver when it ends.
  if (!MayStartCommand()) {
    SyncTaskTypeBox();
    return;
  }
  task_types_.Select(index);
  try {
    project_->TaskTypeChange();
  } catch (const std::exception& e) {
    ShowActionFailure(e);
  }
}

void TMainForm::MeasureClicked(int index) {
  // A solve under way scales the model back by the unit it scaled it with.
  if (!MayStartCommand()) {
    ShowUnits(document_.GetLengthUnit() - 1);
    return;
  }
  // The unit the project is drawn in (the solve scales by it), and the unit
  // of the next new project.
  document_.SetLengthUnit(index + 1);
  EditorModes().CurrentMeasure = index + 1;
  ApplyUnitIndex(index);
}

void TMainForm::ApplyUnitIndex(int index) {
  if (QCoreApplication::closingDown() || index < 0 || index > 2) return;
  if (!views_.Exist()) return;
  try {
    views_.SetUnits(index);
  } catch (const std::exception&) {
    // The unit labels are a display only.
  }
}

void TMainForm::ShowUnits(int index) {
  if (index >= 0 && index <= 2) {
    syncing_ = true;
    MeasureItems[index]->setChecked(true);
    syncing_ = false;
  }
  ApplyUnitIndex(index);
}

// ---------------------------------------------------------------- start-up and end

void TMainForm::FormCreate() {
  setWindowTitle(QString::fromUtf8(texts::kApplicationTitle));
  // Each step's failure is the window's internal error: shown, and the
  // steps after it are skipped, "LastDir" included.
  const char* failure = texts::kTaskListFailed;
  try {
    project_->LoadTaskTypes();
    task_types_.Select(0);
    failure = texts::kSolverBroken;
    document_.TaskType = task_types_.Text();
    LoadSolverForTask(document_.TaskType);
  } catch (const std::exception& e) {
    Services().MessageBox(std::string(failure) + "\n(" + texts::kShellUnit + ": " + e.what() + ")",
                          texts::kApplicationTitle, MessageButtons::Ok, MessageKind::Error);
    return;
  }
  ReadLastDir();
}

void TMainForm::ApplyStoredTools() {
  tools_.ApplyStoredModes();
  SyncToolButtons();
  EditorPreferences& modes = EditorModes();
  // A stored unit number out of its range is forgotten; the buttons show the
  // project's own unit, which the solve scales by.
  if (modes.CurrentMeasure < 1 || modes.CurrentMeasure > 3) modes.CurrentMeasure = 2;
  ShowUnits(document_.GetLengthUnit() - 1);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!closing_without_questions_ && CommandsInProgress() != 0) {
    // The command under way ends first (a solve stops its program and scales
    // its model back): asked now, the question would weigh, and a save would
    // write, the model as that command holds it. The window closes once the
    // command has unwound.
    event->ignore();
    CloseAfterCommand(!retrying_close_);
    return;
  }
  close_retry_->stop();
  close_waited_->invalidate();
  close_question_answered_ = false;
  if (!closing_without_questions_ && !project_->QuerySaveChanges([this] { return ChooseSaveFile(); })) {
    event->ignore();
    return;
  }
  // A command still running (a solve waited for while the window closed) ends
  // now, its child process with it, before the document goes.
  RequestStop();
  document_.Clear();
  event->accept();
  emit Closed();
}

void TMainForm::CloseAfterCommand(bool asked_by_user) {
  RequestStop();
  // Asked again after "wait": the question comes again if the command still
  // does not stop.
  if (asked_by_user && close_question_answered_) {
    close_question_answered_ = false;
    close_waited_->invalidate();
  }
  if (!close_waited_->isValid()) close_waited_->start();
  if (!close_question_answered_ && close_waited_->elapsed() >= kCloseQuestionTime) {
    close_question_answered_ = true;
    const std::string command = CommandInProgressName();
    const std::string question = FormatText(texts::kCommandWillNotStop, {command.empty() ? std::string("...") : command,
                                                                         std::to_string(kCloseQuestionTime / 1000)});
    if (Services().MessageBox(question, texts::kNotifyCaption, MessageButtons::YesNo, MessageKind::Question) ==
            MessageAnswer::No &&
        end_program_now) {
      LogWarning(FormatText(texts::kClosedDuringCommand, {command}));
      end_program_now();
      return;
    }
    // The command may have ended while the question was open.
    if (CommandsInProgress() == 0) {
      close_retry_->start(0);
      return;
    }
  }
  if (!close_retry_->isActive()) close_retry_->start(kCloseRetryTime);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    for (int i = 0; i < 3; ++i)
      if (MeasureItems[i] != nullptr && MeasureItems[i]->isChecked()) ApplyUnitIndex(i);
  }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (auto* services = dynamic_cast<QtUserServices*>(&Services())) services->PlaceBusyIndicator();
}

// ---------------------------------------------------------------- commands and project

void TMainForm::RedrawViewPorts(bool fit) {
  update();
  views_.RedrawAll(fit);
}

void TMainForm::RepaintMainWindow() {
  task_types_.SetItems(TaskTypeNames());
  FollowDocumentTaskType();
  SetCaption(project_->Caption());
  update();
}

void TMainForm::AfterCommand(int flags) {
  DispatchRefresh(flags, *this);
  FollowDocumentTaskType();
  // Once the outermost command is done (a command file as a whole): the
  // mesher switch note read again (SETMESHOPT refreshes nothing else), a
  // project it started or opened is shown whole, and charts of a mesh it
  // replaced let go of their nodes.
  if (CommandsInProgress() <= 1) {
    views_.ShowMesherBound();
    views_.FitIfReplaced();
    FollowMeshInTimeHistoryWindows();
  }
}

void TMainForm::FollowDocumentTaskType() {
  // Commands that choose a task type (SSOL, also inside a command file run
  // by RUN) leave it in the document; so do LOADFILE and NEWFILE. The box
  // and the task-dependent controls follow it here.
  const std::string task_type = document_.TaskType;
  if (AsciiUpper(task_types_.Text()) != AsciiUpper(task_type)) {
    if (task_types_.Items().empty()) task_types_.SetItems(TaskTypeNames());
    if (!task_types_.SelectNoCase(task_type)) {
      task_types_.SetItems(TaskTypeNames());  // the task file may have changed
      task_types_.SelectNoCase(task_type);
    }
  }
  project_->ShowTaskKind();
}

void TMainForm::ShowTaskType(const std::string& task_type) {
  if (TaskTypeStatus == nullptr) return;
  TaskTypeStatus->setText(QString::fromUtf8(texts::kTaskTypeStatus) + QString::fromStdString(task_type));
}

void TMainForm::CommandEchoed(const std::string& command) {
  if (command == "MESH")
    ShowStage(2);
  else if (command == "SOLVE")
    ShowStage(3);
}

bool TMainForm::ShowListWindow(ListWindowKind kind) {
  const std::string action = ListWindowAction(kind);
  if (!HasWindowAction(action)) return false;
  RunBoundAction(action);  // SWIN is the command under way
  return true;
}

void TMainForm::ShowStage(int stage) { ShowStage(stage, QRect()); }

void TMainForm::ShowStage(int stage, const QRect& place) {
  if (stage < 0 || stage > 3) return;
  if (stage_shown) stage_shown(stage);
  views_.ShowStage(stage, place);
  PageControl1->setCurrentIndex(kToolPageOfStage[stage]);
}

void TMainForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

// The step list, result names and deformation slider belong to the results
// panel of the post-processing view; the view options they show are reset by
// the project handling, the list here, and the panel shows both afresh.
void TMainForm::ResetResultDisplay() { views_.ResetResults(false); }
void TMainForm::ClearStepList() { views_.ResetResults(false); }
void TMainForm::HideStepList() { views_.ResetResults(true); }

void TMainForm::SetLayersEnabled(bool on) {
  if (QAction* layers = Action("Layers")) wanted_enabled_[layers] = on;
  RefreshActionStates();
}

void TMainForm::SetOpenGLChartEnabled(bool on) {
  if (QAction* chart = Action("OpenGLChart")) wanted_enabled_[chart] = on;
  RefreshActionStates();
}

void TMainForm::SetIntervalControls(bool intervals, bool time_postprocessor) {
  if (QToolButton* button = Button("IntervalBtn")) wanted_enabled_[button] = intervals;
  if (QAction* history = Action("TimePostprocessor")) wanted_enabled_[history] = time_postprocessor;
  RefreshActionStates();
}

}  // namespace morvis
