/*
 * Builds the key point window and the question asked about an edge, and moves data between a
 * VertexData record and the controls. LoadVertex copies a record into working_ and the controls;
 * CollectVertex lays the controls over working_ and returns the result, so fields without a
 * control survive the round trip. Values pass through numbers_ in both directions, which pairs
 * each box with its full-precision number. While loading_ is set, the handlers for the number box
 * and the normal's side ignore signals, since those changes come from code and not from the user.
 * RefuseUnread has to run before CollectVertex, because collecting overwrites the working copy.
 */
#include "ui/editing/vertex_properties.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "kernel/global/view_options.h"
#include "kernel/tasks/solver_plugin.h"
#include "preprocessing/commands/condition_words.h"
#include "kernel/tasks/current_plugin.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/editing/editing_texts.h"

namespace morvis {
namespace {

// Names of the controls of each component, in the order Unx, Uty, Fnx, Fty.
struct RowNames {
  const char* on;
  const char* normal;
  const char* axis;
  const char* value;
};
// These four tables and rows[page][c] share the index c, so they must be reordered together. c / 2
// is the panel (displacement, force) and c % 2 the line in it: c = 3 is the second line of the
// force panel.
constexpr RowNames kRowNames[4] = {
    {"_Unx", "Un", "Ux", "Unx"}, {"_Uty", "Ut", "Uy", "Uty"}, {"_Fnx", "Fn", "Fx", "Fnx"}, {"_Fty", "Ft", "Fy", "Fty"}};
constexpr const char* kNormalCaptions[4] = {"n", "t", "n", "t"};
constexpr const char* kAxisCaptions[4] = {"x", "y", "x", "y"};
constexpr int kGroups[4] = {kGroupUnx, kGroupUty, kGroupFnx, kGroupFty};

// Both pages hold the same controls, so the suffix keeps their object names distinct: "Unx" on
// page 0, "UnxTwin" on page 1.
QString Named(const char* name, int page) { return QString(name) + (page == 1 ? "Twin" : ""); }

}  // namespace

TPixelProperties2D::TPixelProperties2D(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("PixelProperties2D");
  setWindowTitle(QString::fromUtf8(texts::kVertexCaption));
  auto* layout = new QVBoxLayout(this);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QString::fromUtf8(texts::kVertexNumber), this), 0, 0);
  PixelNumber = MakeNumberBox(this, "PixelNumber", 0, 1);
  head->addWidget(PixelNumber, 0, 1);
  auto* coordinates = new QLabel(QString::fromUtf8(texts::kCoordinatesGroup), this);
  Measure = new QLabel(this);
  Measure->setObjectName("Measure");
  head->addWidget(coordinates, 1, 0);
  head->addWidget(Measure, 1, 1);
  // Addresses of the members, so that the loop can create the boxes and store them in one pass.
  ojSpinBox** boxes[3] = {&PixelX, &PixelY, &PixelZ};
  const char* names[3] = {"PixelX", "PixelY", "PixelZ"};
  for (int i = 0; i < 3; ++i) {
    *boxes[i] = MakeNumberBox(this, names[i], 6, 0.01);
    // Skipping the five letters of "Pixel" leaves the axis letter for the label.
    head->addWidget(new QLabel(QString(names[i] + 5) + ":", this), 2 + i, 0);
    head->addWidget(*boxes[i], 2 + i, 1);
  }
  layout->addLayout(head);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // The tab order must match the page index: LoadVertex hides tab 1 as the imaginary page, and
  // rows[1] holds its controls.
  PageControl1->addTab(BuildPage(0), QString::fromUtf8(texts::kRealPage));
  PageControl1->addTab(BuildPage(1), QString::fromUtf8(texts::kImaginaryPage));
  PageControl1->widget(0)->setObjectName("Re_prop");
  PageControl1->widget(1)->setObjectName("Im_prop");
  layout->addWidget(PageControl1);

  auto* normal_row = new QHBoxLayout;
  LinkToEdge = new QToolButton(this);
  LinkToEdge->setObjectName("LinkToEdge");
  LinkToEdge->setText(QString::fromUtf8(texts::kLinkToEdge));
  LinkToEdge->setCheckable(true);  // a second click releases it
  normal_row->addWidget(LinkToEdge);
  NormalPosition = new QGroupBox(QString::fromUtf8(texts::kNormalGroup), this);
  NormalPosition->setObjectName("NormalPosition");
  auto* sides = new QHBoxLayout(NormalPosition);
  auto* side_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    NormalItems[i] = new QRadioButton(i == 0 ? "1-2" : "2-1", NormalPosition);
    sides->addWidget(NormalItems[i]);
    // The ids 0 and 1 are what NormalSideChosen receives; it stores them plus 1 as the side.
    side_group->addButton(NormalItems[i], i);
  }
  // Checked before idToggled is connected below, so this initial choice does not turn a normal.
  NormalItems[0]->setChecked(true);
  normal_row->addWidget(NormalPosition);
  BitBtn3 = new QPushButton(QString::fromUtf8(texts::kRemoveNormal), this);
  normal_row->addWidget(BitBtn3);
  layout->addLayout(normal_row);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QString::fromUtf8(texts::kOk), this);
  BitBtn1->setDefault(true);
  BitBtn4 = new QPushButton(QString::fromUtf8(texts::kAddPoint), this);
  BitBtn4->setToolTip(QString::fromUtf8(texts::kAddPointHint));
  BitBtn2 = new QPushButton(QString::fromUtf8(texts::kRevert), this);
  BitBtn2->setToolTip(QString::fromUtf8(texts::kRevertHint));
  BitBtn5 = new QPushButton(QString::fromUtf8(texts::kClose), this);
  BitBtn5->setToolTip(QString::fromUtf8(texts::kCloseHint));
  for (QPushButton* b : {BitBtn1, BitBtn4, BitBtn2, BitBtn5}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The checks come first because CollectVertex replaces working_; a refused press leaves the
    // working copy alone.
    if (!OnApplyVertex || RefuseUnread()) return;
    const VertexData record = CollectVertex();
    OnApplyVertex(VertexNumber(), record);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // LoadVertex takes a reference and assigns it to working_, so it is handed a separate copy.
    // The values that return are those last loaded or collected, which after a successful Ok are
    // the applied ones.
    if (OnApplyVertex) LoadVertex(VertexData(working_));
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    // Only the working copy changes here; the owner learns of it when a record is next collected
    // and passed on.
    working_.NormalEdge = 0;
    NormalPosition->setEnabled(false);
  });
  // The owner's add: a new key point with the shown coordinates and conditions.
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    if (OnAddVertex && !RefuseUnread()) OnAddVertex(CollectVertex());
  });
  connect(BitBtn5, &QPushButton::clicked, this, &QWidget::hide);
  connect(side_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // A change of side toggles two buttons, one off and one on. Reacting only to the checked one
    // turns the normal once, not twice, and loading_ keeps a record being shown from turning it at
    // all.
    if (checked && !loading_) NormalSideChosen(id);
  });
  connect(PixelNumber, &ojSpinBox::OnChange, this, [this] {
    // Half-typed text that is not a number is ignored, so the shown record stays until the box
    // reads again.
    if (loading_ || !OnFetchVertex || !PixelNumber->TextValid()) return;
    const int number = VertexNumber();
    if (number == shown_number_) return;  // a key press that changed nothing
    // Set before the fetch, so that a further change signal with the same number does not load the
    // record again over the user's edits.
    shown_number_ = number;
    LoadVertex(OnFetchVertex(number));
  });
  LoadVertex(VertexData{});  // until a key point is shown: nothing on
}

