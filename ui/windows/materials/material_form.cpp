/*
 * Moves one record of the material base into the controls and back. NameListClick makes the chosen
 * record current, reads it and shows it; BitBtn1Click reads it afresh, lays the controls over it
 * through Collect, checks it, writes it and passes the materials to the areas. A row of NameList
 * is an index into names_, which holds the record number, so the two are refilled together. Each
 * shown number is remembered with its exact value, so untouched fields survive the change of
 * units. The flag showing_ keeps handlers quiet while code fills the controls, and snapshot_ is
 * what Cancel restores.
 */
#include "ui/windows/materials/material_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QShowEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_rules.h"
#include "kernel/materials/material_validation.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/windows/point_entry.h"

namespace morvis {
namespace {

// A record's value is the shown number times its unit: showing divides by it and reading back
// multiplies, so both directions have to use the same constant.
constexpr double kStiffnessUnit = 1e10;      // grid C and cf_E: 10¹⁰ N/m²
constexpr double kDensityUnit = 1000;        // Density: 10³ kg/m³
constexpr double kPermittivityUnit = 1e-12;  // grid Eps: 10⁻¹² F/m

// The position in this array is the record's TYPE number and the id of the radio button, so the
// order cannot change on its own.
constexpr const char* kMaterialTypeNames[5] = {"Изотропный", "Анизотропный", "Пьезоэлектрик ", "Пьезокерамика",
                                       "Акустическая среда"};
constexpr const char* kEmptyMaterialName = "Материалу нужно имя: без него его не найдёт ни одна область";
constexpr const char* kTwinMaterialName = "Имя \"%s\" уже носит запись %d базы материалов";
// Takes the column first and then the row, both counted from 1, and then the page's tab text.
constexpr const char* kBadMaterialCell = "Неверное число в ячейке (%d, %d) страницы \"%s\"";
constexpr const char* kDeleteMaterialQuestion = "Удалить материал \"%s\" из базы материалов?";
// The three texts that follow begin with a line break because ConfirmDeletion appends them to the
// question above.
constexpr const char* kDeleteMaterialUsedByOne =
    "\r\nОбласть %s останется без материала (сетку для неё не построить), пока материал не задан снова.";
constexpr const char* kDeleteMaterialUsed =
    "\r\nОбласти %s останутся без материала (сетку для них не построить), пока материал не задан снова.";
constexpr const char* kDeleteMaterialCancel = "\r\nCancel вернёт удалённый материал.";

// Draws every cell as a number with three decimals, the editor keeping the
// cell's exact text.
class RoundedCellPainter : public PointCellEditor {
 public:
  using PointCellEditor::PointCellEditor;
  // Only the drawing is rounded; the item's own text stays as it is. GridValue compares that text
  // with what was shown to tell whether the user changed the cell, so rounding the item itself
  // would lose digits on saving.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->fillRect(option.rect, option.state.testFlag(QStyle::State_Selected) ? option.palette.highlight()
                                                                                 : QBrush(Qt::white));
    painter->setPen(option.state.testFlag(QStyle::State_Selected) ? option.palette.highlightedText().color()
                                                                  : QColor(Qt::black));
    painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      QString::fromStdString(TMaterialForm::DrawnCellText(index.data().toString().toStdString())));
    painter->restore();
  }
};

// Columns come before rows here, while the QTableWidget constructor takes rows first. Every cell
// gets an item at once, because ShowGrid and cf_EChange call setText on the items without testing
// for null.
QTableWidget* MakeMaterialGrid(QWidget* parent, const char* name, int columns, int rows) {
  auto* grid = new QTableWidget(rows, columns, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->setVisible(false);
  grid->verticalHeader()->setVisible(false);
  grid->horizontalHeader()->setDefaultSectionSize(64);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setItemDelegate(new RoundedCellPainter(grid));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) grid->setItem(r, c, new QTableWidgetItem("0"));
  grid->setFixedSize(columns * 64 + 4, rows * 20 + 4);
  return grid;
}

ojSpinBox* MakeMaterialSpin(QWidget* parent, const char* name, const char* caption = nullptr, const char* hint = nullptr) {
  auto* box = new ojSpinBox(parent);
  box->setObjectName(name);
  if (caption) box->SetCaption(QString::fromUtf8(caption));
  if (hint) box->setToolTip(QString::fromUtf8(hint));
  box->setMinimumSize(190, 21);
  return box;
}

