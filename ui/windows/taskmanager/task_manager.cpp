/*
 * A dialog that binds plug-ins to task types, with the task file as the one place where bindings
 * are kept. Choosing a task type puts its name in CurTaskName and marks the grid rows its keys
 * name; the assign buttons write a key for the name in that label and then mark again from the
 * file. The first show fills the list and the grid, and the rows have to exist before they can be
 * marked. Grid rows are counted in two ways: GridText and GridRowCount take the heading as row 0,
 * while the table widget starts at the first plug-in.
 */
#include "ui/windows/taskmanager/task_manager.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/text_case.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"

namespace morvis {
namespace {

constexpr const char* kTaskManagerCaption = "MORVIS task manager";
constexpr const char* kTaskTypeExists = "Задача типа \"%s\" уже существует.";
constexpr const char* kReallyDeleteTask = "Вы действительно хотите удалить описание задачи \"%s\" ?";
constexpr const char* kLastTaskType =
    "Внимание! В системе не останется ни одного типа задачи! Вы действительно хотите удалить задачу \"%s\" ?";
constexpr const char* kTaskFileNotWritten = "Ошибка доступа к файлу \n%s";

struct PluginColumn {
  const char* header;
  int width;
};
// The order is shared with the column constants below, the texts of ListPlugins and column 1,
// which the tool tip reads. The widths are lower limits, which the constructor raises where a
// heading needs more.
constexpr PluginColumn kPluginColumns[7] = {{"Файл", 120},    {"Описание", 200},     {"Дата создания", 90},
                                {"Версия", 45},   {"Решатель", 55},      {"Триангулятор", 80},
                                {"Постпроцессор", 80}};
constexpr int kSolverColumn = 4;
constexpr int kMesherColumn = 5;
constexpr int kPostprocessorColumn = 6;

}  // namespace

// ---------------------------------------------------------------- new task dialog

TNewTaskDesc::TNewTaskDesc(QWidget* owner) : QDialog(owner) {
  setObjectName("NewTaskDesc");
  setWindowTitle(QString::fromUtf8("Новый тип задачи"));
  TaskName = new QLineEdit(this);
  TaskName->setObjectName("TaskName");
  OkButton = new QPushButton("OK", this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  // The name is cleared so that nothing typed survives a press of Cancel. Escape and the window's
  // close button do not pass through here, so ShowNewTaskDialog goes by the dialog's result
  // instead.
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    TaskName->clear();
    reject();
  });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("Введите название задачи:"), this));
  layout->addWidget(TaskName);
  layout->addLayout(buttons);
}

// Each show starts from the default name, replacing whatever the field held. It is selected, so
// typing overwrites it at once.
void TNewTaskDesc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TaskName->setText(QString::fromUtf8("Без имени"));
  TaskName->selectAll();
}

// ---------------------------------------------------------------- task manager

