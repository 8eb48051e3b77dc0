/*
 * Shows one edge's boundary conditions, contact group and curve data, and hands the edited record
 * to its owner through callbacks. LoadEdge keeps a record in working_ and fills the controls from
 * it; Apply tests the boxes, has CollectEdge read the controls over a copy of working_, and passes
 * the result to OnApplyEdge. The real and imaginary pages have values of their own but share the
 * kind of each condition, so a mark set on one is mirrored on the other. The loading_ flag holds
 * back the edge number and potential handlers while the window itself writes to the boxes.
 */
#include "ui/editing/edge_properties.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "kernel/global/view_options.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solver_plugin.h"
#include "preprocessing/commands/condition_words.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/editing/editing_texts.h"

namespace morvis {
namespace {

// The condition the labels point at and "Функция" edits (0 Un .. 5 Dn),
// one for the whole program.
int current_condition = 0;

// Object names and texts of one condition on both pages. A null variant_name means that the
// condition has a single check box and no second kind.
struct RowText {
  const char* on_name;
  const char* label;
  const char* variant_name;  // nullptr: none
  const char* variant_label;
  const char* twin_label;
  const char* twin_variant_label;
  const char* values;  // "Un" gives Un_s1, Un_s2, Un_s1Im, Un_s2Im
};
// An index k means the same condition here, in kConditions and in rows, so the three must keep one
// order. Code below also relies on 2 being Phi and 5 being Dn.
constexpr RowText kRows[6] = {
    {"Un", "Нормальное перемещение", nullptr, nullptr, "Нормальное перемещение", nullptr, "Un"},
    {"Ut", "Касательное перемещение", nullptr, nullptr, "Касательное перемещение", nullptr, "Ut"},
    {"Phi", "Электрический потенциал", "Phi2", "Заряд", "Электрический потенциал", "Электрод", "Phi"},
    {"Sigma_N", "Нормальное напряжение", "Sigma_N2", "Штамп", "Нормальное напряжение", "Штамп", "SigmaN"},
    {"Sigma_T", "Касательное напряжение", "Sigma_T2", "Штамп", "Касательное напряжение", "Штамп", "SigmaT"},
    {"Dn", "Нормальная компонента вектора электрической индукции", nullptr, nullptr, "Dn", nullptr, "Dn"},
};
constexpr EdgeCondition kConditions[6] = {EdgeCondition::kUn,     EdgeCondition::kUt,     EdgeCondition::kPhi,
                                          EdgeCondition::kSigmaN, EdgeCondition::kSigmaT, EdgeCondition::kDn};

// Wide enough for the whole display text ("-1.00000000E+0006"): a narrower
// box showed only its tail, and 1E6 could not be told from 2E6.
ojSpinBox* ValueBox(QWidget* parent, const QString& name, int decimals = 8) {
  return MakeNumberBox(parent, name, decimals, 0.01, 150);
}

ojSpinBox* CountBox(QWidget* parent, const QString& name) { return MakeNumberBox(parent, name, 0, 1, 60); }

// "Номер ребра:" and "Контакт.группа:" at the head of a page.
QGridLayout* NumberRow(QWidget* page, ojSpinBox*& edge, ojSpinBox*& contact, const QString& suffix) {
  auto* head = new QGridLayout;
  // The references are the window's own members, filled here. The suffix keeps the object names of
  // the two pages apart: EdgeNum and EdgeNumTwin.
  edge = CountBox(page, "EdgeNum" + suffix);
  contact = CountBox(page, "ContactNum" + suffix);
  head->addWidget(new QLabel(QString::fromUtf8(texts::kEdgeNumber), page), 0, 0);
  head->addWidget(edge, 0, 1);
  head->addWidget(new QLabel(QString::fromUtf8(texts::kContactGroup), page), 0, 2);
  head->addWidget(contact, 0, 3);
  return head;
}

// A null box is a variant that the condition does not have, so callers need not test for it. With
// signals blocked, a mark set from code reaches no handler.
void SetChecked(QCheckBox* box, bool on) {
  if (box == nullptr) return;
  const QSignalBlocker block(box);
  box->setChecked(on);
}

void Highlight(QLabel* label, bool on) {
  if (label == nullptr) return;
  label->setAutoFillBackground(on);
  label->setStyleSheet(on ? "background-color: #ff0000;" : "");
}

}  // namespace

TEdgeProperties::TEdgeProperties(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("EdgeProperties");
  setWindowTitle(QString::fromUtf8(texts::kEdgeCaption));
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  // The Build calls create the boxes and buttons that the connects below use, so they must come
  // first. Tab 0 is the real page and tab 1 the imaginary one; LoadEdge hides the latter by its
  // index.
  PageControl->addTab(BuildRealPage(), QString::fromUtf8(texts::kRealPage));
  PageControl->addTab(BuildImaginaryPage(), QString::fromUtf8(texts::kImaginarySheet));
  PageControl->widget(0)->setObjectName("RealSheet");
  PageControl->widget(1)->setObjectName("ImaginarySheet");
  PageControl->setTabToolTip(1, QString::fromUtf8(texts::kImaginarySheetHint));
  layout->addWidget(PageControl);

  for (int k = 0; k < 6; ++k) {
    ConditionRow& row = rows[k];
    for (int page = 0; page < 2; ++page) {
      // The signal is clicked, not toggled, so the handler runs for the user's action and not for
      // marks set by code. The page tells which side's marks are to be copied.
      connect(row.on[page], &QCheckBox::clicked, this, [this, k, page] { ConditionClicked(k, rows[k].on[page], page); });
      if (row.variant[page] != nullptr)
        connect(row.variant[page], &QCheckBox::clicked, this,
                [this, k, page] { ConditionClicked(k, rows[k].variant[page], page); });
    }
    // The labels point at their condition; they change no check box.
    row.label->installEventFilter(this);
    if (row.variant_label != nullptr) row.variant_label->installEventFilter(this);
  }
  // The potential is one value along the edge: each end box follows the other.
  for (int page = 0; page < 2; ++page)
    for (int end = 0; end < 2; ++end) {
      // End 0 copies s1 to s2 and end 1 copies s2 to s1, within one page: the real and the
      // imaginary potential are not tied to each other.
      ojSpinBox* from = end == 0 ? rows[2].s1[page] : rows[2].s2[page];
      ojSpinBox* to = end == 0 ? rows[2].s2[page] : rows[2].s1[page];
      connect(from, &ojSpinBox::OnChange, this, [this, from, to] {
        // The flag and the comparison of texts keep the two boxes from answering each other's
        // changes. Text that does not read is not passed on, so a half typed number stays in its
        // own box.
        if (loading_ || copying_ || !from->TextValid() || to->GetText() == from->GetText()) return;
        copying_ = true;
        to->SetText(from->GetText());
        copying_ = false;
      });
    }
  // A click in a value box marks the end it belongs to.
  const auto highlight_end = [this](ojSpinBox* box, bool second) {
    connect(box, &ojSpinBox::OnClick, this, [this, second] {
      // V1 and V2 are read from working_ when the click comes, so they belong to the edge shown at
      // that moment.
      if (OnHighlightVertex) OnHighlightVertex(second ? working_.V2 : working_.V1);
    });
  };
  for (ConditionRow& row : rows)
    for (int page = 0; page < 2; ++page) {
      highlight_end(row.s1[page], false);
      highlight_end(row.s2[page], true);
    }
  highlight_end(Impedance_s2, false);
  highlight_end(Impedance_s, true);

  connect(Z, &QCheckBox::clicked, this, [this](bool checked) { AcousticClicked(false, checked); });
  connect(Impedance, &QCheckBox::clicked, this, [this](bool checked) { AcousticClicked(true, checked); });
  connect(EdgeNum, &ojSpinBox::OnChange, this, [this] { EdgeNumberChanged(0); });
  connect(EdgeNumTwin, &ojSpinBox::OnChange, this, [this] { EdgeNumberChanged(1); });
  connect(ContactNum, &ojSpinBox::OnChange, this, [this] {
    // One group number is shown on both pages. The comparison ends the echo: when the twin reports
    // its change, the two texts are already equal.
    if (ContactNumTwin->GetText() != ContactNum->GetText()) ContactNumTwin->SetText(ContactNum->GetText());
  });
  connect(ContactNumTwin, &ojSpinBox::OnChange, this, [this] {
    if (ContactNum->GetText() != ContactNumTwin->GetText()) ContactNum->SetText(ContactNumTwin->GetText());
  });
  for (QPushButton* apply : {BitBtn1, BitBtn4}) connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  // Goes back to the record as last loaded, since Apply itself does not write to working_. The
  // record is copied first so that LoadEdge's parameter does not refer to working_, which it
  // assigns.
  for (QPushButton* revert : {BitBtn2, BitBtn5})
    connect(revert, &QPushButton::clicked, this, [this] { LoadEdge(EdgeData(working_)); });
  for (QPushButton* defaults : {BitBtn3, BitBtn6}) connect(defaults, &QPushButton::clicked, this, [this] { Defaults(); });
  connect(FunctionParams, &QPushButton::clicked, this, [this] {
    const int k = current_condition;
    if (OnEditFunction) OnEditFunction(EdgeNumber(), k, ConditionKind(k));
  });
  // Until an edge is shown, the controls show a new edge's (nothing on).
  EdgeData none;
  none.Conditions = DefaultEdgeConditions();
  LoadEdge(none);
}

QWidget* TEdgeProperties::BuildRealPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(NumberRow(page, EdgeNum, ContactNum, ""));

