/*
 * Edits the solver switches stored per task type. The text of the TaskType box selects which
 * settings the reads and writes go to, so changing it reloads the controls through
 * LoadFromRegistry. From then on a click writes its own value back, while SaveAll writes the whole
 * set for the shown type. The loading_ flag keeps the click handlers from writing while the
 * controls are being filled.
 */
#include "ui/windows/solverconfig/solver_config_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kernel/services/user_services.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "solving/config/solver_config.h"
#include "ui/windows/solverconfig/solver_parameter_dialogs.h"

namespace morvis {
namespace {

// The order "Save All" writes the switches in.
constexpr const char* kConfigurationSaveOrder[] = {"DATA1", "DATA11", "DATA12", "DATA13", "DATA14", "DATA15",
                                      "DATA16", "DATA17", "DATA18", "DATA19", "CC",     "GRVF",
                                      "AllSides", "GRF", "GRUSF", "GRNomFun", "Functions", "Ai0", "AiM10"};
// No part of morvis reads "NonStatType"; a task type without it shows type
// "1" and says so once, so that "Save All" can store it.
constexpr const char* kNoNonStatType =
    "Для задачи \"%s\" в настройках нет типа нестационарной задачи (NonStatType): выбран тип \"1\".\r"
    "Сохраните конфигурацию кнопкой \"Save All\".";
constexpr const char* kConfigurationCaption = "MORVIS solver";

}  // namespace

TSolverConfigForm::TSolverConfigForm(QWidget* owner, int index, const std::vector<std::string>& task_types)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("SolverConfigForm");
  // close() also deletes the form, so it has to be created with new, and a pointer to it is dead
  // after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Solver Configuration");

  TaskType = new QComboBox(this);
  TaskType->setObjectName("TaskType");
  for (const std::string& name : task_types) TaskType->addItem(QString::fromStdString(name));

  auto* files = new QGroupBox(QString::fromUtf8("Файлы решателя"), this);
  auto* grid = new QGridLayout(files);
  int row = 0;
  // The number is a slot in both `dialogs` and ParameterButtons, so the three have to stay in
  // step: "DATA18" has slot 2, which opens ShowData18ParametersDialog.
  const std::map<std::string, int> parameter_buttons{{"DATA1", 0}, {"DATA17", 1}, {"DATA18", 2}, {"DATA19", 3}};
  bool (*const dialogs[4])(QWidget*) = {ShowData1ParametersDialog, ShowData17ParametersDialog,
                                        ShowData18ParametersDialog, ShowData19ParametersDialog};
  for (const SolverConfigSwitch& config : kSolverConfigSwitches) {
    if (config.caption == nullptr) continue;  // "GR" has no box of its own
    auto* box = new QCheckBox(config.caption, files);
    box->setObjectName(config.value_name);
    box->setToolTip(config.files);
    Switches[config.value_name] = box;
    // Ten boxes to a column, with the cell to the right kept for a parameter button. The box with
    // row 12 goes to grid row 2, column 2, its button to column 3. Row 20 would land on the cell
    // of row 10, so the grid holds twenty boxes.
    const int column = row < 10 ? 0 : 2;
    grid->addWidget(box, row % 10, column);
    const auto button = parameter_buttons.find(config.value_name);
    if (button != parameter_buttons.end()) {
      auto* parameters = new QPushButton(QString::fromUtf8("Параметры"), files);
      ParameterButtons[button->second] = parameters;
      grid->addWidget(parameters, row % 10, column + 1);
      // Copied out of the local array, because the click handler runs long after the constructor
      // has returned.
      auto* dialog = dialogs[button->second];
      connect(parameters, &QPushButton::clicked, this, [this, dialog] { dialog(this); });
    }
    const std::string name = config.value_name;
    // clicked comes from the user's click and not from setChecked(), so filling the boxes from the
    // settings does not write them back.
    connect(box, &QCheckBox::clicked, this, [this, name] {
      if (!loading_) WriteSwitch(name);
    });
    // Counted here and not at the loop's head, so a switch without a caption leaves no gap in the
    // grid.
    ++row;
  }

