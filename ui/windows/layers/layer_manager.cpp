/*
 * Edits a document's layers in a dialog whose two spin boxes and grid are kept in step. Fill loads
 * the layers, CountChanged sizes the grid to the count, and CurrentChanged and CellChosen carry
 * the current layer between spin box and grid, with syncing_ raised so that one does not set off
 * the other. accept reads the whole grid through LayerHeightOfText and SubLayersOfText, and only
 * then replaces the document's layers and current layer. Layer rows are numbered from 1 here,
 * while the grid widget and the document count from 0.
 */
#include "ui/windows/layers/layer_manager.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "ui/dialogs/oj_spin_box.h"
#include "ui/windows/point_entry.h"

namespace morvis {
namespace {

constexpr int kMostLayers = 500;
constexpr const char* kLayersCaption = "Слои";
constexpr const char* kBadLayerCell = "В ячейке [%d:%d] записано неправильное значение";

// The spin box's number as an integer; typed text is not clamped, so a huge
// number must not overflow.
int LayerSpinInteger(const ojSpinBox* box) { return static_cast<int>(std::lround(std::clamp(box->Value(), -1e9, 1e9))); }

std::string HeightTextWithPoint(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

}  // namespace

// The sign test is written as !(value >= 0) so that a NaN would be refused along with the
// negatives. "2,5" gives 2.5 and "-1" gives nothing.
std::optional<long double> LayerHeightOfText(const std::string& text) {
  const auto value = ParseReal(HeightTextWithPoint(text));
  // A height the solver files cannot carry would fail the run far from here.
  if (!value || !(*value >= 0) || !FitsExchangeFiles(*value)) return std::nullopt;
  return *value;
}

std::optional<std::int32_t> SubLayersOfText(const std::string& text) {
  const auto value = ParseInteger(text);
  // The range is checked before the cast narrows the number: 2147483648 gives nothing instead of
  // wrapping to a negative count.
  if (!value || *value < 0 || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

TLayerManager::TLayerManager(Object_2D& document, QWidget* owner) : QDialog(owner), document_(document) {
  setObjectName("LayerManager");
  setWindowTitle(QString::fromUtf8("Слои"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  resize(455, 158);

  IntervalCount = new ojSpinBox(this);
  IntervalCount->setObjectName("IntervalCount");
  IntervalCount->SetHigherPart(4);
  IntervalCount->SetDecimalPart(0);
  IntervalCount->SetStep(1);
  IntervalCount->SetMax(kMostLayers);
  IntervalCount->SetMin(1);
  IntervalCount->SetValue(1);
  IntervalCount->setMinimumWidth(70);
  CurrentOmegaInterval = new ojSpinBox(this);
  CurrentOmegaInterval->setObjectName("CurrentOmegaInterval");
  CurrentOmegaInterval->SetHigherPart(4);
  CurrentOmegaInterval->SetDecimalPart(0);
  CurrentOmegaInterval->SetStep(1);
  CurrentOmegaInterval->SetValue(1);
  CurrentOmegaInterval->setMinimumWidth(70);
  OkButton = new QPushButton("OK", this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);

  auto* heading = new QLabel(QString::fromUtf8("Слои"), this);
  heading->setAlignment(Qt::AlignCenter);
  heading->setFrameShape(QFrame::Panel);
  heading->setFrameShadow(QFrame::Raised);
  IntervalGrid = new QTableWidget(0, 3, this);
  IntervalGrid->setObjectName("IntervalGrid");
  IntervalGrid->setHorizontalHeaderLabels(
      {QString::fromUtf8("№"), QString::fromUtf8("Высота"), QString::fromUtf8("Кол-во подслоев")});
  IntervalGrid->verticalHeader()->setVisible(false);
  IntervalGrid->verticalHeader()->setDefaultSectionSize(16);
  IntervalGrid->horizontalHeader()->setDefaultSectionSize(100);
  IntervalGrid->horizontalHeader()->setMinimumSectionSize(20);
  IntervalGrid->setColumnWidth(0, 20);
  IntervalGrid->setToolTip(QString::fromUtf8("Нажмите Enter или F2 для редактирования"));
  IntervalGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::DoubleClicked);
  IntervalGrid->setTabKeyNavigation(true);
  IntervalGrid->setItemDelegate(new PointCellEditor(IntervalGrid));

  auto* controls = new QHBoxLayout();
  controls->addWidget(new QLabel(QString::fromUtf8("Количество слоёв"), this));
  controls->addWidget(IntervalCount);
  controls->addWidget(new QLabel(QString::fromUtf8("Текущий"), this));
  controls->addWidget(CurrentOmegaInterval);
  controls->addStretch();
  controls->addWidget(OkButton);
  controls->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(controls);
  layout->addWidget(heading);
  layout->addWidget(IntervalGrid, 1);

  // syncing_ is true while the dialog itself writes to a control; a handler that ran then would
  // act on a half-updated window.
  connect(IntervalCount, &ojSpinBox::OnChange, this, [this] {
    if (!syncing_) CountChanged();
  });
  connect(CurrentOmegaInterval, &ojSpinBox::OnChange, this, [this] {
    if (!syncing_) CurrentChanged();
  });
  // Qt reports row -1 when no cell is current, and that must not reach the spin box as layer 0.
  connect(IntervalGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!syncing_ && row >= 0) CellChosen(row + 1);
  });
  connect(OkButton, &QPushButton::clicked, this, &TLayerManager::accept);
  connect(CancelButton, &QPushButton::clicked, this, &TLayerManager::reject);
  Fill();
}

std::string TLayerManager::CellText(int row, int column) const {
  const QTableWidgetItem* item = IntervalGrid->item(row - 1, column);
  return item ? item->text().toStdString() : "";
}

void TLayerManager::SetCellText(int row, int column, const std::string& text) {
  QTableWidgetItem* item = IntervalGrid->item(row - 1, column);
  // A new row has no items until a text is set. setItem hands the new item to the table, which
  // then owns it.
  if (item == nullptr) {
    item = new QTableWidgetItem();
    IntervalGrid->setItem(row - 1, column, item);
  }
  item->setText(QString::fromStdString(text));
}

int TLayerManager::GridRowCount() const { return IntervalGrid->rowCount() + 1; }

int TLayerManager::SelectedRow() const {
  const int row = IntervalGrid->currentRow();
  return row >= 0 ? row + 1 : 0;
}

// For an empty layer list the count box shows 1, CountChanged adds a row of zeros and shown_ stays
// empty, so OK would store one layer parsed from the texts.
void TLayerManager::Fill() {
  const TMV_Layers& layers = document_.Layers;
  const int count = layers.Count();
  syncing_ = true;
  IntervalCount->SetValue(std::max(count, 1));
  CurrentOmegaInterval->SetValue(document_.GetCurrentLayer() + 1);
  syncing_ = false;
  IntervalGrid->setRowCount(count);
  CountChanged();
  shown_.clear();
  for (int i = 0; i < count; ++i) {
    const TMV_Layer* layer = layers.GetLayer(i);
    const std::string height = FloatToStr(layer->Thickness, 18);
    SetCellText(i + 1, 1, height);
    SetCellText(i + 1, 2, std::to_string(layer->SubLayers));
    // accept compares the cell with this text, so it must be the very string put in the grid.
    shown_.push_back({height, layer->Thickness});
  }
}

// The grid follows the number of layers: new rows hold "0" and "0", rows
// beyond it go with their texts; "Текущий" may not pass it.
void TLayerManager::CountChanged() {
  // A typed 900 makes 500 rows and a typed 0 makes one, so at least one layer row is left.
  const int n = std::clamp(LayerSpinInteger(IntervalCount), 1, kMostLayers);
  const int old_rows = IntervalGrid->rowCount();
  IntervalGrid->setRowCount(n);
  // Going from 2 to 4 layers fills rows 3 and 4 and leaves the first two alone; when the count
  // shrinks the loop does not run.
  for (int row = old_rows + 1; row <= n; ++row) {
    SetCellText(row, 1, "0");
    SetCellText(row, 2, "0");
  }
  syncing_ = true;
  CurrentOmegaInterval->SetMin(1);
  // The limit is one past the last layer; CurrentChanged takes that extra value and puts the box
  // back to n.
  CurrentOmegaInterval->SetMax(n + 1);
  syncing_ = false;
  CurrentChanged();
}

void TLayerManager::CurrentChanged() {
  // Half-typed text is left alone, so the grid keeps its row while the user is still editing the
  // number.
  if (CurrentOmegaInterval->GetText().empty() || !CurrentOmegaInterval->TextValid()) return;
  const int a = LayerSpinInteger(CurrentOmegaInterval);
  if (a < GridRowCount()) {
    if (a < 1) return;
    // Without the flag, setCurrentCell would fire currentCellChanged and CellChosen would write
    // the row back into the spin box.
    syncing_ = true;
    IntervalGrid->setCurrentCell(a - 1, IntervalGrid->currentColumn() < 0 ? 1 : IntervalGrid->currentColumn());
    IntervalGrid->selectRow(a - 1);
    syncing_ = false;
    return;
  }
  // With 3 layers GridRowCount() is 4, so a 4 or more ends up here and goes back to 3. syncing_ is
  // left down, so a change reported by the box runs CurrentChanged again and selects that row.
  CurrentOmegaInterval->SetValue(GridRowCount() - 1);
}

void TLayerManager::CellChosen(int row) {
  syncing_ = true;
  CurrentOmegaInterval->SetValue(row);
  syncing_ = false;
}

// The message gives the column first: bad sub-layers in layer 3 are reported as [2:3]. syncing_ is
// not raised, so moving to the cell also makes its row the current layer in the spin box.
void TLayerManager::NameBadCell(int row, int column) {
  IntervalGrid->setCurrentCell(row - 1, column);
  Services().MessageBox(FormatText(kBadLayerCell, {column, row}), kLayersCaption, MessageButtons::Ok,
                        MessageKind::Error);
}

void TLayerManager::accept() {
  IntervalCount->ParseText();
  const int n = std::clamp(LayerSpinInteger(IntervalCount), 1, kMostLayers);
  // Every cell is read before the layer list changes: a bad one leaves it whole.
  std::vector<std::pair<long double, std::int32_t>> read;
  for (int row = 1; row <= n; ++row) {
    for (int column : {1, 2})
      if (CellText(row, column).empty()) SetCellText(row, column, "0");
    const std::string height_text = CellText(row, 1);
    // Rows added after the window was filled may have no entry in shown_, so the index is checked
    // before the texts are compared.
    const bool untouched = row <= static_cast<int>(shown_.size()) && shown_[static_cast<size_t>(row - 1)].height_text == height_text;
    // An unedited height skips parsing and keeps any digits its text lost; a negative one is
    // raised to 0. Sub-layers need no such care, since the text of an integer is exact.
    const std::optional<long double> height =
        untouched ? std::max(shown_[static_cast<size_t>(row - 1)].height, 0.0L) : LayerHeightOfText(height_text);
    const std::optional<std::int32_t> sub_layers = SubLayersOfText(CellText(row, 2));
    if (!height || !sub_layers) {
      // When both cells of a row are bad, the height is named first. Returning here leaves the
      // dialog open for the cell to be corrected.
      NameBadCell(row, height ? 2 : 1);
      return;
    }
    read.emplace_back(*height, *sub_layers);
  }
  TMV_Layers& layers = document_.Layers;
  layers.Clear();
  for (const auto& [height, sub_layers] : read) layers.Add(height, sub_layers);
  CurrentOmegaInterval->ParseText();
  // The box counts from 1 and the document from 0: with 3 layers a 3 is stored as 2, and a 4 is
  // held to 2 as well.
  document_.SetCurrentLayer(std::clamp(LayerSpinInteger(CurrentOmegaInterval) - 1, 0, n - 1));
  QDialog::accept();
  // Runs after the layers and the current layer are stored, so the views draw the new state. The
  // callback may be left unset.
  if (redraw_views) redraw_views();
}

}  // namespace morvis
