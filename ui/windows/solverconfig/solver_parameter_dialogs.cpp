/*
 * Lets the user edit the solver parameters held in the shared SolverParameters() record. A dialog
 * fills its fields from the record when it is built; its accept() reads them into a local copy,
 * and only when every field passes does the copy replace the record and a save function run.
 * DATA1, DATA17 and DATA18 share one dialog class driven by a layout table, while DATA19 has a
 * form of its own. The functions at the end run the dialogs modally, singly or as a series chosen
 * by task kind.
 */
#include "ui/windows/solverconfig/solver_parameter_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "solving/config/solver_parameter_table.h"
#include "solving/config/solver_parameters.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/windows/point_entry.h"

namespace morvis {
namespace {

constexpr const char* kParameterDialogCaption = "MORVIS solver";
// Filled with the label, the minimum and the maximum, in that order.
constexpr const char* kParameterOutOfRange = "%s: значение вне пределов %d..%d";
constexpr const char* kParameterNotANumber = "%s: нужно число";
constexpr const char* kParameterOutOfFiles = "%s: для файлов решателя нужен %s";
// The shift and the band are typed in Hz; the input file gets them times 2π.
constexpr const char* kShearLabel = "Сдвиг, Гц";
constexpr const char* kW1Label = "w1, Гц";
constexpr const char* kW2Label = "w2, Гц";

using ParametersRecord = SolverParametersRecord;

// Describes one whole dialog. `sub_key` together with a field's value name finds the limits of an
// integer field in kSolverParameterTable. `save` takes no values, because it runs after accept()
// has put them into the shared record.
struct ParameterDialogLayout {
  int number;
  const char* caption;
  int height;
  const char* sub_key;
  std::vector<SolverParameterField> fields;
  bool (*save)();
};

// Built on the first call and kept until the program ends, so pointers into it stay valid. In each
// field one of the two member pointers is set and the other is null; that choice decides between
// an integer box and a real one. A new dialog needs a row here and, for its integer fields,
// entries in the parameter table.
const std::vector<ParameterDialogLayout>& ParameterDialogLayouts() {
  static const std::vector<ParameterDialogLayout> layouts{
      {1, "DATA1.TXT parameters", 150, kData1SubKey,
       {{"Task type:", "TaskType", &ParametersRecord::TaskType, nullptr,
         "Плоские задачи: 2 — плоское напряжённое состояние, 0 и 1 — плоская деформация. "
         "Осесимметричные задачи его не читают."},
        {"Scheme:", "Scheme", &ParametersRecord::Scheme, nullptr,
         "Запас памяти под профиль матрицы (во сколько раз больше исходного), 3 обычно; больше, если решатель "
         "сообщит, что профиль не поместился."},
        {"Omega:", "Omega", nullptr, &ParametersRecord::Omega,
         "Круговая частота установившихся колебаний ω, рад/с (ω = 2πf); 0 — статика."}},
       SaveData1Parameters},
      {17, "DATA17.TXT parameters", 120, kData17SubKey, {{"BetaPhi:", "BetaPhi", nullptr, &ParametersRecord::BetaPhi}},
       SaveData17Parameters},
      {18, "DATA18.TXT parameters", 150, kData18SubKey,
       {{"Gamma:", "Gamma", nullptr, &ParametersRecord::Gamma}, {"BetaNew:", "BetaNew", nullptr, &ParametersRecord::BetaNew}},
       SaveData18Parameters},
  };
  return layouts;
}

const SolverParameterEntry& ParameterTableEntry(const char* sub_key, const char* value_name) {
  // string_view compares the characters; comparing the bare pointers would test addresses.
  for (const SolverParameterEntry& entry : kSolverParameterTable)
    if (std::string_view(entry.sub_key) == sub_key && std::string_view(entry.value_name) == value_name) return entry;
  // Reached when a layout names an integer field that the table lacks, which is a mistake in the
  // program and not in the user's input.
  throw std::logic_error(std::string("no solver parameter ") + sub_key + " " + value_name);
}

// An integer field: the range the input files carry.
ojSpinBox* IntegerParameterBox(QWidget* parent, const SolverParameterEntry& entry) {
  auto* box = new ojSpinBox(parent);
  box->setObjectName(entry.value_name);
  box->SetDecimalPart(0);
  box->SetHigherPart(6);
  box->SetStep(1);
  // The same two limits are tested again on Ok by TakeIntegerParameter, which also names them in
  // its message.
  box->SetMax(static_cast<double>(entry.max));
  box->SetMin(static_cast<double>(entry.min));
  box->setMinimumSize(110, 21);
  return box;
}

// Sets no limits: a real value is judged on Ok by TakeRealParameter. The callers wrap the box in
// an ExactSpin and pass the number in and out through that.
ojSpinBox* RealParameterBox(QWidget* parent, const char* name) {
  auto* box = new ojSpinBox(parent);
  box->setObjectName(name);
  box->SetDecimalPart(6);
  box->SetStep(0.01);
  box->setMinimumSize(130, 21);
  return box;
}

// Only tells the user. The Take functions return false after it, and accept() then returns early,
// which leaves the dialog open for a correction.
void RefuseParameter(const std::string& text) {
  Services().MessageBox(text, kParameterDialogCaption, MessageButtons::Ok, MessageKind::Warning);
}

// A typed integer inside its range; false after saying why not.
bool TakeIntegerParameter(ojSpinBox* box, const SolverParameterEntry& entry, const char* label, std::int32_t& value) {
  // The typed text has to be parsed before Value() and TextValid() are asked about it.
  box->ParseText();
  const double number = box->Value();
  if (!box->TextValid() || number < static_cast<double>(entry.min) || number > static_cast<double>(entry.max)) {
    RefuseParameter(FormatText(kParameterOutOfRange, {std::string(label), entry.min, entry.max}));
    return false;
  }
  // Rounded to the nearest whole number, so 2.6 becomes 3. The range test comes first, so the cast
  // gets a number within the table's limits. On a refusal `value` keeps what it had.
  value = static_cast<std::int32_t>(std::lround(number));
  return true;
}

// No number at all and a number the solver files cannot carry get different messages. `value` is
// assigned only on success.
bool TakeRealParameter(std::optional<long double> number, const char* label, long double& value) {
  if (!number) {
    RefuseParameter(FormatText(kParameterNotANumber, {std::string(label)}));
    return false;
  }
  // Where long double is wider than double, a number such as 1e400 turns infinite in the cast and
  // is refused here, as is NaN.
  if (!std::isfinite(static_cast<double>(*number)) || !SolverRealSound(*number)) {
    RefuseParameter(FormatText(kParameterOutOfFiles, {std::string(label), std::string(kSolverRealRange)}));
    return false;
  }
  value = *number;
  return true;
}

// Ok at the bottom left (default), Cancel at the bottom right.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
  // The buttons are handed back through the reference parameters, which the callers bind to their
  // OkButton and CancelButton members. The dialog owns both; the row gets its owner when the
  // caller adds it to a layout.
  ok = new QPushButton("Ok", dialog);
  ok->setDefault(true);
  cancel = new QPushButton("Cancel", dialog);
  // accept() is virtual, so the click runs the checks of the derived dialog. Cancel goes to
  // reject(), which leaves the shared record alone.
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout();
  row->addWidget(ok);
  row->addStretch();
  row->addWidget(cancel);
  return row;
}

}  // namespace