TTaskManager::TTaskManager(std::filesystem::path task_file, std::filesystem::path plugin_folder, QWidget* owner)
    : QDialog(owner), tasks_(std::move(task_file)), plugin_folder_(std::move(plugin_folder)) {
  setObjectName("TaskManager");
  setWindowTitle(QString::fromUtf8("Настройка решателей"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(960, 380);

  // A single blank means that no task type is chosen. Assign compares with exactly this text, so
  // it has to stay the same here, in TaskListClick and there.
  CurTaskName = new QLabel(" ", this);
  CurTaskName->setObjectName("CurTaskName");
  CurTaskName->setFrameShape(QFrame::StyledPanel);
  TaskList = new QListWidget(this);
  TaskList->setObjectName("TaskList");
  TaskList->setMaximumWidth(200);
  AddTaskBtn = new QPushButton(QString::fromUtf8("Добавить тип"), this);
  DelTaskBtn = new QPushButton(QString::fromUtf8("Удалить тип"), this);
  auto* task_panel = new QVBoxLayout();
  task_panel->addWidget(new QLabel(QString::fromUtf8("Типы задач:"), this));
  task_panel->addWidget(TaskList, 1);
  task_panel->addWidget(AddTaskBtn);
  task_panel->addWidget(DelTaskBtn);

  DLLList = new QTableWidget(0, 7, this);
  DLLList->setObjectName("DLLList");
  QStringList headers;
  for (const PluginColumn& column : kPluginColumns) headers << QString::fromUtf8(column.header);
  DLLList->setHorizontalHeaderLabels(headers);
  // At least as wide as its heading, and the grid wide enough for them all.
  int columns = 2 * DLLList->frameWidth() + DLLList->verticalScrollBar()->sizeHint().width();
  // For example, a 55 wide column whose heading needs 70 becomes 70, while one of 120 stays at
  // 120. The sum starts with the frame and the scroll bar, so the last column is not cut off when
  // the bar appears.
  for (int c = 0; c < 7; ++c) {
    DLLList->setColumnWidth(c, std::max(kPluginColumns[c].width, DLLList->horizontalHeader()->sectionSizeHint(c)));
    columns += DLLList->columnWidth(c);
  }
  DLLList->setMinimumWidth(columns);
  DLLList->verticalHeader()->setVisible(false);
  DLLList->verticalHeader()->setDefaultSectionSize(20);
  DLLList->setWordWrap(false);
  DLLList->setSelectionBehavior(QAbstractItemView::SelectRows);
  DLLList->setSelectionMode(QAbstractItemView::SingleSelection);
  DLLList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without this policy the table would not emit customContextMenuRequested, and the pop-up menu
  // would never open.
  DLLList->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu = new QMenu(this);
  connect(PopupMenu->addAction(QString::fromUtf8("Информация о программе...")), &QAction::triggered, this,
          &TTaskManager::PluginAbout);
  PopupMenu->addSeparator();
  connect(PopupMenu->addAction(QString::fromUtf8("Параметры")), &QAction::triggered, this,
          &TTaskManager::PluginParameters);
  connect(PopupMenu->addAction(QString::fromUtf8("Настройки")), &QAction::triggered, this,
          &TTaskManager::PluginSettings);
  // The position of a scroll area's context menu is relative to its viewport, not to the whole
  // widget with its headings, so it is mapped from the viewport.
  connect(DLLList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(DLLList->viewport()->mapToGlobal(at)); });
  // The row is -1 when the grid has no current cell, and a cell may have no item yet while the
  // grid is being filled. Both cases clear the tool tip.
  connect(DLLList, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    const QTableWidgetItem* description = row >= 0 ? DLLList->item(row, 1) : nullptr;
    DLLList->setToolTip(description ? description->text() : QString());
  });

  SetMeshBuilder = new QPushButton(QString::fromUtf8("Триангулятор"), this);
  SetMeshBuilder->setToolTip(
      QString::fromUtf8("Установить указанный модуль как генератор разбиения\n для текущего типа задачи"));
  SetSolver = new QPushButton(QString::fromUtf8("Решатель"), this);
  SetSolver->setToolTip(QString::fromUtf8("Установить указанный модуль как решатель\n для текущего типа задачи"));
  // The post-processor is named in the task file itself ("Postprocessor").
  PostProc = new QPushButton(QString::fromUtf8("Постпроцессор"), this);
  PostProc->setToolTip(QString::fromUtf8("Постпроцессор задаётся ключом Postprocessor в файле morvis_tasks.ini"));
  PostProc->setEnabled(false);
  CloseButton = new QPushButton("Close", this);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(SetMeshBuilder);
  bottom->addWidget(SetSolver);
  bottom->addWidget(PostProc);
  bottom->addStretch();
  bottom->addWidget(CloseButton);

  auto* middle = new QHBoxLayout();
  middle->addLayout(task_panel);
  middle->addWidget(DLLList, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CurTaskName);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);

  // The signal also covers the keyboard and changes made by code, not just mouse clicks.
  connect(TaskList, &QListWidget::currentRowChanged, this, [this](int) { TaskListClick(); });
  connect(AddTaskBtn, &QPushButton::clicked, this, &TTaskManager::AddTask);
  connect(DelTaskBtn, &QPushButton::clicked, this, &TTaskManager::DeleteTask);
  connect(SetMeshBuilder, &QPushButton::clicked, this, &TTaskManager::AssignMesher);
  connect(SetSolver, &QPushButton::clicked, this, &TTaskManager::AssignSolver);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TTaskManager::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later shows keep the lists and the selection as they are; the task file and the folder are not
  // read again.
  if (shown_once_) return;
  shown_once_ = true;
  // Selecting the first row would run TaskListClick while the grid is still empty. The signals
  // stay blocked, and the handler is called once at the end, when the plug-ins are listed.
  TaskList->blockSignals(true);
  TaskList->clear();
  for (const std::string& name : tasks_.TaskTypes()) TaskList->addItem(QString::fromStdString(name));
  if (TaskList->count() > 0) TaskList->setCurrentRow(0);
  TaskList->blockSignals(false);
  ListPlugins(plugin_folder_);
  TaskListClick();
}

