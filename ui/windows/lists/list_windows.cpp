/*
 * Shows the vertex, edge, element and triangle tables in read-only grids and passes clicks on to
 * the scene selection. Each Fill builds a ListTable, puts it in the window's ListTableModel and
 * then fits the column widths. A click travels from the view to ClickRow or SGClick, which update
 * the selection and then call selection_changed. View rows count from 0 and table rows from 1, so
 * 1 is added wherever an index leaves the view.
 */
#include "ui/windows/lists/list_windows.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "kernel/document/selection/scene_selection.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/containers/vertex_list.h"

namespace morvis {

// The grid's data rows are the table's rows 1 .. RowCount() - 1; its header
// row is the view's header.
class ListTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The reset makes attached views drop their indexes and read rows and headings anew, since both
  // the row and the column count may differ from the old table's.
  void SetTable(ListTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
  }
  const ListTable& Table() const { return table_; }

  // A flat table has no child rows, so a valid parent gives 0. The header row is left out: a
  // RowCount() of 5 gives 4 data rows.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : table_.RowCount() - 1; }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(table_.Columns().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Other roles get an empty value, so colours and alignment are left to the delegate or the
    // view's defaults.
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::fromStdString(table_.Cell(index.row() + 1, index.column()));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(table_.Columns().size())) return {};
    return QString::fromUtf8(table_.Columns()[static_cast<size_t>(section)].header);
  }

 private:
  ListTable table_;
};

namespace {

// The listers' own cell painting: silver first column, white cells, blue
// selection with white text; the text right-aligned 2 pixels in from the
// right and 2 below the top.
class ListerCellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Paints the whole cell without calling the base class, so no focus frame or hover effect of the
  // style appears.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor back = index.column() == 0 ? QColor(192, 192, 192) : QColor(Qt::white);
    QColor text = Qt::black;
    // Selection overrides the silver of the first column too, so the row is blue across its full
    // width.
    if (selected) {
      back = QColor(0, 0, 255);
      text = Qt::white;
    }
    // The view uses one painter for many cells, so the pen and font set here must not carry over
    // to the next one.
    painter->save();
    painter->fillRect(option.rect, back);
    painter->setPen(text);
    painter->setFont(option.font);
    const QRect area = option.rect.adjusted(0, 2, -2, 0);
    painter->drawText(area, Qt::AlignRight | Qt::AlignTop, index.data().toString());
    painter->restore();
  }
};

// setModel leaves ownership with the caller; both windows make the model their own child, so it is
// freed with them.
QTableView* MakeListGrid(QWidget* parent, ListTableModel* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName("Grid");
  grid->setModel(model);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return grid;
}

void SetListColumnWidths(QTableView* grid, const ListTable& table) {
  // The table's widths, or wider where a heading would be cut.
  const auto& columns = table.Columns();
  QHeaderView* header = grid->horizontalHeader();
  for (size_t c = 0; c < columns.size(); ++c) {
    const int column = static_cast<int>(c);
    // The hint depends on the heading text in the model, so the table has to be set first. A width
    // of 43 under a heading that needs 60 becomes 60.
    grid->setColumnWidth(column, std::max(columns[c].width, header->sectionSizeHint(column)));
  }
}

}  // namespace

// ---------------------------------------------------------------- listers

TListerWindow::TListerWindow(const char* caption, int width, QWidget* parent)
    : QDialog(parent), model_(new ListTableModel(this)), width_(width) {
  // Closing deletes the window, so it must be created with new, and a plain pointer kept elsewhere
  // is dead after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setWindowTitle(QString::fromUtf8(caption));
  QFont font({"Arial", "Liberation Sans", "DejaVu Sans"});
  font.setPixelSize(11);
  setFont(font);
  grid_ = MakeListGrid(this, model_);
  // The view does not take ownership of a delegate; with the grid as its parent it is deleted
  // along with the grid.
  grid_->setItemDelegate(new ListerCellPainter(grid_));
  grid_->setStyleSheet("QTableView { background: white; }"
                       "QHeaderView::section { background: rgb(128, 128, 128); color: black; }");
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignTop);
  list_name_ = new QLabel(this);
  list_name_->setObjectName("ListName");
  list_name_->setContentsMargins(4, 2, 4, 2);
  // The name line takes no room until SetListName gets a text that is not empty.
  list_name_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(list_name_);
  layout->addWidget(grid_);
  resize(width_, 400);
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { ClickRow(index.row() + 1); });
}