// ---------------------------------------------------------------- DATA1, DATA17, DATA18

TSolverParameterDialog::TSolverParameterDialog(int number, QWidget* owner) : QDialog(owner), number_(number) {
  // Looked up by number: 1, 17 and 18 have a layout, and another number throws before any child
  // widget is made.
  const ParameterDialogLayout* layout = nullptr;
  for (const ParameterDialogLayout& l : ParameterDialogLayouts())
    if (l.number == number) layout = &l;
  if (layout == nullptr) throw std::logic_error("no parameter dialog DATA" + std::to_string(number));
  sub_key_ = layout->sub_key;
  setObjectName(QString("Data%1ParametersDialog").arg(number));
  setWindowTitle(layout->caption);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(250, layout->height);

  auto* grid = new QGridLayout();
  grid->setColumnMinimumWidth(0, 92);
  const ParametersRecord& record = SolverParameters();
  int line = 0;
  for (const SolverParameterField& field : layout->fields) {
    auto* label = new QLabel(field.label, this);
    grid->addWidget(label, line, 0);
    // Just the integer fields are looked up in the parameter table; a real field needs no entry
    // for this.
    ojSpinBox* box = field.integer ? IntegerParameterBox(this, ParameterTableEntry(sub_key_, field.value_name))
                                   : RealParameterBox(this, field.value_name);
    grid->addWidget(box, line, 1);
    if (field.hint != nullptr) {
      // The numbers mean nothing by themselves: what they select, under them.
      auto* hint = new QLabel(QString::fromUtf8(field.hint), this);
      hint->setObjectName(QString(field.value_name) + "Hint");
      hint->setWordWrap(true);
      hint->setStyleSheet("color: #505050;");
      label->setToolTip(hint->text());
      box->setToolTip(hint->text());
      // The hint takes a grid row of its own across both columns. In DATA1, where each field has
      // one, the fields sit in rows 0, 2 and 4 and the hints in rows 1, 3 and 5.
      grid->addWidget(hint, ++line, 0, 1, 2);
    }
    Row row{field, ExactSpin(box, 1)};
    // The member pointer that reads the record here is the one accept() writes through, so a field
    // returns to the place it came from. Integers are widened so that both kinds go through the
    // same Show().
    row.spin.Show(field.integer ? static_cast<long double>(record.*field.integer) : record.*field.real);
    rows_.push_back(row);
    ++line;
  }
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addStretch();
  column->addLayout(OkCancelRow(this, OkButton, CancelButton));
  // Wider, and as tall as its hints need (the hints wrap).
  if (std::any_of(layout->fields.begin(), layout->fields.end(), [](const auto& f) { return f.hint != nullptr; })) {
    constexpr int kWithHints = 400;
    // Done after the layout is filled, because heightForWidth() asks it how tall the wrapped hints
    // become. It gives -1 when the height does not depend on the width, and then the height from
    // the table wins.
    resize(kWithHints, std::max(layout->height, heightForWidth(kWithHints)));
  }
}