  auto* stat = new QGroupBox(QString::fromUtf8("Тип задачи"), this);
  stat_vibro_ = new QButtonGroup(this);
  auto* stat_row = new QHBoxLayout(stat);
  IsStatVibroItems[0] = new QRadioButton("stat. vibro", stat);
  IsStatVibroItems[1] = new QRadioButton("other", stat);
  for (int i = 0; i < 2; ++i) {
    // The id is the number WriteGroup stores and the index LoadFromRegistry uses to pick the
    // button again, so the order of the array is part of the stored format.
    stat_vibro_->addButton(IsStatVibroItems[i], i);
    stat_row->addWidget(IsStatVibroItems[i]);
  }
  auto* non_stat = new QGroupBox(QString::fromUtf8("Нестационарная"), this);
  auto* non_stat_inner = new QGroupBox(QString::fromUtf8("Тип задачи"), non_stat);
  non_stat_type_ = new QButtonGroup(this);
  auto* non_stat_row = new QHBoxLayout(non_stat_inner);
  NonStatTypeItems[0] = new QRadioButton("1", non_stat_inner);
  NonStatTypeItems[1] = new QRadioButton("2", non_stat_inner);
  for (int i = 0; i < 2; ++i) {
    // The caption is one more than the stored number: button "1" is saved as "0" and button "2" as
    // "1".
    non_stat_type_->addButton(NonStatTypeItems[i], i);
    non_stat_row->addWidget(NonStatTypeItems[i]);
  }
  (new QVBoxLayout(non_stat))->addWidget(non_stat_inner);
  connect(stat_vibro_, &QButtonGroup::idClicked, this, [this](int) {
    if (!loading_) WriteGroup("IsStatVibro", stat_vibro_);
  });
  connect(non_stat_type_, &QButtonGroup::idClicked, this, [this](int) {
    if (!loading_) WriteGroup("NonStatType", non_stat_type_);
  });

  SaveAllButton = new QPushButton("Save All", this);
  OkButton = new QPushButton("Ok", this);
  connect(SaveAllButton, &QPushButton::clicked, this, [this] { SaveAll(); });
  // A failed write keeps the window open with the user's choices still in it.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (SaveAll()) close();
  });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(SaveAllButton);
  buttons->addWidget(OkButton);

  auto* groups = new QHBoxLayout();
  groups->addWidget(stat);
  groups->addWidget(non_stat);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TaskType);
  layout->addWidget(files);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  // Set before the signal is connected, so choosing the first item does not trigger a load; the
  // call at the end of the constructor does it once, after the window is shown.
  TaskType->setCurrentIndex(index);
  TaskType->setToolTip(TaskType->currentText());
  connect(TaskType, &QComboBox::currentIndexChanged, this, [this](int) {
    TaskType->setToolTip(TaskType->currentText());
    LoadFromRegistry();
  });
  show();
  LoadFromRegistry();
}

std::string TSolverConfigForm::TaskName() const { return TaskType->currentText().toStdString(); }

std::string TSolverConfigForm::ReadConfigValue(const std::string& name) const {
  return ReadSolverConfigValue(TaskName(), name);
}

bool TSolverConfigForm::WriteConfigValue(const std::string& name, const std::string& text) {
  return WriteSolverConfigValue(TaskName(), name, text);
}

void TSolverConfigForm::LoadFromRegistry() {
  // The name is empty when the box has no current item. The controls then stay as they are.
  if (TaskName().empty()) return;
  loading_ = true;
  // Just the exact text kConfigChecked ticks a box; other text leaves it unticked.
  for (auto& [name, box] : Switches) box->setChecked(ReadConfigValue(name) == kConfigChecked);
  // "0" asks for the complex pairs; anything else is the single files.
  IsStatVibroItems[ReadIsStatVibroIndex(TaskName()) == 0 ? 0 : 1]->setChecked(true);
  // Stored 1 picks button "2"; 0, another number or no value picks button "1". Only a missing
  // value can lead to the notice below. Nothing is written here, so the value stays missing until
  // the user clicks a type or saves.
  const std::optional<int> non_stat = ReadNonStatType(TaskName());
  NonStatTypeItems[non_stat && *non_stat == 1 ? 1 : 0]->setChecked(true);
  loading_ = false;
  // A static or modal task has no time or frequency steps: its missing
  // type would not matter, and the notice would only puzzle.
  if (!non_stat && (IsTaskTMMultiValue(TaskName()) || IsTaskEGMultiValue(TaskName())))
    Services().MessageBox(FormatText(kNoNonStatType, {TaskName()}), kConfigurationCaption, MessageButtons::Ok,
                          MessageKind::Information);
}

// A name without a check box counts as success, so it does not stop SaveAll halfway through its
// list.
bool TSolverConfigForm::WriteSwitch(const std::string& name) {
  const auto found = Switches.find(name);
  if (found == Switches.end()) return true;
  return WriteConfigValue(name, found->second->isChecked() ? kConfigChecked : kConfigUnchecked);
}

// checkedId() is -1 when no button is chosen; that is stored as "0", the first button.
bool TSolverConfigForm::WriteGroup(const char* name, QButtonGroup* group) {
  return WriteConfigValue(name, std::to_string(std::max(0, group->checkedId())));
}

// Without a task type there is nowhere to write, and true lets "Ok" close the window.
bool TSolverConfigForm::SaveAll() {
  if (TaskName().empty()) return true;
  // Values written before a failure stay written; the ones after it are not tried.
  for (const char* name : kConfigurationSaveOrder)
    if (!WriteSwitch(name)) return false;
  return WriteGroup("NonStatType", non_stat_type_) && WriteGroup("IsStatVibro", stat_vibro_);
}

}  // namespace morvis