// Row 0 is the heading, so GridText(3, 0) reads item(2, 0), the file name of the third plug-in. A
// cell without an item reads as empty.
std::string TTaskManager::GridText(int row, int column) const {
  if (row == 0) return DLLList->horizontalHeaderItem(column)->text().toStdString();
  const QTableWidgetItem* item = DLLList->item(row - 1, column);
  return item ? item->text().toStdString() : "";
}

// Four plug-ins give 5, so loops over the plug-ins run from 1 to 4.
int TTaskManager::GridRowCount() const { return DLLList->rowCount() + 1; }

// Rebuilds the rows without marks; MarkTaskPlugins has to run afterwards to show the bindings of
// the chosen task type. The folder is remembered because the grid holds bare file names, and
// CallPlugin joins the two.
void TTaskManager::ListPlugins(const std::filesystem::path& folder) {
  DLLList->setRowCount(0);
  plugin_folder_ = folder;
  const std::vector<PluginRow> plugins = ListPluginFiles(folder);
  DLLList->setRowCount(static_cast<int>(plugins.size()));
  for (size_t i = 0; i < plugins.size(); ++i) {
    const PluginRow& p = plugins[i];
    const std::string texts[7] = {p.file, p.description, p.date, p.version, p.solver ? "+" : "-",
                                  p.mesher ? "+" : "-", ""};
    for (int c = 0; c < 7; ++c)
      DLLList->setItem(static_cast<int>(i), c, new QTableWidgetItem(QString::fromStdString(texts[c])));
  }
}

// Rebuilds each role cell from its first character, so an earlier mark does not pile up: "+ V" is
// cut to "+" and gets " V" again only if the key still names this file. The names are compared
// exactly, case included. The mark follows the key alone, so a row showing "-" is marked too when
// the key names it.
void TTaskManager::MarkTaskPlugins(const std::string& task) {
  const std::string keys[3] = {tasks_.Key(task, "Solver"), tasks_.Key(task, "Triangulator"),
                               tasks_.Key(task, "Postprocessor")};
  // Runs parallel to the keys above: entry k of both arrays belongs to the same role.
  const int columns[3] = {kSolverColumn, kMesherColumn, kPostprocessorColumn};
  for (int row = 1; row < GridRowCount(); ++row) {
    const std::string file = GridText(row, 0);
    for (int k = 0; k < 3; ++k) {
      const std::string text = GridText(row, columns[k]);
      const std::string first = text.empty() ? "" : text.substr(0, 1);
      DLLList->item(row - 1, columns[k])
          ->setText(QString::fromStdString(first + (!file.empty() && file == keys[k] ? " V" : "")));
    }
  }
}

void TTaskManager::TaskListClick() {
  // Reset first, so that with nothing selected the label holds the blank that makes Assign refuse.
  // The grid's marks are left alone in that case; DeleteTask removes them itself.
  CurTaskName->setText(" ");
  if (TaskList->count() == 0 || TaskList->currentItem() == nullptr) return;
  CurTaskName->setText(TaskList->currentItem()->text());
  MarkTaskPlugins(TaskList->currentItem()->text().toStdString());
}

// Setting the row that is already current emits no signal, so the handler is called directly to
// refresh the label and the marks. A position of -1 selects nothing.
void TTaskManager::Select(int position) {
  TaskList->setCurrentRow(position);
  TaskListClick();
}

std::string TTaskManager::ShowNewTaskDialog() {
  TNewTaskDesc dialog(this);
  if (dialog.exec() != QDialog::Accepted) return "";
  return dialog.TaskName->text().toStdString();
}

void TTaskManager::TaskFileFailed() {
  Services().MessageBox(FormatText(kTaskFileNotWritten, {tasks_.File().string()}), kTaskManagerCaption, MessageButtons::Ok,
                        MessageKind::Error);
}

void TTaskManager::AddTask() {
  // The task file keeps section names without the blanks around them.
  const std::string name = Trim(ShowNewTaskDialog());
  // Covers a cancelled dialog as well as a name of blanks alone: both end without a message.
  if (name.empty()) return;
  if (const std::string problem = TaskNameProblem(name); !problem.empty()) {
    Services().MessageBox(problem, kTaskManagerCaption, MessageButtons::Ok, MessageKind::Warning);
    return;
  }
  switch (tasks_.Add(name)) {
    case TaskFileEditor::AddResult::kExists:
      // The section was found regardless of case, so the list is searched the same way: adding
      // "heat" when "Heat" exists selects "Heat" before the message appears.
      for (int i = 0; i < TaskList->count(); ++i)
        if (TaskList->item(i)->text().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) Select(i);
      Services().MessageBox(FormatText(kTaskTypeExists, {name}), kTaskManagerCaption, MessageButtons::Ok, MessageKind::Warning);
      return;
    case TaskFileEditor::AddResult::kFailed: TaskFileFailed(); return;
    case TaskFileEditor::AddResult::kAdded:
      TaskList->addItem(QString::fromStdString(name));
      Select(TaskList->count() - 1);
      return;
  }
}

