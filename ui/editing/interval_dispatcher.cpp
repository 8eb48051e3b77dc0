/*
 * An editor for the time or frequency intervals of a document, one grid row per interval. Fill
 * copies the document's list into loaded_, table_ and the grid; cell edits then stay in the grid
 * until OK, when ApplyGrid reads the cells back and sends command lines made from the old and the
 * new values. The current interval is different: choosing a row or number sets it in the document
 * directly. The grid and the spin boxes update each other, and the filling_ flag keeps their
 * change signals from calling the handlers in a circle. Document indexes and grid rows count from
 * 0, the numbers shown to the user from 1.
 */
#include "ui/editing/interval_dispatcher.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "kernel/document/values/interval_list.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/editing/dialog_parts.h"
#include "ui/editing/editing_texts.h"

namespace morvis {
namespace {

constexpr int kDataColumnWidth = 100;
constexpr int kFixedColumnWidth = 20;
constexpr int kRowHeight = 16;

}  // namespace

// The kind is fixed for the life of the dialog and selects the captions, object names, unit,
// document list and command names. The document is held by reference and must outlive the dialog.
TIntervalDispatcher::TIntervalDispatcher(IntervalKind kind, Object_2D& document, LineSender send, QWidget* parent)
    : QDialog(parent), kind_(kind), document_(document), send_(std::move(send)) {
  const bool time = kind == IntervalKind::kTime;
  setObjectName(time ? "TimeDispatcher" : "OmegaDispatcher");
  setWindowTitle(QString::fromUtf8(time ? texts::kTimeDispatcherCaption : texts::kOmegaDispatcherCaption));
  setFixedWidth(631);
  setMinimumHeight(250);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8(time ? texts::kTimePanel : texts::kOmegaPanel), this));

  IntervalGrid = new QTableWidget(0, 4, this);
  IntervalGrid->setObjectName("IntervalGrid");
  IntervalGrid->setToolTip(QString::fromUtf8(texts::kGridHint));
  // The start and the end carry their unit: seconds, or Hz (the frequency
  // solvers take f and make ω = 2πf themselves).
  const QString unit = QString::fromUtf8(time ? texts::kTimeUnit : texts::kFrequencyUnit);
  QStringList headers;
  for (const char* header : texts::kIntervalHeaders) headers << QString::fromUtf8(header);
  // Only the first two columns, start and end, get the unit.
  for (int c : {0, 1}) headers[c] += ", " + unit;
  IntervalGrid->setHorizontalHeaderLabels(headers);
  // At least the standard width, but wider where the header text with its unit needs it.
  for (int c = 0; c < 4; ++c)
    IntervalGrid->setColumnWidth(c, std::max(kDataColumnWidth, IntervalGrid->horizontalHeader()->sectionSizeHint(c)));
  IntervalGrid->verticalHeader()->setFixedWidth(kFixedColumnWidth);
  IntervalGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  IntervalGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  layout->addWidget(IntervalGrid, 1);

  auto* controls = new QGridLayout;
  IntervalCount = MakeNumberBox(this, "IntervalCount", 0, 1, 60);
  controls->addWidget(new QLabel(QString::fromUtf8(texts::kIntervalCount), this), 0, 0);
  controls->addWidget(IntervalCount, 0, 1);
  MinValue = new QLineEdit(this);
  MinValue->setObjectName(time ? "MinTime" : "MinOmega");
  MinValue->setReadOnly(true);
  MaxValue = new QLineEdit(this);
  MaxValue->setObjectName(time ? "MaxTime" : "MaxOmega");
  MaxValue->setReadOnly(true);
  controls->addWidget(new QLabel("min, " + unit, this), 0, 2);
  controls->addWidget(MinValue, 0, 3);
  controls->addWidget(new QLabel("max, " + unit, this), 0, 4);
  controls->addWidget(MaxValue, 0, 5);
  Button1 = new QPushButton(QString::fromUtf8(texts::kRedivide), this);
  Button2 = new QPushButton(QString::fromUtf8(texts::kFindRange), this);
  controls->addWidget(Button1, 1, 3);
  controls->addWidget(Button2, 1, 5);
  CurrentInterval = MakeNumberBox(this, time ? "CurrentTimeInterval" : "CurrentOmegaInterval", 0, 1, 60);
  controls->addWidget(new QLabel(QString::fromUtf8(texts::kCurrentInterval), this), 1, 0);
  controls->addWidget(CurrentInterval, 1, 1);
  layout->addLayout(controls);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = new QPushButton("Cancel", this);
  BitBtn2 = new QPushButton("OK", this);
  BitBtn2->setDefault(true);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);

  connect(IntervalCount, &ojSpinBox::OnChange, this, [this] {
    if (!filling_) CountChanged();
  });
  connect(CurrentInterval, &ojSpinBox::OnChange, this, [this] {
    if (!filling_) CurrentChanged();
  });
  // Qt reports row -1 when there is no current cell any more; that must not reach the document as
  // an interval index.
  connect(IntervalGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!filling_ && row >= 0) RowChosen(row);
  });
  // The setText call raises itemChanged again, but the new text has no comma, so the second call
  // does nothing. filling_ is not checked here, so text written by SetText is treated the same
  // way.
  connect(IntervalGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // A typed "," is the decimal point.
    if (item->text().contains(',')) item->setText(item->text().replace(',', '.'));
  });
  connect(Button1, &QPushButton::clicked, this, [this] { Redivide(); });
  connect(Button2, &QPushButton::clicked, this, [this] { ShowRange(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // When a cell cannot be read, the dialog stays open for correction.
    if (ApplyGrid()) accept();
  });
  // Comes last, as it needs the grid and the boxes to exist. The signals are already connected by
  // now, so Fill relies on filling_ to silence the handlers.
  Fill();
}