// Creates one page and fills rows[page]. Both pages are wired to the same handlers with only the
// component index c, since the switch and the direction are common to the real and imaginary
// parts.
QWidget* TPixelProperties2D::BuildPage(int page) {
  auto* sheet = new QWidget(this);
  auto* layout = new QVBoxLayout(sheet);
  for (int panel = 0; panel < 2; ++panel) {
    auto* box = new QGroupBox(QString::fromUtf8(panel == 0 ? texts::kDisplacementPanel : texts::kForcePanel), sheet);
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 2; ++k) {
      const int c = panel * 2 + k;
      Row& row = rows[page][c];
      row.on = new QCheckBox(box);
      row.on->setObjectName(Named(kRowNames[c].on, page));
      row.on->setChecked(true);
      row.normal = new QToolButton(box);
      row.normal->setObjectName(Named(kRowNames[c].normal, page));
      row.normal->setText(kNormalCaptions[c]);
      row.normal->setCheckable(true);
      row.normal->setChecked(true);
      row.axis = new QToolButton(box);
      row.axis->setObjectName(Named(kRowNames[c].axis, page));
      row.axis->setText(kAxisCaptions[c]);
      row.axis->setCheckable(true);
      // Wide enough for the whole display text ("-1.000000000000E+0006").
      row.value = MakeNumberBox(box, Named(kRowNames[c].value, page), 12, 0.01, 180);
      grid->addWidget(row.on, k, 0);
      grid->addWidget(row.normal, k, 1);
      grid->addWidget(row.axis, k, 2);
      grid->addWidget(row.value, k, 3);
      // clicked is emitted for the user's action and not for setChecked, so copying the state to
      // the other page does not call the handler again.
      connect(row.on, &QCheckBox::clicked, this, [this, c](bool on) { SwitchClicked(c, on); });
      connect(row.normal, &QToolButton::clicked, this, [this, c] { FrameClicked(c, true); });
      connect(row.axis, &QToolButton::clicked, this, [this, c] { FrameClicked(c, false); });
    }
    layout->addWidget(box);
  }
  return sheet;
}