  auto* grid = new QGridLayout;
  // Counts grid rows, which run ahead of k because a variant takes a row of its own and the
  // acoustic boxes come in after Phi. Phi is in row 2, its variant in 3, Z in 4, the impedance in
  // 5, Sigma_N in 6, and the hard wall ends up in 11.
  int line = 0;
  for (int k = 0; k < 6; ++k) {
    const RowText& text = kRows[k];
    ConditionRow& row = rows[k];
    row.on[0] = new QCheckBox(page);
    row.on[0]->setObjectName(text.on_name);
    // The marks set while building do not last: the constructor ends with LoadEdge, which sets
    // them from the default conditions.
    row.on[0]->setChecked(true);
    row.label = new QLabel(QString::fromUtf8(text.label), page);
    grid->addWidget(row.on[0], line, 0);
    grid->addWidget(row.label, line, 1);
    row.s1[0] = ValueBox(page, QString(text.values) + "_s1");
    row.s2[0] = ValueBox(page, QString(text.values) + "_s2");
    grid->addWidget(row.s1[0], line, 2);
    grid->addWidget(row.s2[0], line, 3);
    ++line;
    // Conditions without a variant leave variant and variant_label unassigned. Other methods test
    // these for null, so ConditionRow has to start them as null.
    if (text.variant_name != nullptr) {
      row.variant[0] = new QCheckBox(page);
      row.variant[0]->setObjectName(text.variant_name);
      row.variant_label = new QLabel(QString::fromUtf8(text.variant_label), page);
      grid->addWidget(row.variant[0], line, 0);
      grid->addWidget(row.variant_label, line, 1);
      ++line;
    }
    if (k == 2) {
      // The acoustic conditions sit under the electric one.
      Z = new QCheckBox(QString::fromUtf8("Свободная граница акустической  среды"), page);
      Z->setObjectName("Z");
      Z->setChecked(true);
      Impedance = new QCheckBox(QString::fromUtf8("Импеданс"), page);
      Impedance->setObjectName("Impedance");
      Impedance_s = ValueBox(page, "Impedance_s");
      grid->addWidget(Z, line++, 0, 1, 2);
      grid->addWidget(Impedance, line, 0, 1, 2);
      grid->addWidget(Impedance_s, line++, 2);
    }
  }
  HardWall = new QCheckBox(page);
  HardWall->setObjectName("HardWall");
  HardWall->setChecked(true);
  auto* wall_label = new QLabel(QString::fromUtf8("Жесткая стенка в акустической среде"), page);
  // No member keeps this label; eventFilter knows it by this name, so the two strings must stay
  // the same.
  wall_label->setObjectName("HardWallLabel");
  wall_label->installEventFilter(this);
  grid->addWidget(HardWall, line, 0);
  grid->addWidget(wall_label, line++, 1);
  layout->addLayout(grid);