void TTaskManager::DeleteTask() {
  const int position = TaskList->currentRow();
  if (position < 0) return;
  const std::string name = TaskList->item(position)->text().toStdString();
  if (Services().MessageBox(FormatText(kReallyDeleteTask, {name}), kTaskManagerCaption, MessageButtons::YesNo,
                            MessageKind::Question) != MessageAnswer::Yes)
    return;
  // The count is tested first, so the second question is put only when the last task type is about
  // to go.
  if (TaskList->count() == 1 && Services().MessageBox(FormatText(kLastTaskType, {name}), kTaskManagerCaption, MessageButtons::YesNo,
                                                      MessageKind::Question) != MessageAnswer::Yes)
    return;
  // The file is changed before the list. If writing fails, the task type stays in the list, as it
  // does in the file.
  if (!tasks_.Delete(name)) {
    TaskFileFailed();
    return;
  }
  // takeItem hands ownership of the item to the caller, hence the delete. Removing the current
  // item can also move the selection and mark the grid for a neighbour, so the clearing below
  // comes after it and Select marks anew at the end.
  delete TaskList->takeItem(position);
  // Every mark goes with the task type; the next one chosen marks its own.
  for (int row = 1; row < GridRowCount(); ++row) {
    for (int column : {kSolverColumn, kMesherColumn}) {
      const std::string text = GridText(row, column);
      DLLList->item(row - 1, column)->setText(QString::fromStdString(text.substr(0, 1)));
    }
    DLLList->item(row - 1, kPostprocessorColumn)->setText("");
  }
  // Deleting position 2 selects 1; deleting position 0 selects 0, the entry that followed it. An
  // empty list passes -1, which leaves the label blank.
  Select(TaskList->count() == 0 ? -1 : std::max(0, position - 1));
}

// Needs a selected plug-in and a chosen task type, and does nothing without them. The key receives
// the bare file name from column 0, the same text MarkTaskPlugins compares with.
void TTaskManager::Assign(int column, const char* key) {
  const int row = DLLList->currentRow();
  if (row < 0 || CurTaskName->text() == " ") return;
  // Searching backwards from position 0 can match only the first character: "+" and "+ V" pass,
  // "-" does not.
  if (GridText(row + 1, column).rfind('+', 0) != 0) return;  // not that kind of plug-in
  if (!tasks_.SetKey(CurTaskName->text().toStdString(), key, GridText(row + 1, 0))) {
    TaskFileFailed();
    return;
  }
  MarkTaskPlugins(CurTaskName->text().toStdString());
}

void TTaskManager::AssignMesher() { Assign(kMesherColumn, "Triangulator"); }
void TTaskManager::AssignSolver() { Assign(kSolverColumn, "Solver"); }

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. A file that is
// no longer a valid plug-in is passed over without a message.
void TTaskManager::CallPlugin(void (*call)(Morvis_Solver_DLL&)) {
  const int row = DLLList->currentRow();
  if (row < 0) return;
  try {
    ScopedSolversFolder in_solvers;  // plug-ins run with their folder current
    {
      Morvis_Solver_DLL plugin(std::filesystem::absolute(plugin_folder_ / GridText(row + 1, 0)));
      if (plugin.IsValid()) call(plugin);
    }
    UnloadSolverPlugin();
  } catch (const std::exception& e) {
    // Unwinding has already destroyed the plug-in object and ended the folder scope, so the unload
    // keeps the same order as above and the message box opens outside that scope.
    UnloadSolverPlugin();
    Services().MessageBox(e.what(), kTaskManagerCaption, MessageButtons::Ok, MessageKind::Error);
  }
}

void TTaskManager::PluginAbout() {
  CallPlugin([](Morvis_Solver_DLL& plugin) { plugin.About(); });
}
// The two similar menu entries are easy to swap: "Параметры" leads to SetConfiguration,
// "Настройки" to SetOptions.
void TTaskManager::PluginParameters() {
  CallPlugin([](Morvis_Solver_DLL& plugin) { plugin.SetConfiguration(); });
}
void TTaskManager::PluginSettings() {
  CallPlugin([](Morvis_Solver_DLL& plugin) { plugin.SetOptions(); });
}

}  // namespace morvis