// The name has to match exactly, including case; an unknown one gives null. The box stays owned by
// the dialog.
ojSpinBox* TSolverParameterDialog::Field(const char* value_name) const {
  for (const Row& row : rows_)
    if (std::string_view(row.field.value_name) == value_name) return row.spin.Box();
  return nullptr;
}

// Starts from a copy of the whole record, so parameters that belong to other dialogs pass through
// unchanged. The first refused field returns without calling QDialog::accept(), which keeps the
// dialog open and the shared record as it was.
void TSolverParameterDialog::accept() {
  // Everything is checked before anything is taken: all or nothing.
  ParametersRecord values = SolverParameters();
  for (const Row& row : rows_) {
    if (row.field.integer) {
      if (!TakeIntegerParameter(row.spin.Box(), ParameterTableEntry(sub_key_, row.field.value_name), row.field.label,
                       values.*row.field.integer))
        return;
    } else {
      // Parsed first, so that Taken() sees what was typed last.
      row.spin.Box()->ParseText();
      if (!TakeRealParameter(row.spin.Taken(), row.field.label, values.*row.field.real)) return;
    }
  }
  // The record has to be replaced before save() runs, since save() is given no values.
  SolverParameters() = values;
  for (const ParameterDialogLayout& l : ParameterDialogLayouts())
    if (l.number == number_) l.save();
  QDialog::accept();
}

// ---------------------------------------------------------------- DATA19