// Drops spaces wherever they stand, so "1 250.5" is parsed as 1250.5. Other white space is kept.
std::string WithoutBlanksInCell(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

std::string ExactNumberText(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double.
  // That is at most 24 characters, so the buffer cannot run out and the error code needs no test.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string TMaterialForm::DrawnCellText(const std::string& text) {
  // Text that does not parse is drawn as typed, so the user still sees what is wrong in the cell.
  // A number gets three decimals and is padded on the left to six characters: "1.5" becomes
  // "1.500" and then " 1.500".
  const auto value = ParseReal(WithoutBlanksInCell(text));
  if (!value) return text;
  std::string drawn = FormatFixed(*value, 3);
  if (drawn.size() < 6) drawn.insert(0, 6 - drawn.size(), ' ');
  return drawn;
}

// The arguments are column, then row, the reverse of Qt's item(row, column). A cell without an
// item reads as empty text.
std::string TMaterialForm::CellText(const QTableWidget* grid, int column, int row) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text().toStdString() : "";
}

TMaterialForm::TMaterialForm(MaterialObject* base, Composite_List* areas, QWidget* owner)
    : QDialog(owner), base_(base), areas_(areas) {
  setObjectName("MaterialForm");
  setWindowTitle(QString::fromUtf8("Редактор материалов"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* left = new QWidget(this);
  BuildLeft(left);
  QWidget* right = BuildPages();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(left);
  layout->addWidget(right, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // sized to its contents
  // Has to come after BuildLeft, which creates NameList. No row is selected afterwards, so the
  // controls show no record until the user picks one.
  FillNames();
}

void TMaterialForm::BuildLeft(QWidget* panel) {
  NameList = new QListWidget(panel);
  NameList->setObjectName("NameList");
  NameList->setMinimumWidth(170);
  MaterialType = new QGroupBox(QString::fromUtf8(" Тип материала "), panel);
  MaterialType->setObjectName("MaterialType");
  types_ = new QButtonGroup(this);
  auto* type_layout = new QVBoxLayout(MaterialType);
  for (int t = 0; t < 5; ++t) {
    MaterialTypeItems[static_cast<size_t>(t)] = new QRadioButton(QString::fromUtf8(kMaterialTypeNames[t]), MaterialType);
    // The id given here is what Type() reads back through checkedId() and what Collect stores as
    // TYPE.
    types_->addButton(MaterialTypeItems[static_cast<size_t>(t)], t);
    type_layout->addWidget(MaterialTypeItems[static_cast<size_t>(t)]);
  }
  AddBtn = new QPushButton(QString::fromUtf8("Добавить"), panel);
  DelBtn = new QPushButton(QString::fromUtf8("Удалить"), panel);
  BitBtn3 = new QPushButton(QString::fromUtf8("Перепаковка"), panel);
  CloseBtn = new QPushButton(QString::fromUtf8("Закрыть"), panel);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(AddBtn);
  buttons->addWidget(DelBtn);
  auto* buttons2 = new QHBoxLayout();
  buttons2->addWidget(BitBtn3);
  buttons2->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(NameList, 1);
  layout->addWidget(MaterialType);
  layout->addLayout(buttons);
  layout->addLayout(buttons2);

  // Two signals lead to the same handler: currentRowChanged also covers moves by keyboard, and
  // itemClicked covers a click on the row that is already current, which reads the record again
  // and drops unsaved edits.
  connect(NameList, &QListWidget::itemClicked, this, [this] { NameListClick(); });
  connect(NameList, &QListWidget::currentRowChanged, this, [this](int) {
    if (!showing_) NameListClick();
  });
  // idClicked comes from the user's clicks and not from setChecked, so NameListClick calls
  // MaterialTypeClick itself after ShowRecord has set the button.
  connect(types_, &QButtonGroup::idClicked, this, [this](int) { MaterialTypeClick(); });
  connect(AddBtn, &QPushButton::clicked, this, &TMaterialForm::AddBtnClick);
  connect(DelBtn, &QPushButton::clicked, this, &TMaterialForm::DelBtnClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TMaterialForm::BitBtn3Click);
  connect(CloseBtn, &QPushButton::clicked, this, &TMaterialForm::CloseBtnClick);
}

QWidget* TMaterialForm::BuildPages() {
  auto* panel = new QWidget(this);
  MaterialName = new QLineEdit(panel);
  MaterialName->setObjectName("MaterialName");
  MaterialName->setMaxLength(200);
  TypeCommaAsPoint(MaterialName);
  PageControl = new QTabWidget(panel);
  PageControl->setObjectName("PageControl");

  General = new QWidget(PageControl);
  General->setObjectName("General");
  Density = MakeMaterialSpin(General, "Density", "Плотность, 10³ кг/м³");
  GroupBox1 = new QGroupBox(QString::fromUtf8("Акустическая среда"), General);
  GroupBox1->setObjectName("GroupBox1");
  Viscosity = MakeMaterialSpin(GroupBox1, "Viscosity", "Вязкость");
  Velocity = MakeMaterialSpin(GroupBox1, "Velocity", "Скорость звука");
  auto* acoustic = new QVBoxLayout(GroupBox1);
  acoustic->addWidget(Viscosity);
  acoustic->addWidget(Velocity);
  auto* general = new QVBoxLayout(General);
  general->addWidget(Density);
  general->addWidget(GroupBox1);
  general->addStretch();
  PageControl->addTab(General, QString::fromUtf8("Основные свойства"));

  Viscoelastic = new QWidget(PageControl);
  Viscoelastic->setObjectName("Viscoelastic");
  C = MakeMaterialGrid(Viscoelastic, "C", 6, 6);
  IzotropicPanel = new QWidget(Viscoelastic);
  IzotropicPanel->setObjectName("IzotropicPanel");
  cf_E = MakeMaterialSpin(IzotropicPanel, "cf_E", "E", "Модуль Юнга");
  cf_Nu = MakeMaterialSpin(IzotropicPanel, "cf_Nu", "Nu", "Коэффициент Пуассона");
  auto* isotropic = new QHBoxLayout(IzotropicPanel);
  isotropic->addWidget(cf_E);
  isotropic->addWidget(cf_Nu);
  auto* elastic = new QVBoxLayout(Viscoelastic);
  elastic->addWidget(new QLabel(QString::fromUtf8("Упругие модули, 10¹⁰ Н/м²"), Viscoelastic));
  elastic->addWidget(C);
  elastic->addWidget(IzotropicPanel);
  elastic->addStretch();
  PageControl->addTab(Viscoelastic, QString::fromUtf8("Упругие модули"));

  Piezomodules = new QWidget(PageControl);
  Piezomodules->setObjectName("Piezomodules");
  E = MakeMaterialGrid(Piezomodules, "E", 6, 3);
  auto* piezo = new QVBoxLayout(Piezomodules);
  piezo->addWidget(new QLabel(QString::fromUtf8("Пьезомодули, Кл/м²"), Piezomodules));
  piezo->addWidget(E);
  piezo->addStretch();
  PageControl->addTab(Piezomodules, QString::fromUtf8("Пьезомодули"));

  Dielectric = new QWidget(PageControl);
  Dielectric->setObjectName("Dielectric");
  Eps = MakeMaterialGrid(Dielectric, "Eps", 3, 3);
  auto* dielectric = new QVBoxLayout(Dielectric);
  dielectric->addWidget(new QLabel(QString::fromUtf8("Диэлектрическая проницаемость, 10⁻¹² Ф/м"), Dielectric));
  dielectric->addWidget(Eps);
  dielectric->addStretch();
  PageControl->addTab(Dielectric, QString::fromUtf8("Диэлектрическая проницаемость"));

  DempferConsts = new QWidget(PageControl);
  DempferConsts->setObjectName("DempferConsts");
  alfa = MakeMaterialSpin(DempferConsts, "alfa", "alfa");
  beta = MakeMaterialSpin(DempferConsts, "beta", "beta");
  Panel6 = new QWidget(DempferConsts);
  Panel6->setObjectName("Panel6");
  zetta = MakeMaterialSpin(Panel6, "zetta", "zetta", "Пьезокерамика и пьезоэлектрик");
  auto* panel6 = new QVBoxLayout(Panel6);
  panel6->setContentsMargins(0, 0, 0, 0);
  panel6->addWidget(zetta);
  auto* damping = new QVBoxLayout(DempferConsts);
  damping->addWidget(alfa);
  damping->addWidget(beta);
  damping->addWidget(Panel6);
  damping->addStretch();
  PageControl->addTab(DempferConsts, QString::fromUtf8("Постоянные демпфирования"));

  PageControl->setMinimumWidth(PageControl->tabBar()->sizeHint().width() + 8);  // every page's tab in sight

  BitBtn1 = new QPushButton("OK", panel);
  BitBtn2 = new QPushButton("Cancel", panel);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MaterialName);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TMaterialForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TMaterialForm::BitBtn2Click);
  // The derived values are recalculated for the user's edits only. While ShowRecord fills the
  // boxes one by one, the guard keeps the handlers from calculating with a mix of the old and the
  // new record.
  for (ojSpinBox* box : {cf_E, cf_Nu})
    connect(box, &ojSpinBox::OnChange, this, [this] {
      if (!showing_) cf_EChange();
    });
  connect(Density, &ojSpinBox::OnChange, this, [this] {
    if (!showing_) DensityChange();
  });
  for (ojSpinBox* box : {Viscosity, Velocity})
    connect(box, &ojSpinBox::OnChange, this, [this] {
      if (!showing_) ViscosityChange();
    });
  // Pairs each box with its unit: a Density of 7.5 stands for 7500 in the record. A number box
  // missing from this list would not be filled by ShowSpin, and SpinValue would return its number
  // without any unit.
  spins_ = {{Density, kDensityUnit}, {Viscosity, 1}, {Velocity, 1}, {cf_E, kStiffnessUnit},
            {cf_Nu, 1},             {alfa, 1},      {beta, 1},     {zetta, 1}};
  // The cell lists stay empty until the first ShowGrid; until then GridValue parses the text of
  // the cells.
  grids_ = {{C, {}}, {E, {}}, {Eps, {}}};
  return panel;
}

// ---------------------------------------------------------------- list

int TMaterialForm::SelectedRecord() const {
  // A row counts only when it is both current and selected, as Qt keeps the two apart. The result
  // is the record number from names_, not the row: with record 1 deleted, row 1 may stand for
  // record 2.
  const int position = NameList->currentRow();
  if (position < 0 || position >= static_cast<int>(names_.size()) || NameList->currentItem() == nullptr ||
      !NameList->currentItem()->isSelected())
    return -1;
  return names_[static_cast<size_t>(position)].Index;
}

void TMaterialForm::FillNames() {
  // Clearing and filling the list can change the current row, and the flag keeps that from loading
  // a record halfway through. It is simply set to false at the end, so this must not be called
  // from code that still needs it true.
  showing_ = true;
  names_ = base_ ? base_->GetNames() : std::vector<MaterialListEntry>{};
  NameList->clear();
  for (const MaterialListEntry& entry : names_) NameList->addItem(QString::fromStdString(entry.Name));
  NameList->setCurrentRow(-1);
  showing_ = false;
}

// Moves the selection without loading the record, since showing_ blocks the signal; callers that
// want the controls refreshed call NameListClick next. A position outside the list, such as -1,
// clears the current row.
void TMaterialForm::SelectPosition(int position) {
  showing_ = true;
  if (position >= 0 && position < NameList->count()) {
    NameList->setCurrentRow(position);
    NameList->item(position)->setSelected(true);
  } else {
    NameList->setCurrentRow(-1);
  }
  showing_ = false;
}

void TMaterialForm::SelectName(const std::string& name) {
  // Names are compared exactly and the first match wins; without a match nothing stays selected.
  for (size_t p = 0; p < names_.size(); ++p)
    if (names_[p].Name == name) return SelectPosition(static_cast<int>(p));
  SelectPosition(-1);
}

void TMaterialForm::NameListClick() {
  const int record_index = SelectedRecord();
  if (record_index < 0 || base_ == nullptr) return;
  // The base reads and writes at its current index, which PassMaterialsToAreas also moves, so each
  // handler that reads, writes or deletes a record sets the index first.
  base_->SetCurrentIndex(record_index);
  MaterialRecord record;
  if (!base_->ReadCurrent(record)) return;
  ShowRecord(record);
  MaterialTypeClick();
}

void TMaterialForm::BitBtn1Click() {
  const int record_index = SelectedRecord();
  if (record_index < 0 || base_ == nullptr) return;
  const int position = NameList->currentRow();
  base_->SetCurrentIndex(record_index);
  MaterialRecord record;
  if (!base_->ReadCurrent(record)) return;  // the base's own box has said why
  // The copy is the state before editing. MaterialEditRefusal compares the edited record with it,
  // so it has to be taken before Collect overwrites the fields.
  const MaterialRecord stored = record;
  if (NameRefused(record_index, LimitMaterialName(MaterialName->text().toStdString()))) return;
  if (!Collect(record)) return;
  // What MPROP would refuse is refused here too, in its words, before the
  // base is touched.
  MaterialPropertyChange refused;
  const std::string refusal = MaterialEditRefusal(stored, record, &refused);
  if (!refusal.empty()) {
    // Opens the page of the refused property before the message appears, but not when the material
    // type hides that page's tab.
    if (QWidget* page = PageOf(refused.prop); page != nullptr && PageControl->isTabVisible(PageControl->indexOf(page)))
      PageControl->setCurrentWidget(page);
    Services().MessageBox(refusal, kMaterialCaption, MessageButtons::Ok, MessageKind::Error);
    return;
  }
  base_->SetCurrentIndex(record_index);
  if (!base_->WriteCurrent(record)) return;
  // Follows a successful write only: from here on Cancel keeps this record as saved while still
  // undoing the rest.
  snapshot_.Keep(*base_, record_index);
  // The name may have changed, so the list is rebuilt. That drops the selection, and the saved row
  // is chosen again by its position.
  FillNames();
  SelectPosition(position);
  NameListClick();  // shows what was stored (the type's rules applied)
  PassMaterialsToAreas();
}

QWidget* TMaterialForm::PageOf(const std::string& prop) const {
  // The groups mirror where BuildPages puts the controls, so moving a control to another page
  // needs a change here too. An unlisted property gives nullptr, and the caller then leaves the
  // page as it is.
  if (prop == "DENS" || prop == "VISC" || prop == "VEL") return General;
  if (prop == "E" || prop == "NU" || prop == "CM") return Viscoelastic;
  if (prop == "EM") return Piezomodules;
  if (prop == "EPSM") return Dielectric;
  if (prop == "ALPHA" || prop == "BETA" || prop == "ZETA") return DempferConsts;
  return nullptr;
}

bool TMaterialForm::NameRefused(int record_index, const std::string& name) const {
  std::string problem;
  if (MaterialNameKey(name).empty()) {
    problem = kEmptyMaterialName;
  } else if (!MaterialNameFitsBase(name)) {
    problem = MaterialNameCodePageText(name);
  } else {
    // The record's own entry is skipped, so saving under an unchanged name passes. The message
    // counts records from 1: a twin at Index 4 is reported as record 5.
    for (const MaterialListEntry& entry : names_)
      if (entry.Index != record_index && SameMaterialName(entry.Name, name)) {
        problem = FormatText(kTwinMaterialName, {entry.Name, entry.Index + 1});
        break;
      }
  }
  if (problem.empty()) return false;
  MaterialName->setFocus();
  Services().MessageBox(problem, kMaterialCaption, MessageButtons::Ok, MessageKind::Error);
  return true;
}

void TMaterialForm::BitBtn2Click() {
  // Taken before the restore, because FillNames clears the selection. The record is looked up
  // again by its number: if it was added and is now gone, the first row is chosen, or none when
  // the list is empty.
  const int record_index = SelectedRecord();
  const bool base_back = base_ != nullptr && snapshot_.Restore(*base_);
  if (base_back) {
    PassMaterialsToAreas();  // areas that lost a deleted material get it back
    // The same material stays chosen when it is still there, else the first.
    FillNames();
    int position = names_.empty() ? -1 : 0;
    for (size_t p = 0; p < names_.size(); ++p)
      if (names_[p].Index == record_index) position = static_cast<int>(p);
    SelectPosition(position);
  }
  // Runs whether or not the base was put back, so unsaved edits in the controls are replaced by
  // the stored record in both cases.
  NameListClick();
}

void TMaterialForm::AddBtnClick() {
  if (base_ == nullptr || !base_->AppendEmpty()) return;
  FillNames();
  // Relies on the appended record being the last entry of the refilled list.
  SelectPosition(NameList->count() - 1);
  NameListClick();
}

void TMaterialForm::DelBtnClick() {
  const int record_index = SelectedRecord();
  if (record_index < 0 || base_ == nullptr) return;
  const int position = NameList->currentRow();
  if (!ConfirmDeletion(record_index, names_[static_cast<size_t>(position)].Name)) return;
  base_->SetCurrentIndex(record_index);
  base_->DeleteCurrent();
  FillNames();
  // The row that moves up into the gap is chosen. Deleting row 4 of five leaves four rows and
  // selects row 3; deleting the only one gives -1, so nothing is selected and NameListClick
  // returns at once.
  SelectPosition(std::min(std::max(0, position), NameList->count() - 1));
  NameListClick();
}

bool TMaterialForm::ConfirmDeletion(int record_index, const std::string& name) const {
  std::string text = FormatText(kDeleteMaterialQuestion, {name});
  std::string users;
  if (areas_ != nullptr)
    for (int i = 1; i < areas_->Count(); ++i) {
      const SubAreaPoint& area = areas_->GetItem(i);
      if (!area.IsHole && area.MaterialIndex == record_index) users += (users.empty() ? "" : ", ") + std::to_string(i);
    }
  if (!users.empty())
    text += FormatText(users.find(',') == std::string::npos ? kDeleteMaterialUsedByOne : kDeleteMaterialUsed, {users});
  text += kDeleteMaterialCancel;
  return Services().MessageBox(text, kMaterialCaption, MessageButtons::YesNo, MessageKind::Question) ==
         MessageAnswer::Yes;
}

void TMaterialForm::CloseBtnClick() {
  // Must come before close(), which leads to closeEvent and hides the window.
  PassMaterialsToAreas();
  close();
}

// Packing renumbers the records: the list is refilled and the material that
// was selected stays selected, found by its name.
void TMaterialForm::BitBtn3Click() {
  if (base_ == nullptr) return;
  const int position = NameList->currentRow();
  // The name is read before packing, because the record numbers in names_ no longer hold
  // afterwards. SelectName does not load the record, so unsaved edits in the controls stay.
  const std::string selected =
      SelectedRecord() >= 0 ? names_[static_cast<size_t>(position)].Name : std::string();
  base_->Pack();
  TakeSnapshot();  // the deleted records are gone for good
  FillNames();
  if (!selected.empty()) SelectName(selected);
}

void TMaterialForm::PassMaterialsToAreas() {
  if (base_ == nullptr || areas_ == nullptr) return;
  // Areas are matched by material name, and each match receives the current record number and its
  // own copy of the record. An area whose name fits no readable entry is left as it was. The
  // base's current index ends on the last entry.
  for (const MaterialListEntry& entry : base_->GetNames()) {
    MaterialRecord record;
    base_->SetCurrentIndex(entry.Index);
    if (!base_->ReadCurrent(record)) continue;
    for (int i = 1; i < areas_->Count(); ++i) {
      SubAreaPoint& area = areas_->GetItem(i);
      if (area.MaterialName != entry.Name) continue;
      area.MaterialName = entry.Name;
      area.MaterialIndex = entry.Index;
      area.Material = record;
    }
  }
  if (areas_changed) areas_changed();
}

void TMaterialForm::closeEvent(QCloseEvent* event) {
  hide();  // the window lives for the whole run
  // Ignoring the event cancels Qt's own closing, so the form and its controls remain for the next
  // showing.
  event->ignore();
}

void TMaterialForm::showEvent(QShowEvent* event) {
  // Taken at each showing and not in the constructor, since the same window is hidden and shown
  // again: Cancel goes back to the latest opening.
  TakeSnapshot();
  QDialog::showEvent(event);
}

void TMaterialForm::TakeSnapshot() {
  if (base_ != nullptr) snapshot_.Take(*base_);
}

// ---------------------------------------------------------------- showing and collecting

int TMaterialForm::Type() const { return std::max(0, types_->checkedId()); }

void TMaterialForm::ShowSpin(ojSpinBox* box, double value) {
  for (ExactSpin& spin : spins_)
    if (spin.Box() == box) spin.Show(value);
}

void TMaterialForm::ShowGrid(QTableWidget* grid, int columns, int rows,
                             const std::function<double(int c, int r)>& value, double scale) {
  for (auto& [shown_grid, cells] : grids_) {
    if (shown_grid != grid) continue;
    // Cells are stored column by column, and GridValue uses the same formula: in the 6 by 3 grid
    // E, column 4, row 1 lands at 4 * 3 + 1 = 13. A stiffness of 1.39e11 is shown as "13.9", with
    // the exact value kept beside that text.
    cells.assign(static_cast<size_t>(columns * rows), {});
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        const double exact = value(c, r);
        const std::string text = ExactNumberText(exact / scale);
        grid->item(r, c)->setText(QString::fromStdString(text));
        cells[static_cast<size_t>(c * rows + r)] = {text, exact};
      }
  }
}

