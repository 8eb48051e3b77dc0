#pragma once
// TSolverConfigForm "Solver Configuration": for the task type chosen in its
// box, which solver input files SOLVE writes (one check box per file switch)
// and the two choices of form ("Тип задачи": stationary vibration or other;
// the non-stationary type). Every click is written to the settings at once;
// "Save All" and "Ok" write every control again. Four "Параметры" buttons
// open the solver parameter dialogs. The window is modeless and frees itself
// when closed.
#include <QWidget>
#include <map>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace morvis {

class TSolverConfigForm : public QWidget {
  Q_OBJECT

 public:
  /// Shows itself with `task_types`, item `index` chosen.
  TSolverConfigForm(QWidget* owner, int index, const std::vector<std::string>& task_types);

  /// The text of a switch in the shown task type's sub-key; "checked" when
  /// missing or unreadable.
  std::string ReadConfigValue(const std::string& name) const;
  /// Writes a switch of the shown task type; false after the failure box.
  bool WriteConfigValue(const std::string& name, const std::string& text);
  /// Every control from the settings of the shown task type.
  void LoadFromRegistry();
  /// Every control written, in the window's order; stops at the first failure.
  bool SaveAll();
  /// The task type shown.
  std::string TaskName() const;

  QComboBox* TaskType = nullptr;
  /// The check boxes by value name ("DATA1", ..., "AllSides", ...).
  std::map<std::string, QCheckBox*> Switches;
  QRadioButton* IsStatVibroItems[2] = {};   // "stat. vibro", "other"
  QRadioButton* NonStatTypeItems[2] = {};   // "1", "2"
  QPushButton* ParameterButtons[4] = {};    // beside Data1, Data17, Data18, Data19
  QPushButton* SaveAllButton = nullptr;
  QPushButton* OkButton = nullptr;

 private:
  bool WriteSwitch(const std::string& name);
  bool WriteGroup(const char* name, QButtonGroup* group);

  QButtonGroup* stat_vibro_ = nullptr;
  QButtonGroup* non_stat_type_ = nullptr;
  bool loading_ = false;
};

}  // namespace morvis
