/*
 * Edits the mesher's switches in a modal window: it loads them from the ini file, shows them as
 * two mirrored check lists and writes them back on Ok. While the user edits, params_ holds the
 * three numbers, but the check marks live in the lists and Ok reads them from the English one. A
 * single spin box serves all three numbers, so its value has to be stored before it turns to
 * another number and before saving. The syncing_ flag keeps marks set by the window itself from
 * being taken for clicks.
 */
#include "ui/dialogs/triangulator_params_form.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "platform/format_text.h"
#include "platform/text_case.h"
#include "preprocessing/meshing/mesh_model.h"
#include "preprocessing/triangle/switch_line.h"
#include "preprocessing/triangle/switch_table.h"

namespace morvis {
namespace {

constexpr char kSwitchEditorCaption[] = "Параметры триангуляции";
constexpr char kSwitchEditorWarning[] =
    "ВНИМАНИЕ! Параметры установлены в оптимальные значения! Если вы не уверены в том, что делаете, их "
    "значения лучше не изменять!";
constexpr char kNegativeSwitchNumber[] = "Число после ключа %s не может быть отрицательным: %s";

// Just q, a and S carry a number; for another letter kNone makes ShowNumber hide the spin box.
TTriangulatorParams::ShownNumber SwitchEditorNumberOf(char letter) {
  switch (letter) {
    case 'q': return TTriangulatorParams::ShownNumber::kAngle;
    case 'a': return TTriangulatorParams::ShownNumber::kArea;
    case 'S': return TTriangulatorParams::ShownNumber::kSteiner;
    default: return TTriangulatorParams::ShownNumber::kNone;
  }
}

void ReportSwitchEditorProblem(const std::string& text) {
  Services().MessageBox(text, kSwitchEditorCaption, MessageButtons::Ok, MessageKind::Warning);
}

}  // namespace

// The file is not read here but in showEvent, so a window that was built and not yet shown has no
// marks set.
TTriangulatorParams::TTriangulatorParams(QWidget* parent, std::filesystem::path ini_file)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ini_file_(ini_file.empty() ? SolversFolderPath() / kTriangleIniName : std::move(ini_file)) {
  setWindowTitle(QString::fromUtf8(kSwitchEditorCaption));
  resize(560, 480);

  warning_ = new QLabel(QString::fromUtf8(kSwitchEditorWarning), this);
  warning_->setWordWrap(true);
  warning_->setStyleSheet("color: red;");

  pages_ = new QTabWidget(this);
  line_options_ = MakeCheckList(false);
  line_options_rus_ = MakeCheckList(true);
  pages_->addTab(line_options_, "English (original)");
  pages_->addTab(line_options_rus_, QString::fromUtf8("Русский"));
  // The lists are kept in step on every click; copying again on a page change
  // costs nothing and keeps the page shown right whatever happened before.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // Index 1 is the Russian page. The page being opened takes its marks from the other one.
    if (index == 1)
      CopyChecks(line_options_, line_options_rus_);
    else
      CopyChecks(line_options_rus_, line_options_);
  });

  // Floats over the page control; shown only for the switches with a number.
  float_num_ = new QDoubleSpinBox(this);
  float_num_->setObjectName("FloatNum");
  // The C locale keeps the decimal point a dot, whatever the language of the system.
  float_num_->setLocale(QLocale::c());
  float_num_->setDecimals(6);
  // Negative numbers can be typed; OkClicked refuses them when their switch is checked.
  float_num_->setRange(-1e13, 1e14);
  float_num_->setFixedWidth(170);
  float_num_->hide();

  ok_button_ = new QPushButton("Ok", this);
  restore_button_ = new QPushButton(QString::fromUtf8("Восстановить"), this);
  cancel_button_ = new QPushButton(QString::fromUtf8("Отмена"), this);
  ok_button_->setDefault(true);
  connect(ok_button_, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(restore_button_, &QPushButton::clicked, this, [this] { Restore(); });
  connect(cancel_button_, &QPushButton::clicked, this, [this] { reject(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_button_);
  buttons->addWidget(restore_button_);
  buttons->addWidget(cancel_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(warning_);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
}

QListWidget* TTriangulatorParams::MakeCheckList(bool russian) {
  auto* list = new QListWidget;
  list->setObjectName(russian ? "LineOptionsRus" : "LineOptions");
  // A row's number is also its index into params_.checked and kTriangleSwitchLetters, so both
  // lists must keep the order of TriangleSwitchItems.
  for (const TriangleSwitchItem& item : TriangleSwitchItems()) {
    const std::string_view text = russian ? item.russian : item.english;
    auto* row = new QListWidgetItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), list);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
  }
  // A mouse click, a check toggled by mouse or key, and a move of the current
  // row all count as a click in the list.
  connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) {
    ListClicked(list, list->row(item));
  });
  connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
    ListClicked(list, list->row(item));
  });
  connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) { ListClicked(list, row); });
  return list;
}

int TTriangulatorParams::Execute(QWidget* owner) {
  // A new editor for each call, so the file is read afresh and no edits are left over from an
  // earlier, cancelled window.
  TTriangulatorParams editor(owner);
  return editor.exec();
}

void TTriangulatorParams::showEvent(QShowEvent* event) {
  // A window restored from minimised keeps what the user has edited.
  if (!event->spontaneous()) Restore();
  QDialog::showEvent(event);
}