void TMaterialForm::ShowRecord(const MaterialRecord& record) {
  showing_ = true;
  MaterialName->setText(QString::fromStdString(record.Name));
  // A TYPE outside 0 to 4 leaves the button that was checked before.
  if (record.TYPE >= 0 && record.TYPE < 5) MaterialTypeItems[static_cast<size_t>(record.TYPE)]->setChecked(true);
  ShowSpin(Density, record.DENS);
  ShowSpin(Velocity, record.VEL);
  ShowSpin(Viscosity, record.VISC);
  ShowSpin(cf_E, record.E);
  ShowSpin(cf_Nu, record.NU);
  ShowSpin(alfa, record.ALPHA);
  ShowSpin(beta, record.BETA);
  ShowSpin(zetta, record.ZETA);
  ShowGrid(C, 6, 6, [&](int c, int r) { return record.CM[static_cast<size_t>(c)][static_cast<size_t>(r)]; },
           kStiffnessUnit);
  ShowGrid(E, 6, 3, [&](int c, int r) { return record.EM[static_cast<size_t>(c)][static_cast<size_t>(r)]; }, 1);
  ShowGrid(Eps, 3, 3, [&](int c, int r) { return record.EPSM[static_cast<size_t>(c)][static_cast<size_t>(r)]; },
           kPermittivityUnit);
  showing_ = false;
}