  auto* curve = new QHBoxLayout;
  LineType = new QGroupBox(QString::fromUtf8(texts::kLineTypeGroup), page);
  LineType->setObjectName("LineType");
  LineType->setEnabled(false);  // shows the kind; an edge does not change it here
  auto* kinds = new QVBoxLayout(LineType);
  LineTypeItems[0] = new QRadioButton(QString::fromUtf8(texts::kStraightLine), LineType);
  LineTypeItems[1] = new QRadioButton(QString::fromUtf8(texts::kBezierLine), LineType);
  LineTypeItems[0]->setChecked(true);
  kinds->addWidget(LineTypeItems[0]);
  kinds->addWidget(LineTypeItems[1]);
  curve->addWidget(LineType);
  auto* steps = new QVBoxLayout;
  auto* steps_label = new QLabel(QString::fromUtf8(texts::kApproxDegree), page);
  steps_label->setToolTip(QString::fromUtf8(texts::kApproxDegreeHint));
  ApproxStep = CountBox(page, "ApproxStep");
  // The box stops at 100, well inside the 0..255 that CollectEdge accepts.
  ApproxStep->SetMax(100);
  steps->addWidget(steps_label);
  steps->addWidget(ApproxStep);
  curve->addLayout(steps);
  auto* foci = new QGroupBox(QString::fromUtf8(texts::kBezierFoci), page);
  auto* foci_grid = new QGridLayout(foci);
  const char* names[4] = {"Fx1", "Fy1", "Fx2", "Fy2"};
  for (int i = 0; i < 4; ++i) {
    Foci[i] = ValueBox(foci, names[i], 6);
    Foci[i]->SetEnabled(false);  // the curve is drawn, not typed
    // The row is i / 2, and i % 2 chooses X or Y, with the label one column left of its box. For i
    // = 3 the label "Y:" goes to row 1, column 2, and Fy2 to column 3.
    foci_grid->addWidget(new QLabel(i % 2 == 0 ? "X:" : "Y:", foci), i / 2, (i % 2) * 2);
    foci_grid->addWidget(Foci[i], i / 2, (i % 2) * 2 + 1);
  }
  curve->addWidget(foci);
  layout->addLayout(curve);