TData19form::TData19form(QWidget* owner) : QDialog(owner) {
  setObjectName("Data19form");
  setWindowTitle("DATA19.TXT parameters");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const ParametersRecord& record = SolverParameters();

  Frequencies = new QGroupBox(QString::fromUtf8(" Частоты: "), this);
  frequencies_ = new QButtonGroup(this);
  auto* frequency_row = new QHBoxLayout(Frequencies);
  const char* frequency_items[2] = {"Выборочно", "Интервал"};
  for (int i = 0; i < 2; ++i) {
    FrequencyItems[i] = new QRadioButton(QString::fromUtf8(frequency_items[i]), Frequencies);
    frequencies_->addButton(FrequencyItems[i], i);
    frequency_row->addWidget(FrequencyItems[i]);
  }
  // EigenTaskType 1 chooses the interval; another value chooses the first button.
  FrequencyItems[record.EigenTaskType == 1 ? 1 : 0]->setChecked(true);

  auto* grid = new QGridLayout();
  grid->setColumnMinimumWidth(0, 92);
  int line = 0;
  // Appends one row of label and field and moves `line` on. The label is returned because those of
  // w1 and w2 are hidden together with their boxes.
  const auto add = [&](const char* label, QWidget* field) {
    // One line each: a wrapped label in a grid gets the height of one line
    // and loses its second.
    auto* text = new QLabel(QString::fromUtf8(label), this);
    grid->addWidget(text, line, 0);
    grid->addWidget(field, line, 1);
    ++line;
    return text;
  };
  EquNum = IntegerParameterBox(this, ParameterTableEntry(kData19SubKey, "EquNum"));
  // Integers go straight into the box. The real fields go through the ExactEdit and ExactSpin
  // members, which accept() asks for the number again.
  EquNum->SetValue(record.EquNum);
  add("Максимальное число уравнений", EquNum);
  MaxEigenNum = IntegerParameterBox(this, ParameterTableEntry(kData19SubKey, "MaxEigenNum"));
  MaxEigenNum->SetValue(record.MaxEigenNum);
  add("Максимальное число собственных чисел", MaxEigenNum);
  MaxIterNum = IntegerParameterBox(this, ParameterTableEntry(kData19SubKey, "MaxIterNum"));
  MaxIterNum->SetValue(record.MaxIterNum);
  add("Максимальное количество итераций", MaxIterNum);
  EigenNum = IntegerParameterBox(this, ParameterTableEntry(kData19SubKey, "EigenNum"));
  EigenNum->SetValue(record.EigenNum);
  add("Число вычисляемых собственных чисел", EigenNum);
  Nev = new QLineEdit(this);
  Nev->setObjectName("Nev");
  TypeCommaAsPoint(Nev);
  nev_ = ExactEdit(Nev);
  nev_.Show(record.Nev);
  add("Точность", Nev);
  Shear = new QLineEdit(this);
  Shear->setObjectName("Shear");
  TypeCommaAsPoint(Shear);
  shear_ = ExactEdit(Shear);
  shear_.Show(record.Shear);
  add(kShearLabel, Shear);
  W1 = RealParameterBox(this, "w1");
  w1_ = ExactSpin(W1, 1);
  w1_.Show(record.W1);
  W1Label = add(kW1Label, W1);
  W2 = RealParameterBox(this, "w2");
  w2_ = ExactSpin(W2, 1);
  w2_.Show(record.W2);
  W2Label = add(kW2Label, W2);

  NeedVector = new QCheckBox(QString::fromUtf8("Вычислять собственные векторы"), this);
  NeedVector->setObjectName("NeedVector");
  NeedVector->setChecked(record.NeedVector);
  Scheme = new QGroupBox(QString::fromUtf8(" Схема решателя "), this);
  scheme_ = new QButtonGroup(this);
  auto* scheme_row = new QHBoxLayout(Scheme);
  const char* schemes[5] = {"LA", "SA", "LM", "SM", "BE"};
  for (int i = 0; i < 5; ++i) {
    SchemeItems[i] = new QRadioButton(schemes[i], Scheme);
    scheme_->addButton(SchemeItems[i], i);
    scheme_row->addWidget(SchemeItems[i]);
  }
  // The record counts schemes from 1 and the buttons from 0: 1 is "LA" and 5 is "BE". A number
  // outside 1 to 5 falls back to index 2, "LM".
  SchemeItems[record.EigenScheme >= 1 && record.EigenScheme <= 5 ? record.EigenScheme - 1 : 2]->setChecked(true);

  auto* column = new QVBoxLayout(this);
  column->addWidget(Frequencies);
  column->addLayout(grid);
  column->addWidget(NeedVector);
  column->addWidget(Scheme);
  column->addLayout(OkCancelRow(this, OkButton, CancelButton));
  connect(frequencies_, &QButtonGroup::idClicked, this, [this](int) { FrequenciesClicked(); });
  // Checking a button from code does not emit idClicked, so the first showing or hiding of the
  // band rows is done by hand. It has to come after the boxes and labels of w1 and w2 exist.
  FrequenciesClicked();
}

// The band limits matter only for an interval of frequencies.
void TData19form::FrequenciesClicked() {
  // Asks the group and not the signal's argument, so the constructor can call this too. Hiding
  // does not clear the limits: accept() still reads, checks and stores them.
  const bool interval = frequencies_->checkedId() == 1;
  for (QWidget* widget : {static_cast<QWidget*>(W1), static_cast<QWidget*>(W2), static_cast<QWidget*>(W1Label),
                          static_cast<QWidget*>(W2Label)})
    widget->setVisible(interval);
  // The window grows with the band's rows and shrinks again without them.
  if (QLayout* rows = layout()) rows->activate();
  // The layout has been recalculated just before, so the new size already counts or leaves out the
  // two rows.
  adjustSize();
}