void TTriangulatorParams::Restore() {
  // Loaded into a local first: a failed read returns before params_, the lists or the spin box are
  // touched.
  TriangulatorParams loaded;
  std::string error;
  if (!loaded.LoadIni(ini_file_, error)) {
    ReportSwitchEditorProblem(error);
    return;
  }
  loaded.DecodeSwitches();
  params_ = loaded;
  ShowChecks();
  // The spin edit must show the restored number too, or "Ok" would store the
  // edited value back over it.
  ShowNumber(shown_);
}

void TTriangulatorParams::ShowChecks() {
  syncing_ = true;
  for (int i = 0; i < kTriangleSwitchCount; ++i) {
    const Qt::CheckState state = params_.checked[i] ? Qt::Checked : Qt::Unchecked;
    line_options_->item(i)->setCheckState(state);
    line_options_rus_->item(i)->setCheckState(state);
  }
  syncing_ = false;
}

void TTriangulatorParams::CopyChecks(const QListWidget* from, QListWidget* to) {
  syncing_ = true;
  for (int i = 0; i < kTriangleSwitchCount; ++i) to->item(i)->setCheckState(from->item(i)->checkState());
  syncing_ = false;
}

void TTriangulatorParams::ListClicked(QListWidget* list, int row) {
  // Setting a mark from code fires itemChanged too; without the flag each copied mark would count
  // as a click on its row. A row of -1 comes from currentRowChanged when no row is current.
  if (syncing_ || row < 0 || row >= kTriangleSwitchCount) return;
  CopyChecks(list, list == line_options_ ? line_options_rus_ : line_options_);
  // The box still holds the number of the switch being left, so it is stored before ShowNumber
  // overwrites it. With 25 in the box for q, a click on the row of a puts 25 into min_angle and
  // then shows max_area.
  StoreShownNumber();
  ShowNumber(SwitchEditorNumberOf(kTriangleSwitchLetters[row]));
}

// The pointer leads into params_, so writing through it changes the edited numbers; it is null for
// kNone.
double* TTriangulatorParams::NumberOf(ShownNumber which) {
  switch (which) {
    case ShownNumber::kAngle: return &params_.min_angle;
    case ShownNumber::kArea: return &params_.max_area;
    case ShownNumber::kSteiner: return &params_.steiner_points;
    case ShownNumber::kNone: break;
  }
  return nullptr;
}

void TTriangulatorParams::StoreShownNumber() {
  // While the box is hidden shown_ is kNone and the pointer null, so its stale value goes nowhere.
  if (double* number = NumberOf(shown_)) *number = float_num_->value();
}

void TTriangulatorParams::ShowNumber(ShownNumber which) {
  shown_ = which;
  double* number = NumberOf(which);
  if (number == nullptr) {
    float_num_->hide();
    return;
  }
  float_num_->setValue(*number);
  // The box is in no layout, so its place is worked out at each showing from where the pages are
  // now. With their right edge at 540 and a box 170 wide, x is 366; raise() then puts it in front
  // of the tabs.
  const QRect pages = pages_->geometry();
  float_num_->move(pages.right() - float_num_->width() - 4, pages.top());
  float_num_->show();
  float_num_->raise();
}

void TTriangulatorParams::OkClicked() {
  StoreShownNumber();
  // Marks and switch line are changed in a copy, which params_ takes over only after the file is
  // saved. Each refusal below returns without done(), so the window stays open.
  TriangulatorParams edited = params_;
  for (int i = 0; i < kTriangleSwitchCount; ++i)
    edited.checked[i] = line_options_->item(i)->checkState() == Qt::Checked;
  // A line the mesher run would refuse (an area bound of 0, a negative angle,
  // a fractional Steiner count) is not stored: the user fixes it here. A
  // negative number is named before encoding, where its "-" would read as a
  // further switch.
  for (const char letter : {'q', 'a', 'S'}) {
    const int row = TriangleSwitchIndex(letter);
    // These three letters each map to a number, so the pointer is not null here.
    const double value = *NumberOf(SwitchEditorNumberOf(letter));
    if (edited.checked[row] && value < 0) {
      ReportSwitchEditorProblem(
          FormatText(kNegativeSwitchNumber, {std::string(1, letter), FormatSwitchNumber(value)}));
      return;
    }
  }
  edited.EncodeSwitches();
  // The check reads the encoded line, so EncodeSwitches has to run before it.
  const SwitchLineCheck check = CheckSwitchLine(edited.switch_line);
  if (!check.ok) {
    ReportSwitchEditorProblem(check.message);
    return;
  }
  std::string error;
  if (!edited.SaveIni(ini_file_, kDefaultPolName, error)) {
    ReportSwitchEditorProblem(error);
    return;
  }
  params_ = edited;
  done(kOkResult);
}

// QDialog's own reject would end with 0; here the result is -1.
void TTriangulatorParams::reject() { done(kCancelResult); }

void EditMesherSwitches(QWidget* owner, const std::string& task_type) {
  if (SameText(task_type, kPluginMeshedTaskType)) return;
  const Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  if (plugin == nullptr || !plugin->IsMeshGenerator()) return;
  // The result is not needed: on Ok the editor has already written the file itself.
  TTriangulatorParams::Execute(owner);
}

}  // namespace morvis