  FunctionParams = new QPushButton(QString::fromUtf8(texts::kFunctionButton), page);
  FunctionParams->setObjectName("FunctionParams");
  FunctionParams->setToolTip(QString::fromUtf8(texts::kFunctionHint));
  layout->addWidget(FunctionParams);
  layout->addWidget(BuildButtons(page, BitBtn1, BitBtn2, BitBtn3, texts::kApply, texts::kUndoEdits));
  return page;
}

QWidget* TEdgeProperties::BuildImaginaryPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(NumberRow(page, EdgeNumTwin, ContactNumTwin, "Twin"));
  auto* grid = new QGridLayout;
  int line = 0;
  for (int k = 0; k < 6; ++k) {
    const RowText& text = kRows[k];
    ConditionRow& row = rows[k];
    // The text belongs to the check box itself, so this page has no condition labels to highlight
    // or to click.
    row.on[1] = new QCheckBox(QString::fromUtf8(text.twin_label), page);
    row.on[1]->setObjectName(QString(text.on_name) + "Twin");
    row.on[1]->setChecked(true);
    row.s1[1] = ValueBox(page, QString(text.values) + "_s1Im");
    row.s2[1] = ValueBox(page, QString(text.values) + "_s2Im");
    grid->addWidget(row.on[1], line, 0);
    grid->addWidget(row.s1[1], line, 1);
    grid->addWidget(row.s2[1], line, 2);
    ++line;
    if (text.variant_name != nullptr) {
      row.variant[1] = new QCheckBox(QString::fromUtf8(text.twin_variant_label), page);
      row.variant[1]->setObjectName(QString(text.variant_name) + "Twin");
      grid->addWidget(row.variant[1], line++, 0);
    }
  }
  // The impedance has no check box on this page; AcousticClicked enables its value by the one on
  // the real page.
  grid->addWidget(new QLabel(QString::fromUtf8("Импеданс"), page), line, 0);
  Impedance_s2 = ValueBox(page, "Impedance_s2");
  grid->addWidget(Impedance_s2, line, 1);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addWidget(BuildButtons(page, BitBtn4, BitBtn5, BitBtn6, texts::kOk, texts::kCancelEdits));
  return page;
}