void TPixelProperties2D::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowUnit();
}

void TPixelProperties2D::ShowUnit() { Measure->setText(ProjectUnitName()); }

// A count of 10 gives the range 1 to 9; counts of 0, 1 and 2 all give 1 to 1. The previous
// loading_ is put back instead of false, so a call made during a load does not end the guard
// early.
void TPixelProperties2D::SetVertexCount(int count) {
  const bool was = loading_;
  loading_ = true;
  PixelNumber->SetMin(1);
  PixelNumber->SetMax(std::max(1, count - 1));
  loading_ = was;
}

// Z and the conditions stay as they are. Because working_ moves along with the boxes, a later
// revert returns to the dragged place and not to where the drag began.
void TPixelProperties2D::ShowPlace(long double x, long double y) {
  numbers_.Set(PixelX, x);
  numbers_.Set(PixelY, y);
  working_.X = x;
  working_.Y = y;
}

// The box holds a floating value; rounding to nearest avoids losing 1 to truncation if it lies
// just below a whole number.
int TPixelProperties2D::VertexNumber() const { return static_cast<int>(std::lround(PixelNumber->Value())); }

void TPixelProperties2D::ShowVertex(int index, const VertexData& record) {
  loading_ = true;
  PixelNumber->SetValue(index);
  // Recording the number here means that a later change signal with the same number neither
  // fetches nor discards what has been typed.
  shown_number_ = index;
  loading_ = false;
  LoadVertex(record);
}

// Keeps both pages equal, which is why RefuseUnread and CollectVertex can read the switch from
// page 0 alone. The value boxes stay enabled when a component is off.
void TPixelProperties2D::SwitchClicked(int c, bool on) {
  for (int page = 0; page < 2; ++page) {
    const QSignalBlocker block(rows[page][c].on);
    rows[page][c].on->setChecked(on);
    rows[page][c].normal->setEnabled(on);
    rows[page][c].axis->setEnabled(on);
  }
  NormalPosition->setEnabled(true);
}

void TPixelProperties2D::FrameClicked(int c, bool normal) {
  // The two rows of a panel share their frame, on both pages.
  const int first = c - c % 2;
  for (int page = 0; page < 2; ++page)
    for (int r = first; r < first + 2; ++r) {
      // Qt has already toggled the pressed button. Setting both states outright keeps one
      // direction chosen even when the user presses the one that was already down.
      rows[page][r].normal->setChecked(normal);
      rows[page][r].axis->setChecked(!normal);
    }
}

// Reverses the stored normal relative to its present direction instead of computing it from the
// side, so it must run exactly once for each real change of side.
void TPixelProperties2D::NormalSideChosen(int item) {
  working_.Attributes.NormalX = -working_.Attributes.NormalX;
  working_.Attributes.NormalY = -working_.Attributes.NormalY;
  working_.Attributes.NormalPosition = item + 1;
}