double TMaterialForm::SpinValue(ojSpinBox* box) const {
  for (const ExactSpin& spin : spins_)
    if (spin.Box() == box) return static_cast<double>(spin.Taken());
  return box->Value();
}

bool TMaterialForm::GridValue(QTableWidget* grid, int column, int row, double scale, double& value) const {
  const std::string text = CellText(grid, column, row);
  for (const auto& [shown_grid, cells] : grids_) {
    if (shown_grid != grid) continue;
    const size_t at = static_cast<size_t>(column * grid->rowCount() + row);
    // Unchanged text returns the stored value itself, because dividing by the unit and multiplying
    // again could alter its last digits. Texts written by cf_EChange are not recorded in grids_,
    // so where they differ they are parsed like typed ones.
    if (at < cells.size() && cells[at].text == text) {
      value = cells[at].exact;
      return true;
    }
  }
  const auto parsed = ParseReal(WithoutBlanksInCell(text));
  // Tested after scaling: "1e300" is a valid number, but in the stiffness grid it becomes 1e310,
  // beyond the range of a double.
  if (!parsed || !std::isfinite(static_cast<double>(*parsed * scale))) return false;
  value = static_cast<double>(*parsed) * scale;
  return true;
}

bool TMaterialForm::Collect(MaterialRecord& record) {
  struct GridOf {
    QTableWidget* grid;
    double scale;
    QWidget* page;
  };
  // Cells are written into the record as they are read, so after a false return it is partly
  // changed and the caller has to drop it. Pages hidden for the current type are read as well.
  for (const GridOf& g : {GridOf{C, kStiffnessUnit, Viscoelastic}, GridOf{E, 1, Piezomodules},
                          GridOf{Eps, kPermittivityUnit, Dielectric}}) {
    for (int c = 0; c < g.grid->columnCount(); ++c)
      for (int r = 0; r < g.grid->rowCount(); ++r) {
        double value = 0;
        if (!GridValue(g.grid, c, r, g.scale, value)) {
          PageControl->setCurrentWidget(g.page);
          Services().MessageBox(
              FormatText(kBadMaterialCell, {c + 1, r + 1, PageControl->tabText(PageControl->indexOf(g.page)).toStdString()}),
              kMaterialCaption, MessageButtons::Ok, MessageKind::Error);
          return false;
        }
        const size_t i = static_cast<size_t>(c), j = static_cast<size_t>(r);
        if (g.grid == C) record.CM[i][j] = value;
        else if (g.grid == E) record.EM[i][j] = value;
        else record.EPSM[i][j] = value;
      }
  }
  if (RefuseUnreadNumber({Density, Viscosity, Velocity, cf_E, cf_Nu, alfa, beta, zetta}, kMaterialCaption))
    return false;
  // The name is cut by the same function as in BitBtn1Click, so the name stored is the one
  // NameRefused checked.
  record.Name = LimitMaterialName(MaterialName->text().toStdString());
  record.TYPE = Type();
  record.DENS = SpinValue(Density);
  record.VISC = SpinValue(Viscosity);
  record.VEL = SpinValue(Velocity);
  record.E = SpinValue(cf_E);
  record.NU = SpinValue(cf_Nu);
  record.ALPHA = SpinValue(alfa);
  record.BETA = SpinValue(beta);
  record.ZETA = SpinValue(zetta);
  return true;
}