// Passes the new buttons back through the references, so that one method serves both pages. The
// constructor connects them.
QWidget* TEdgeProperties::BuildButtons(QWidget* page, QPushButton*& apply, QPushButton*& revert,
                                       QPushButton*& defaults, const char* apply_text, const char* revert_text) {
  auto* bar = new QWidget(page);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  apply = new QPushButton(QString::fromUtf8(apply_text), bar);
  revert = new QPushButton(QString::fromUtf8(revert_text), bar);
  defaults = new QPushButton(QString::fromUtf8(texts::kDefaults), bar);
  layout->addWidget(apply);
  layout->addWidget(revert);
  layout->addWidget(defaults);
  return bar;
}

int TEdgeProperties::TaskType() const {
  // No plug-in: no task type.
  return CurrentSolverPlugin() != nullptr ? ViewOptions().TaskType : -1;
}

// Only the real page is read, here and in ConditionKind. That is enough because ConditionClicked
// and LoadEdge keep both pages' marks equal.
bool TEdgeProperties::ConditionOn(int k) const {
  return rows[k].on[0]->isChecked() || (rows[k].variant[0] != nullptr && rows[k].variant[0]->isChecked());
}

// Gives 1 for the main check box, 2 for the variant and 0 for neither, the same numbers that
// LoadEdge gets from EdgeKind and CollectEdge gives to SetEdgeKind.
int TEdgeProperties::ConditionKind(int k) const {
  if (rows[k].on[0]->isChecked()) return 1;
  return rows[k].variant[0] != nullptr && rows[k].variant[0]->isChecked() ? 2 : 0;
}

// Makes k the current condition and brings its controls in line with its marks. A null box means
// that a label was clicked: no mark changes then, just the highlight, the enabled state of the
// value boxes and the function button.
void TEdgeProperties::ConditionClicked(int k, QCheckBox* box, int page) {
  ConditionRow& row = rows[k];
  // Done before current_condition changes, as the old index is what tells which label is lit.
  Highlight(rows[current_condition].label, false);
  current_condition = k;
  if (box != nullptr) {
    // Two variants of one condition exclude each other; the other page follows.
    const bool variant = box == row.variant[page];
    if (box->isChecked() && row.variant[page] != nullptr)
      SetChecked(variant ? row.on[page] : row.variant[page], false);
    // Checking Phi2 on the imaginary page has cleared Phi there; this loop then gives the real
    // page the same pair, Phi off and Phi2 on. For the page itself the marks are set to what they
    // already are.
    for (int other = 0; other < 2; ++other) {
      SetChecked(row.on[other], row.on[page]->isChecked());
      SetChecked(row.variant[other], row.variant[page] != nullptr && row.variant[page]->isChecked());
    }
  }
  const bool on = ConditionOn(k);
  for (int p = 0; p < 2; ++p) {
    row.s1[p]->SetEnabled(on);
    row.s2[p]->SetEnabled(on);
  }
  // A function can be edited only in a task of the time kind, and only while the condition is on.
  FunctionParams->setEnabled(on && TaskType() == kTaskKindTime);
  Highlight(row.label, true);
}