void TData19form::accept() {
  // Works on a copy as the other dialog does: a refusal below returns with the shared record
  // untouched and the window open.
  ParametersRecord values = SolverParameters();
  values.EigenTaskType = frequencies_->checkedId() == 1 ? 1 : 0;
  struct IntegerField {
    ojSpinBox* box;
    const char* name;
    const char* label;
    std::int32_t ParametersRecord::*field;
  };
  // Checked in the order shown on screen, so the first message concerns the topmost wrong field.
  // The name finds the limits, the label goes into the message, and the member pointer says where
  // the number is stored.
  for (const IntegerField& f : {IntegerField{EquNum, "EquNum", "Максимальное число уравнений", &ParametersRecord::EquNum},
                                IntegerField{MaxEigenNum, "MaxEigenNum", "Максимальное число собственных чисел",
                                             &ParametersRecord::MaxEigenNum},
                                IntegerField{MaxIterNum, "MaxIterNum", "Максимальное количество итераций",
                                             &ParametersRecord::MaxIterNum},
                                IntegerField{EigenNum, "EigenNum", "Число вычисляемых собственных чисел",
                                             &ParametersRecord::EigenNum}})
    if (!TakeIntegerParameter(f.box, ParameterTableEntry(kData19SubKey, f.name), f.label, values.*f.field)) return;
  if (!TakeRealParameter(nev_.Taken(), "Точность", values.Nev)) return;
  if (!TakeRealParameter(shear_.Taken(), "Сдвиг", values.Shear)) return;
  // The spin boxes need their text parsed before Taken(); the line edits above are read without
  // that step.
  W1->ParseText();
  W2->ParseText();
  // The second limit is not looked at once the first is refused, so one message appears at a time.
  if (!TakeRealParameter(w1_.Taken(), "w1", values.W1) || !TakeRealParameter(w2_.Taken(), "w2", values.W2)) return;
  values.NeedVector = NeedVector->isChecked();
  // Reverses the constructor's mapping: "SM" has id 3 and is stored as 4. With no button chosen
  // the id is -1, which is stored as 1.
  values.EigenScheme = std::max(0, scheme_->checkedId()) + 1;
  SolverParameters() = values;
  // Runs after the record is replaced, because it is given no values of its own.
  SaveData19Parameters();
  QDialog::accept();
}

// ---------------------------------------------------------------- entry points

bool ShowData1ParametersDialog(QWidget* owner) { return TSolverParameterDialog(1, owner).exec() == QDialog::Accepted; }
// exec() blocks until the dialog closes, so a temporary object is enough. True means that Ok
// passed the checks; Cancel and closing the window give false.
bool ShowData17ParametersDialog(QWidget* owner) {
  return TSolverParameterDialog(17, owner).exec() == QDialog::Accepted;
}
bool ShowData18ParametersDialog(QWidget* owner) {
  return TSolverParameterDialog(18, owner).exec() == QDialog::Accepted;
}
bool ShowData19ParametersDialog(QWidget* owner) { return TData19form(owner).exec() == QDialog::Accepted; }

// Runs the dialogs that belong to a task kind one after another and returns true only if each was
// accepted. They save separately: for kind 4, Ok on DATA1 followed by Cancel on DATA17 keeps the
// DATA1 values, skips DATA18 and returns false.
bool EditSolverParametersOfTaskKind(QWidget* owner, int task_kind) {
  std::vector<bool (*)(QWidget*)> dialogs;
  switch (task_kind) {
    case 1:
    case 2: dialogs = {ShowData1ParametersDialog}; break;
    case 3: dialogs = {ShowData19ParametersDialog}; break;
    case 4:
    case 5: dialogs = {ShowData1ParametersDialog, ShowData17ParametersDialog, ShowData18ParametersDialog}; break;
    // An unknown kind opens nothing and gives the same result as a cancelled dialog.
    default: return false;
  }
  for (auto* dialog : dialogs)
    if (!dialog(owner)) return false;
  return true;
}

}  // namespace morvis