// ---------------------------------------------------------------- dependent controls

void TMaterialForm::MaterialTypeClick() {
  // Changes only what can be seen or edited; no value is reset, and hidden ones are still saved.
  // The isotropic grid is read-only because cf_EChange fills it. The tests with "<" need the
  // acoustic medium to have the highest type number.
  const int t = Type();
  IzotropicPanel->setEnabled(t == kIsotropicMaterial);
  C->setEditTriggers(t != kIsotropicMaterial ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  const bool piezo = t == kPiezoelectricMaterial || t == kPiezoceramicMaterial;
  PageControl->setTabVisible(PageControl->indexOf(Piezomodules), piezo);
  Panel6->setVisible(piezo);
  PageControl->setTabVisible(PageControl->indexOf(Viscoelastic), t < kAcousticMedium);
  PageControl->setTabVisible(PageControl->indexOf(DempferConsts), t < kAcousticMedium);
  GroupBox1->setVisible(t == kAcousticMedium);
}

void TMaterialForm::cf_EChange() {
  // The modulus goes to N/m² for the calculation and the result is divided by the same unit for
  // the grid. The cells receive full precision, since the painter does the rounding.
  const double e = cf_E->Value() * kStiffnessUnit;
  const double nu = cf_Nu->Value();
  // ν = 0.5 and ν = -1 have no isotropic stiffness: the grid keeps its values.
  if (IsotropicStiffnessUndefined(nu)) return;
  const StiffnessMatrix stiffness = IsotropicStiffness(e, nu);
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 6; ++r)
      C->item(r, c)->setText(QString::fromStdString(
          ExactNumberText(stiffness[static_cast<size_t>(c)][static_cast<size_t>(r)] / kStiffnessUnit)));
}

// An acoustic medium's damping follows from its constants; the boxes show it
// in the units it is stored in (density in kg/m³).
void TMaterialForm::DensityChange() {
  if (Type() == kAcousticMedium) {
    // The damping is the square of the density in kg/m³: a box value of 1 means 1000 and gives
    // 1000000. The other constant also depends on density, hence the call that follows.
    const double density = Density->Value() * kDensityUnit;
    alfa->SetValue(density * density);
  }
  ViscosityChange();
}

void TMaterialForm::ViscosityChange() {
  if (Type() != kAcousticMedium) return;
  const double density = Density->Value();
  const double velocity = Velocity->Value();
  // Both values are divisors, so near zero the box keeps its earlier number. Otherwise the result
  // is viscosity / (velocity² * density in kg/m³): viscosity 3, velocity 1000 and density 1 give 3
  // / (1e6 * 1000) = 3e-9.
  if (std::fabs(density) < 1e-6 || std::fabs(velocity) < 1e-6) return;
  beta->SetValue(Viscosity->Value() / (velocity * velocity * density * kDensityUnit));
}

}  // namespace morvis