// The row counts from 0 but the column from 1, as in SetText: Text(0, 1) is the start of the first
// interval. A cell with no item reads as empty text.
std::string TIntervalDispatcher::Text(int row, int column) const {
  const QTableWidgetItem* item = IntervalGrid->item(row, column - 1);
  return item != nullptr ? item->text().toStdString() : std::string();
}

// Rows added by setRowCount have no items yet, so one is created on the first write.
void TIntervalDispatcher::SetText(int row, int column, const std::string& text) {
  QTableWidgetItem* item = IntervalGrid->item(row, column - 1);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    IntervalGrid->setItem(row, column - 1, item);
  }
  item->setText(QString::fromStdString(text));
}

// Loads the dialog from the document. A missing list is treated as an empty one.
void TIntervalDispatcher::Fill() {
  filling_ = true;
  const bool time = kind_ == IntervalKind::kTime;
  const TIntervalList* list = time ? document_.TimeIntervals.get() : document_.OmegaIntervals.get();
  const int n = list != nullptr ? list->Count() : 0;
  // loaded_ keeps the values as the document had them; ApplyGrid later passes it to IntervalLines
  // together with the wanted ones.
  loaded_.clear();
  for (int i = 0; i < n; ++i) {
    const IntervalData& d = list->GetItem(i);
    loaded_.push_back({d.From, d.To, d.Steps, d.OutputStep});
  }
  table_.Load(loaded_);
  IntervalCount->SetValue(n);
  CurrentInterval->SetMin(0);
  CurrentInterval->SetMax(n);
  // The document's index counts from 0 and the box from 1: index 2 is shown as 3.
  CurrentInterval->SetValue((time ? document_.CurrentTimeInterval : document_.CurrentOmegaInterval) + 1);
  IntervalGrid->setRowCount(n);
  for (int r = 0; r < n; ++r) {
    const IntervalCells cells = CellsOf(loaded_[static_cast<size_t>(r)]);
    for (int c = 1; c <= 4; ++c) SetText(r, c, cells.text[c - 1]);
  }
  filling_ = false;
  // Done after filling_ is cleared. With no rows there is no range, and the min and max fields are
  // left as they are.
  if (const auto range = FindIntervalRange()) {
    MinValue->setText(QString::fromStdString(IntervalCellText(range->first)));
    MaxValue->setText(QString::fromStdString(IntervalCellText(range->second)));
  }
}

void TIntervalDispatcher::CountChanged() {
  // Text that is not a valid number leaves the grid alone, so rows are not dropped because of a
  // half-typed count. A negative count is taken as 0.
  if (!IntervalCount->TextValid()) return;
  const int n = std::max(0, IntervalCount->GetIntValue());
  // Rows that go lose their cells; growing again gives empty rows.
  IntervalGrid->setRowCount(n);
  // Guards only the change of the limit, so that it cannot lead into CurrentChanged. The limit is
  // one above the row count; CurrentChanged brings that extra number back to the last row.
  filling_ = true;
  CurrentInterval->SetMax(n + 1);
  filling_ = false;
}

void TIntervalDispatcher::SetDocumentCurrent(int index) {
  if (kind_ == IntervalKind::kTime)
    document_.SetCurrentTimeInterval(index);
  else
    document_.SetCurrentOmegaInterval(index);
}

void TIntervalDispatcher::RowChosen(int row) {
  filling_ = true;
  // Without the guard, setting the box would call CurrentChanged, which would set the current cell
  // again.
  CurrentInterval->SetValue(row + 1);
  filling_ = false;
  SetDocumentCurrent(row);  // at once, and kept when the editor is cancelled
}