// Checking one of the two by hand clears the other; both may be off. With checked false no mark
// changes and the call just enables or disables the impedance values, which is how LoadEdge and
// Defaults use it.
void TEdgeProperties::AcousticClicked(bool impedance, bool checked) {
  if (checked) SetChecked(impedance ? Z : Impedance, false);
  Impedance_s->SetEnabled(Impedance->isChecked());
  Impedance_s2->SetEnabled(Impedance->isChecked());
}

bool TEdgeProperties::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // A missing variant label is null and cannot match, since watched is a live object.
    for (int k = 0; k < 6; ++k)
      if (watched == rows[k].label || watched == rows[k].variant_label) {
        ConditionClicked(k, nullptr, 0);
        return true;
      }
    if (watched->objectName() == "HardWallLabel") {
      // The hard wall has no entry in rows; a press on its label selects condition 5, Dn.
      ConditionClicked(5, nullptr, 0);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TEdgeProperties::SetEdgeCount(int count) {
  // The former flag is put back, not cleared, so that a call made during a load does not end that
  // load's protection. If the new limits move a value, loading_ keeps EdgeNumberChanged from
  // fetching an edge.
  const bool was = loading_;
  loading_ = true;
  for (ojSpinBox* box : {EdgeNum, EdgeNumTwin}) {
    box->SetMin(1);
    // The highest number is count - 1: a count of 5 gives 1..4. The max keeps the upper limit from
    // falling below the lower one, so counts of 0 and 1 both give 1..1.
    box->SetMax(std::max(1, count - 1));
  }
  loading_ = was;
}

// The box gives a double, so it is rounded: a cast alone would turn 2.9999 into 2.
int TEdgeProperties::EdgeNumber() const { return static_cast<int>(std::lround(EdgeNum->Value())); }

void TEdgeProperties::ShowEdge(int index, const EdgeData& record) {
  // The caller already has the record, so the number boxes are set without asking OnFetchEdge for
  // it. LoadEdge raises and lowers the flag again by itself.
  loading_ = true;
  EdgeNum->SetValue(index);
  EdgeNumTwin->SetValue(index);
  shown_number_ = index;
  loading_ = false;
  LoadEdge(record);
}

void TEdgeProperties::EdgeNumberChanged(int page) {
  ojSpinBox* box = page == 0 ? EdgeNum : EdgeNumTwin;
  ojSpinBox* twin = page == 0 ? EdgeNumTwin : EdgeNum;
  // While the text does not read, the edge shown so far stays.
  if (loading_ || !OnFetchEdge || !box->TextValid()) return;
  const int number = static_cast<int>(std::lround(box->Value()));
  if (number == shown_number_) return;
  // Set before the fetch, so that a change signal with the same number arriving meanwhile is
  // dropped by the test above.
  shown_number_ = number;
  LoadEdge(OnFetchEdge(number));
  // LoadEdge has lowered the flag, so it is raised again for the write to the other page's box.
  loading_ = true;
  twin->SetValue(number);
  loading_ = false;
  // Comes after LoadEdge, which ends by sending -1 and would undo the mark.
  if (OnHighlightVertex) OnHighlightVertex(working_.V1);
}

void TEdgeProperties::LoadEdge(const EdgeData& record) {
  loading_ = true;
  // Decided at each load, so a change of task type shows when the next record is loaded.
  PageControl->setTabVisible(1, TaskType() == kTaskKindFrequency);
  working_ = record;
  // EdgeValue gives access that can be written through, as CollectEdge does, so it gets a local
  // copy and not the const record.
  EdgeConditions c = record.Conditions;
  for (int k = 0; k < 6; ++k) {
    // The third argument is the end of the edge, 1 or 2, and the last one asks for the imaginary
    // part. Values go in through numbers_, the same object CollectEdge reads them from.
    numbers_.Set(rows[k].s1[0], EdgeValue(c, kConditions[k], 1, false));
    numbers_.Set(rows[k].s2[0], EdgeValue(c, kConditions[k], 2, false));
    numbers_.Set(rows[k].s1[1], EdgeValue(c, kConditions[k], 1, true));
    numbers_.Set(rows[k].s2[1], EdgeValue(c, kConditions[k], 2, true));
    const int kind = EdgeKind(c, kConditions[k]);
    for (int page = 0; page < 2; ++page) {
      SetChecked(rows[k].on[page], kind == 1);
      SetChecked(rows[k].variant[page], kind == 2);
    }
    // Called to enable or disable the value boxes by the marks just set; those marks are already
    // the same on both pages.
    ConditionClicked(k, rows[k].on[0], 0);
  }
  SetChecked(Z, c.AcousticKind == 1 || c.AcousticKind == 2);
  SetChecked(Impedance, c.AcousticKind == 2);
  numbers_.Set(Impedance_s, c.Impedance_s1);
  numbers_.Set(Impedance_s2, c.Impedance_s2);
  AcousticClicked(false, false);
  SetChecked(HardWall, c.HardWall != 0);
  // The loop has left Dn as the current condition, so Un is selected again here.
  ConditionClicked(0, rows[0].on[0], 0);
  numbers_.Set(ContactNum, c.ContactGroup);
  numbers_.Set(ContactNumTwin, c.ContactGroup);
  // The two radio buttons have one parent, so checking one clears the other.
  LineTypeItems[c.IsBezier ? 1 : 0]->setChecked(true);
  numbers_.Set(ApproxStep, c.ApproxStep);
  const long double foci[4] = {c.Ctrl1X, c.Ctrl1Y, c.Ctrl2X, c.Ctrl2Y};
  // These boxes are for viewing. A straight line shows zeros, yet its control points stay in
  // working_, because CollectEdge does not read the boxes.
  for (int i = 0; i < 4; ++i) Foci[i]->SetValue(static_cast<double>(c.IsBezier ? foci[i] : 0));
  loading_ = false;
  // A vertex marked earlier may belong to another edge, so -1 is sent in place of a vertex.
  if (OnHighlightVertex) OnHighlightVertex(-1);
}

// Starts from working_, so what has no editable control here, such as V1, V2 and the control
// points, passes through unchanged. Throws std::range_error when the group or the degree does not
// fit its field, which Apply catches.
EdgeData TEdgeProperties::CollectEdge() const {
  EdgeData record = working_;
  EdgeConditions& c = record.Conditions;
  for (int k = 0; k < 6; ++k) {
    EdgeValue(c, kConditions[k], 1, false) = numbers_.Get(rows[k].s1[0]);
    EdgeValue(c, kConditions[k], 2, false) = numbers_.Get(rows[k].s2[0]);
    EdgeValue(c, kConditions[k], 1, true) = numbers_.Get(rows[k].s1[1]);
    EdgeValue(c, kConditions[k], 2, true) = numbers_.Get(rows[k].s2[1]);
    SetEdgeKind(c, kConditions[k], ConditionKind(k));
  }
  c.HardWall = HardWall->isChecked() ? 1 : 0;
  c.Impedance_s1 = numbers_.Get(Impedance_s);
  c.Impedance_s2 = numbers_.Get(Impedance_s2);
  // Impedance is tested first: LoadEdge checks both boxes for kind 2, and that has to come back as
  // 2, not as 1.
  c.AcousticKind = Impedance->isChecked() ? 2 : Z->isChecked() ? 1 : 0;
  // A typed group beyond 32 bits would wrap to another group's number.
  const long double group = std::nearbyint(numbers_.Get(ContactNum));
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(group >= INT32_MIN && group <= INT32_MAX))
    throw std::range_error(std::string(texts::kContactGroup) + " " + std::to_string(INT32_MIN) + ".." +
                           std::to_string(INT32_MAX));
  c.ContactGroup = static_cast<std::int32_t>(group);
  c.IsBezier = LineTypeItems[1]->isChecked() ? 1 : 0;
  const long double steps = std::nearbyint(numbers_.Get(ApproxStep));
  // The field has 8 bits, so a degree of 256 would be stored as 0.
  if (!(steps >= 0 && steps <= 255)) throw std::range_error(std::string(texts::kApproxDegree) + ": 0..255");
  c.ApproxStep = static_cast<std::uint8_t>(steps);
  // Stays the last step, after all kinds and values are in place, so that the mask is worked out
  // from the finished conditions.
  UpdateEdgeConditionMask(c);
  return record;
}