const ListTable& TListerWindow::Table() const { return model_->Table(); }

void TListerWindow::SetListName(const QString& name) {
  list_name_->setText(name);
  list_name_->setVisible(!name.isEmpty());
}

QString TListerWindow::ListName() const { return list_name_->text(); }

// Row 0 is answered from the model's headings, because Cell gives an empty text for it.
QString TListerWindow::CellText(int row, int column) const {
  if (row == 0) return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  return QString::fromStdString(Table().Cell(row, column));
}

int TListerWindow::GridRowCount() const { return Table().RowCount(); }

// RowClicked comes first, so selection_changed sees the new selection. The callback runs even when
// the row selected nothing, as with the empty last row.
void TListerWindow::ClickRow(int row) {
  if (row < 1) return;
  RowClicked(row);
  if (selection_changed) selection_changed();
}

void TListerWindow::SetTable(ListTable table) {
  model_->SetTable(std::move(table));
  SetListColumnWidths(grid_, Table());
  // The window returns to its set width, while a height the user chose is kept.
  resize(width_, height());
}

TVertexLister::TVertexLister(QWidget* parent) : TListerWindow("Список вершин", 550, parent) {
  setObjectName("VertexLister");
}

void TVertexLister::Fill(const Vertex_List& vertices) {
  // The count belongs to the same moment as the copied table: a later click is checked against the
  // rows on show, not against a list that has grown since.
  count_ = vertices.Count();
  SetTable(VertexTable(vertices));
}

void TVertexLister::RowClicked(int row) {
  // The row number is passed on as the vertex index, which holds because the table starts at item
  // 1.
  if (selection_ != nullptr) SelectListedVertex(*selection_, row, count_);
}

TEdgeLister::TEdgeLister(QWidget* parent) : TListerWindow("Список ребер", 380, parent) {
  setObjectName("EdgeLister");
  Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void TEdgeLister::Fill(const Edge_List& edges) {
  // Must change together with the table, or clicks would be checked against the limit of an
  // earlier list.
  count_ = edges.Count();
  SetTable(EdgeTable(edges));
}

void TEdgeLister::RowClicked(int row) {
  if (selection_ != nullptr) SelectListedEdge(*selection_, row, count_);
}

TTriLister::TTriLister(QWidget* parent) : TListerWindow("Список элементов", 380, parent) {
  setObjectName("TriLister");
}

// Keeps no count, unlike the vertex and edge listers; the table copies what it shows, so elements
// is not needed afterwards.
void TTriLister::Fill(const Element_List_Old& elements) { SetTable(ElementTable(elements)); }

// ---------------------------------------------------------------- triangle monitor

TTriangMonitor_Form::TTriangMonitor_Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), model_(new ListTableModel(this)) {
  setObjectName("TriangMonitor_Form");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Треугольники"));
  resize(356, 285);
  grid_ = MakeListGrid(this, model_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { SGClick(index.row() + 1); });
}

const ListTable& TTriangMonitor_Form::Table() const { return model_->Table(); }

void TTriangMonitor_Form::Fill(const tScene_Geometry_BREP* scene) {
  // A null scene leaves the former rows and title in place.
  if (scene == nullptr) return;
  const int count = scene->Triangles ? scene->Triangles->Count() : 0;
  // The title counts the triangles alone; the table's RowCount() is one higher because of the
  // header.
  setWindowTitle(QString::fromUtf8("Треугольники = ") + QString::number(count));
  model_->SetTable(TriangleTable(*scene));
  SetListColumnWidths(grid_, Table());
}

// Row 1 selects triangle 0. selection_changed also runs when the triangle is missing and the
// selection stays as it was.
void TTriangMonitor_Form::SGClick(int row) {
  if (selection_ == nullptr || row <= 0) return;
  SelectListedTriangle(*selection_, row);
  if (selection_changed) selection_changed();
}

}  // namespace morvis