// Sets the controls from the record with the handlers held off. It ends by clearing loading_
// outright, so a caller that still needs the guard afterwards has to set it again.
void TPixelProperties2D::LoadVertex(const VertexData& record) {
  loading_ = true;
  // The imaginary page is offered only for a frequency task. With no current solver plugin the tab
  // keeps its visibility.
  if (CurrentSolverPlugin() != nullptr) PageControl1->setTabVisible(1, ViewOptions().TaskType == kTaskKindFrequency);
  working_ = record;
  // A copy that can be modified, for the accessors that CollectVertex also uses to write through;
  // the caller's record stays untouched.
  VertexAttributes block = record.Attributes;
  for (int c = 0; c < 4; ++c) {
    // The kind is 0 for a component switched off, 1 for one along the axis and 2 for one along the
    // normal or tangent. CollectVertex writes the same codes.
    const int kind = VertexKind(block, kGroups[c]);
    SwitchClicked(c, kind > 0);
    numbers_.Set(rows[0][c].value, VertexValue(block, kGroups[c], false));
    numbers_.Set(rows[1][c].value, VertexValue(block, kGroups[c], true));
    // Kind 0 carries no direction, so the buttons of a component that is off keep their last
    // state.
    if (kind == 1 || kind == 2)
      for (int page = 0; page < 2; ++page) {
        rows[page][c].normal->setChecked(kind == 2);
        rows[page][c].axis->setChecked(kind == 1);
      }
  }
  numbers_.Set(PixelX, record.X);
  numbers_.Set(PixelY, record.Y);
  numbers_.Set(PixelZ, record.Z);
  // The group shows the key point's own side, so that choosing the other
  // item turns its normal once; it showed the last choice made in the
  // dialog, and choosing the side already stored turned the normal against it.
  NormalItems[block.NormalPosition == 2 ? 1 : 0]->setChecked(true);
  // Has to follow the loop above, because each SwitchClicked call enables the group whatever the
  // record holds.
  NormalPosition->setEnabled(record.NormalEdge != 0);
  loading_ = false;
}

// True means that the action must stop. The tests short-circuit, so the first refusal ends the
// checks. Both parts of a switched-on component are tested even while the imaginary page is
// hidden, because CollectVertex reads both.
bool TPixelProperties2D::RefuseUnread() {
  if (RefuseUnreadNumber({PixelX, PixelY, PixelZ}, texts::kVertexCaption) ||
      RefuseNumberBeyondFiles({PixelX, PixelY, PixelZ}, numbers_, texts::kVertexCaption))
    return true;
  // A component switched off keeps its values whatever its boxes show.
  for (int c = 0; c < 4; ++c)
    if (rows[0][c].on->isChecked() &&
        (RefuseUnreadNumber({rows[0][c].value, rows[1][c].value}, texts::kVertexCaption) ||
         RefuseNumberBeyondFiles({rows[0][c].value, rows[1][c].value}, numbers_, texts::kVertexCaption)))
      return true;
  return false;
}

VertexData TPixelProperties2D::CollectVertex() {
  // Starting from the working copy carries over what no box shows, such as the normal and the edge
  // it belongs to.
  VertexData record = working_;
  VertexAttributes& block = record.Attributes;
  for (int c = 0; c < 4; ++c) {
    // A reference into the record, so the assignments below change what is returned. Unx switched
    // on with its normal button down and 0.5 in the real box gives kind 2 and a real value of 0.5.
    std::int32_t& kind = VertexKind(block, kGroups[c]);
    if (!rows[0][c].on->isChecked()) {
      kind = 0;  // both parts keep their values
      continue;
    }
    VertexValue(block, kGroups[c], false) = numbers_.Get(rows[0][c].value);
    VertexValue(block, kGroups[c], true) = numbers_.Get(rows[1][c].value);
    if (rows[0][c].normal->isChecked())
      kind = 2;
    else if (rows[0][c].axis->isChecked())
      kind = 1;
  }
  record.X = numbers_.Get(PixelX);
  record.Y = numbers_.Get(PixelY);
  record.Z = numbers_.Get(PixelZ);
  working_ = record;
  return record;
}

TVertexCollision::TVertexCollision(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("VertexCollision");
  setWindowTitle(QString::fromUtf8(texts::kCollisionCaption));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QString::fromUtf8(texts::kCollisionGroup), this);
  auto* items = new QVBoxLayout(group);
  // Both buttons have the same parent, so Qt keeps exactly one of them checked once the first is
  // chosen below.
  Items[0] = new QRadioButton(QString::fromUtf8(texts::kCollisionSplit), group);
  Items[1] = new QRadioButton(QString::fromUtf8(texts::kCollisionLink), group);
  Items[0]->setChecked(true);
  items->addWidget(Items[0]);
  items->addWidget(Items[1]);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int TVertexCollision::AskCollision() {
  // Cancel, Escape and closing the window all end exec with a result other than Accepted, so the
  // caller gets 0 whichever item is marked.
  if (exec() != QDialog::Accepted) return 0;
  return Items[1]->isChecked() ? 2 : 1;
}

}  // namespace morvis