void TEdgeProperties::Apply() {
  if (!OnApplyEdge) return;
  for (const ConditionRow& row : rows)
    for (int page = 0; page < 2; ++page)
      if (RefuseUnreadNumber({row.s1[page], row.s2[page]}, texts::kEdgeCaption)) return;
  // Text that does not read is looked for in all boxes first, because the tests for file limits
  // below pass over such boxes.
  if (RefuseUnreadNumber({Impedance_s, Impedance_s2, ContactNum, ApproxStep}, texts::kEdgeCaption)) return;
  for (const ConditionRow& row : rows)
    for (int page = 0; page < 2; ++page)
      if (RefuseNumberBeyondFiles({row.s1[page], row.s2[page]}, numbers_, texts::kEdgeCaption)) return;
  // ContactNum and ApproxStep are left out, as CollectEdge holds them to narrower integer ranges.
  if (RefuseNumberBeyondFiles({Impedance_s, Impedance_s2}, numbers_, texts::kEdgeCaption)) return;
  EdgeData record;
  try {
    record = CollectEdge();
  } catch (const std::range_error& e) {
    // Nothing is applied: the degree or the group does not fit the edge record.
    Services().MessageBox(e.what(), texts::kEdgeCaption, MessageButtons::Ok, MessageKind::Error);
    return;
  }
  // Called outside the try, so a range_error thrown by the listener is not reported as a bad
  // entry.
  OnApplyEdge(EdgeNumber(), record);
}

// Changes the controls and not working_, so the revert button still brings the loaded values back,
// and the edge gets the defaults only through Apply. The contact group, the kind of line and the
// degree are not touched.
void TEdgeProperties::Defaults() {
  for (int k = 0; k < 6; ++k) {
    for (int page = 0; page < 2; ++page) {
      SetChecked(rows[k].on[page], false);
      SetChecked(rows[k].variant[page], false);
      rows[k].s1[page]->SetValue(0);
      rows[k].s2[page]->SetValue(0);
    }
    // With both marks off this disables the value boxes. After the loop Dn is the current
    // condition.
    ConditionClicked(k, rows[k].on[0], 0);
  }
  SetChecked(Z, false);
  SetChecked(Impedance, false);
  SetChecked(HardWall, false);
  Impedance_s->SetValue(0);
  Impedance_s2->SetValue(0);
  AcousticClicked(false, false);
}

void TEdgeProperties::closeEvent(QCloseEvent* event) {
  if (OnHighlightVertex) OnHighlightVertex(-1);
  hide();
  event->ignore();  // hidden, kept for the next use
}

}  // namespace morvis