void TIntervalDispatcher::CurrentChanged() {
  if (CurrentInterval->GetText().empty() || !CurrentInterval->TextValid()) return;
  const int rows = IntervalGrid->rowCount();
  // Intervals are numbered from 1: a number below 1 means the first.
  const int k = std::max(1, CurrentInterval->GetIntValue());
  filling_ = true;
  // With 3 rows, typing 2 selects the second row and gives the document index 1; typing 7 puts 3
  // in the box and leaves the document's current interval as it was.
  if (k <= rows) {
    IntervalGrid->setCurrentCell(k - 1, 0);
    IntervalGrid->clearSelection();
    // setCurrentCell may select a single cell, so the selection is cleared first and then set to
    // the first three columns of the row.
    IntervalGrid->setRangeSelected(QTableWidgetSelectionRange(k - 1, 0, k - 1, 2), true);
    SetDocumentCurrent(k - 1);
  } else {
    CurrentInterval->SetValue(rows);
  }
  filling_ = false;
}

// BadCell counts rows and columns from 1, the grid from 0. Moving to the cell can also make its
// row the current interval, through RowChosen.
void TIntervalDispatcher::NameBadCell(const BadCell& bad) {
  IntervalGrid->setCurrentCell(bad.row - 1, bad.column - 1);
  Services().MessageBox(FormatText(texts::kBadCell, {bad.column, bad.row}),
                        kind_ == IntervalKind::kTime ? texts::kTimeDispatcherBox : texts::kOmegaDispatcherBox,
                        MessageButtons::Ok, MessageKind::Error);
}

// Finds the smallest and largest of all starts and ends, whatever their order. The first start
// decides whether there is a range at all: if it is empty or unreadable the result is empty with
// no message, while a bad cell elsewhere is named to the user.
std::optional<std::pair<long double, long double>> TIntervalDispatcher::FindIntervalRange() {
  const int n = IntervalGrid->rowCount();
  if (n == 0) return std::nullopt;
  const std::string first = Text(0, 1);
  const std::optional<long double> start = first.empty() ? std::nullopt : table_.RealCell(0, 1, first);
  if (!start) return std::nullopt;  // silently
  long double low = *start, high = *start;
  for (int r = 0; r < n; ++r)
    for (int column = 1; column <= 2; ++column) {
      // An empty cell is filled with "0" in the grid and counts as 0: rows 5 to 10 and 10 to empty
      // give the range 0 to 10.
      if (Text(r, column).empty()) SetText(r, column, "0");
      const std::optional<long double> value = table_.RealCell(r, column, Text(r, column));
      if (!value) {
        NameBadCell({column, r + 1});
        return std::nullopt;
      }
      low = std::min(low, *value);
      high = std::max(high, *value);
    }
  return std::make_pair(low, high);
}

void TIntervalDispatcher::ShowRange() {
  if (const auto range = FindIntervalRange()) {
    MinValue->setText(QString::fromStdString(IntervalCellText(range->first)));
    MaxValue->setText(QString::fromStdString(IntervalCellText(range->second)));
  }
}

// Divides the whole range evenly over the present rows and overwrites only the starts and ends;
// the steps columns are untouched. With no range, nothing changes.
void TIntervalDispatcher::Redivide() {
  const auto range = FindIntervalRange();
  if (!range) return;
  const int n = IntervalGrid->rowCount();
  const long double a = range->first, b = range->second;
  for (int r = 0; r < n; ++r) {
    // For a range 0 to 10 and 4 rows this gives 0 to 2.5, 2.5 to 5, 5 to 7.5 and 7.5 to 10. Each
    // end uses the same formula as the next start, so neighbours meet.
    const long double from = a + r * (b - a) / n, to = a + (r + 1) * (b - a) / n;
    SetText(r, 1, IntervalCellText(from));
    SetText(r, 2, IntervalCellText(to));
    // table_ gets the long double value together with the text shown for it, after the text is in
    // the cell.
    table_.Remember(r, 1, from, IntervalCellText(from));
    table_.Remember(r, 2, to, IntervalCellText(to));
  }
}

std::vector<IntervalCells> TIntervalDispatcher::Cells() const {
  std::vector<IntervalCells> cells(static_cast<size_t>(IntervalGrid->rowCount()));
  for (int r = 0; r < IntervalGrid->rowCount(); ++r)
    for (int c = 1; c <= 4; ++c) cells[static_cast<size_t>(r)].text[c - 1] = Text(r, c);
  return cells;
}

// Reads the whole grid before anything is sent, so one bad cell means that no line goes out. It is
// named and false is returned.
bool TIntervalDispatcher::ApplyGrid() {
  std::vector<IntervalValues> wanted;
  if (const std::optional<BadCell> bad = table_.Read(Cells(), wanted)) {
    NameBadCell(*bad);
    return false;
  }
  const bool time = kind_ == IntervalKind::kTime;
  for (const std::string& line : IntervalLines(time ? "TIME" : "OMEGA", time ? "TIMECOUNT" : "OMEGACOUNT", loaded_, wanted))
    if (send_) send_(line);
  return true;
}

}  // namespace morvis
