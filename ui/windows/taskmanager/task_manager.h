#pragma once
// TTaskManager "Настройка решателей": the task types of the task file with
// buttons to add and delete them, the valid plug-ins of the program's
// "solvers" folder with their self-description, and the buttons that make
// the chosen plug-in the mesher ("Триангулятор") or the solver ("Решатель")
// of the chosen task type. A pop-up menu of the grid opens a plug-in's about
// box, configuration and settings. Every change is written at once.
#include <QDialog>
#include <filesystem>
#include <string>

#include "ui/windows/taskmanager/task_file_editor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

namespace morvis {

class Morvis_Solver_DLL;

/// "Новый тип задачи": asks for the name of a new task type.
class TNewTaskDesc : public QDialog {
  Q_OBJECT

 public:
  explicit TNewTaskDesc(QWidget* owner = nullptr);
  QLineEdit* TaskName = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TTaskManager : public QDialog {
  Q_OBJECT

 public:
  /// Over the task file `task_file` and the plug-ins of `plugin_folder`.
  TTaskManager(std::filesystem::path task_file, std::filesystem::path plugin_folder, QWidget* owner = nullptr);

  /// The grid from the plug-ins of `folder` (the header row alone when none).
  void ListPlugins(const std::filesystem::path& folder);
  /// Columns 4 to 6 marked " V" where the task type's keys name the row.
  void MarkTaskPlugins(const std::string& task);
  /// The task list's click handling.
  void TaskListClick();
  /// "Новый тип задачи", then the new section; "" when cancelled.
  std::string ShowNewTaskDialog();
  void AddTask();
  void DeleteTask();
  /// "Триангулятор" (mesher) and "Решатель" (solver) for the selected row.
  void AssignMesher();
  void AssignSolver();
  /// The pop-up menu's entries for the selected row.
  void PluginAbout();
  void PluginParameters();
  void PluginSettings();

  /// The grid's text of row `row` (0 the header), column `column`.
  std::string GridText(int row, int column) const;
  int GridRowCount() const;

  QLabel* CurTaskName = nullptr;
  QListWidget* TaskList = nullptr;
  QPushButton* AddTaskBtn = nullptr;
  QPushButton* DelTaskBtn = nullptr;
  QTableWidget* DLLList = nullptr;
  QMenu* PopupMenu = nullptr;
  QPushButton* SetMeshBuilder = nullptr;
  QPushButton* SetSolver = nullptr;
  QPushButton* PostProc = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Assign(int column, const char* key);
  void CallPlugin(void (*call)(Morvis_Solver_DLL&));
  void TaskFileFailed();
  void Select(int position);

  TaskFileEditor tasks_;
  std::filesystem::path plugin_folder_;
  bool shown_once_ = false;
};

}  // namespace morvis
