/*
 * Plots one quantity at chosen mesh nodes against time or frequency, one chart line to a node, in
 * tool windows of which several can be open. A mesh click, a typed number or a new quantity leads
 * to PlotNodeHistory, which drops nodes of an outdated mesh, reads the points under the run's
 * access and fits the axes. A finished solve goes through ReplotAfterSolve, which rereads the
 * drawn nodes and reports in the chart's title instead of in boxes. The windows share a hook
 * naming the one that receives clicks and a list of those in existence, kept by constructor and
 * destructor.
 */
#include "ui/results/time_history_form.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <cmath>
#include <set>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "kernel/global/view_options.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solver_plugin.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "solving/results/read_run.h"
#include "solving/results/result_view_list.h"
#include "solving/results/solve_watchers.h"
#include "ui/resources/main_form_texts.h"
#include "ui/results/result_texts.h"
#include "ui/results/result_windows.h"
#include "ui/viewport/shading/result_units.h"

namespace morvis {
namespace {

// The divisor for the raw tick spacing. NiceTicks rounds the spacing up, so a range gets at most
// one tick more than this: 0..60 gives 0, 10, ... 60, seven ticks.
constexpr int kAxisTicks = 6;
// The mesh node a line of the chart belongs to (its name is for the legend).
constexpr const char* kNodeProperty = "node";
// Odd, so that a marker has a middle pixel: the coordinates run 0..6 and the centre is 3.
constexpr int kMarkerSize = 7;

// Which window receives clicks from the mesh view. The QPointer turns null by itself when the
// window is destroyed, but the mode does not, so code that drops the target resets both.
struct HookState {
  QPointer<TTimeHistoryPostprocForm> target;
  int mode = 0;  // 0 none, 1 "Add", 2 "Delete"
};

// One state for all windows, created on first use.
HookState& Hook() {
  static HookState state;
  return state;
}

// Every time-history window that exists, for the mesh check after a command.
std::vector<TTimeHistoryPostprocForm*>& OpenWindows() {
  // In order of creation: the constructor appends and the destructor erases, so back() is the
  // newest window.
  static std::vector<TTimeHistoryPostprocForm*> windows;
  return windows;
}

// Texts and hints are UTF-8. addWidget wraps the button in an action of the bar, and it is that
// action, not the button, that decides whether the button is seen.
QToolButton* AddToolButton(QToolBar* bar, const char* text, const char* hint) {
  auto* button = new QToolButton(bar);
  button->setText(QString::fromUtf8(text));
  if (hint != nullptr) button->setToolTip(QString::fromUtf8(hint));
  bar->addWidget(button);
  return button;
}

// About kAxisTicks round values covering low..high.
std::vector<double> NiceTicks(double low, double high) {
  std::vector<double> ticks;
  // Written as a negation so that a NaN bound is refused too; an empty or reversed range gives no
  // ticks.
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
  const double raw = (high - low) / kAxisTicks;
  // The step is the first of 1, 2, 5 or 10 times the power of ten that is not below the raw
  // spacing. For 0..7 the raw spacing is 1.167 and the power 1, so the step is 2 and the ticks are
  // 0, 2, 4, 6.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * magnitude >= raw) {
      step = factor * magnitude;
      break;
    }
  // Starts at the first multiple of the step inside the range. The small tolerance keeps a last
  // tick that rounding has pushed just past the upper end, and a sum that should be zero but is a
  // tiny remainder becomes exactly 0, so its label does not show a stray exponent.
  for (double t = std::ceil(low / step) * step; t <= high + step * 1e-9; t += step)
    ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
  return ticks;
}

// The point marker of series i: rectangle, circle, triangle, down triangle,
// cross, diagonal cross, star, diamond.
QImage MarkerImage(int i, const QColor& colour) {
  QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(colour);
  painter.setBrush(colour);
  // The last pixel's index and the middle one. An outline drawn 0..m with a one-pixel pen fills
  // the whole image without being cut off.
  const int m = kMarkerSize - 1, c = m / 2;
  // The shapes repeat after eight lines: series 8 is a rectangle again and differs from series 0
  // by its colour.
  switch (i % 8) {
    case 0: painter.drawRect(0, 0, m, m); break;
    case 1: painter.drawEllipse(0, 0, m, m); break;
    case 2: painter.drawPolygon(QPolygon({QPoint(c, 0), QPoint(m, m), QPoint(0, m)})); break;
    case 3: painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(m, 0), QPoint(c, m)})); break;
    case 4:
      painter.drawLine(c, 0, c, m);
      painter.drawLine(0, c, m, c);
      break;
    case 5:
      painter.drawLine(0, 0, m, m);
      painter.drawLine(0, m, m, 0);
      break;
    case 6:
      painter.drawLine(c, 0, c, m);
      painter.drawLine(0, c, m, c);
      painter.drawLine(0, 0, m, m);
      painter.drawLine(0, m, m, 0);
      break;
    default: painter.drawPolygon(QPolygon({QPoint(c, 0), QPoint(m, c), QPoint(c, m), QPoint(0, c)})); break;
  }
  return image;
}

// Without a document values stay as the step files hold them, factor 1.
long double DocumentLengthFactor() {
  const Object_2D* document = GlobalDocument();
  return document != nullptr ? DocumentUnitFactor(*document) : 1.0L;
}

}  // namespace

// A tool window of the main window, as the dialogs are: it stays in front of
// the views when one of them is clicked or zoomed.
TTimeHistoryPostprocForm::TTimeHistoryPostprocForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  // Closing destroys the window, so a pointer to it is good only until then, and the cleanup
  // belongs in the destructor.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(775, 420);
  setMinimumWidth(478);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The toolbar comes before the chart: BuildChart sets the axis titles, which read the quantity
  // list made here.
  BuildToolBar();
  layout->addWidget(ToolBar);
  BuildChart();
  layout->addWidget(ChartView, 1);
  if (owner != nullptr) move(owner->geometry().center() - rect().center());
  // The callback holds this window's address, so the destructor has to withdraw it before the
  // window goes.
  solve_watch_ = WatchSolves([this] { ReplotAfterSolve(); });
  OpenWindows().push_back(this);
}

// Undoes what the constructor registered. Without it a later solve or mesh check would call into a
// destroyed window.
TTimeHistoryPostprocForm::~TTimeHistoryPostprocForm() {
  UnwatchSolves(solve_watch_);
  std::erase(OpenWindows(), this);
  // Clicks are released only if they went to this window; another window's hook is left alone.
  if (Hook().target == this) {
    Hook().target = nullptr;
    Hook().mode = 0;
  }
}

void TTimeHistoryPostprocForm::BuildToolBar() {
  ToolBar = new QToolBar(this);
  ToolButton1 = AddToolButton(ToolBar, "[ ]", "Fit to screen");
  ToolButton1->setEnabled(false);
  Method = AddToolButton(ToolBar, "Add", nullptr);
  auto* method_menu = new QMenu(Method);
  method_menu->addAction("Add", this, [this] { Method->setText("Add"); });
  method_menu->addAction("Delete", this, [this] { Method->setText("Delete"); });
  Method->setMenu(method_menu);
  SelUnit = AddToolButton(ToolBar, "Vertex", nullptr);
  auto* unit_menu = new QMenu(SelUnit);
  unit_menu->addAction("Vertex", this, [this] {
    SelUnit->setText("Vertex");
    unit_mode_ = 1;
  });
  unit_menu->addAction("Edge", this, [this] {
    SelUnit->setText("Edge");
    unit_mode_ = 2;
  });
  SelUnit->setMenu(unit_menu);
  // The hidden buttons still matter: FormActivate reads their texts, which start as "Add" and
  // "Vertex" and so give mode 1 and unit mode 1. A widget in a toolbar is hidden through its
  // action, hence the search for it.
  for (QToolButton* hidden : {Method, SelUnit}) {
    hidden->setEnabled(false);
    for (QAction* action : ToolBar->actions())
      if (ToolBar->widgetForAction(action) == hidden) action->setVisible(false);
  }
  ToolButton4 = AddToolButton(ToolBar, "+", "Новое окно");
  ToolButton5 = AddToolButton(ToolBar, "-", "Скрыть текущие результаты");
  AsBitmap = AddToolButton(ToolBar, texts::kCopyChart, texts::kCopyChartHint);
  AsBitmap->setPopupMode(QToolButton::MenuButtonPopup);
  auto* copy_menu = new QMenu(AsBitmap);
  copy_menu->addAction(QString::fromUtf8(texts::kCopyAsPicture), this, [this] { AsBitmap1Click(); });
  copy_menu->addAction(QString::fromUtf8(texts::kCopyAsVectorPicture), this, [this] { AsMetafile1Click(); });
  copy_menu->addAction(QString::fromUtf8(texts::kCopyAsText), this, [this] { AsText1Click(); });
  AsBitmap->setMenu(copy_menu);
  ToolButton7 = AddToolButton(ToolBar, "*", "Переключение стилей отображения");
  ToolButton7->setCheckable(true);

  cbElemList = new QComboBox(ToolBar);
  cbElemList->setEditable(true);
  // Enter must not put the typed text into the list by itself; AddNodeToList adds nodes in their
  // sorted place and without duplicates.
  cbElemList->setInsertPolicy(QComboBox::NoInsert);
  cbElemList->setToolTip(QString::fromUtf8("Номер узла"));
  cbElemList->setMinimumWidth(80);
  ToolBar->addWidget(cbElemList);
  cbTargetValue = new QComboBox(ToolBar);
  cbTargetValue->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FillQuantityList();
  ToolBar->addWidget(cbTargetValue);
  ToolBar->addWidget(new QLabel(QString::fromUtf8("  Совет: Щелкните на узле в окне триангуляции"), ToolBar));

  connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
  connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
  connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
  connect(ToolButton7, &QToolButton::toggled, this, [this] { ToolButton7Click(); });
  // activated comes from the user's choice and not from setCurrentIndex, so refilling the list in
  // code does not start a replot.
  connect(cbTargetValue, &QComboBox::activated, this, [this](int index) { cbTargetValueSelect(index); });
  connect(cbElemList, &QComboBox::activated, this, [this](int index) { cbElemListSelect(index); });
  connect(cbElemList->lineEdit(), &QLineEdit::returnPressed, this, [this] { cbElemListEnter(); });
}

void TTimeHistoryPostprocForm::BuildChart() {
  ResultChart = new QChart;
  // Each line says its node and quantity; the axes their quantity and unit.
  ResultChart->legend()->setVisible(true);
  ResultChart->legend()->setAlignment(Qt::AlignBottom);
  ResultChart->setTitle(QString());
  ResultChart->setBackgroundBrush(Qt::white);
  axis_x_ = new QCategoryAxis;
  axis_y_ = new QCategoryAxis;
  for (QCategoryAxis* axis : {axis_x_, axis_y_}) {
    // Labels stand at the tick values themselves; the default would centre them in the interval
    // between two ticks.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(true);
    axis->setMinorGridLineVisible(true);
    axis->setMinorGridLineColor(QColor(192, 192, 192));
    axis->setMinorTickCount(4);
    // A zoom with the rubber band changes the range without passing through FitAxes, so the labels
    // are rebuilt from the range's own signal.
    connect(axis, &QValueAxis::rangeChanged, this, [this] { UpdateAxisLabels(); });
  }
  axis_x_->setLabelsAngle(270);
  ResultChart->addAxis(axis_x_, Qt::AlignBottom);
  ResultChart->addAxis(axis_y_, Qt::AlignLeft);
  // The view takes ownership of the chart, and the chart that of its axes; none of them is deleted
  // here.
  ChartView = new QChartView(ResultChart, this);
  ChartView->setRubberBand(QChartView::RectangleRubberBand);
  FitAxes();
  UpdateAxisTitles();
}

std::string TTimeHistoryPostprocForm::QuantityUnit() const {
  const Object_2D* document = GlobalDocument();
  const std::string length_unit = LengthUnitShownName(document != nullptr ? document->GetLengthUnit() : 3);
  return ResultUnit(quantity_, length_unit);
}

// The name comes from the list's current entry and the unit from quantity_, so both have to agree
// before this is called.
void TTimeHistoryPostprocForm::UpdateAxisTitles() {
  axis_x_->setTitleText(QString::fromUtf8(HistoryXTitle(ViewOptions().TaskType)));
  const std::string unit = QuantityUnit();
  const QString name = cbTargetValue->itemText(cbTargetValue->currentIndex());
  axis_y_->setTitleText(unit.empty() ? name : name + ", " + QString::fromStdString(unit));
}

QString TTimeHistoryPostprocForm::SeriesName(int node) const {
  return QString::fromUtf8("Узел ") + QString::number(node) + ": " +
         cbTargetValue->itemText(cbTargetValue->currentIndex());
}

void TTimeHistoryPostprocForm::FillQuantityList() {
  // Only what the run's step files hold: a name the results lack would plot
  // an empty chart.
  listed_kind_ = ViewOptions().TaskType;
  // Empty while the list has no entries, as on the first call from BuildToolBar. The chart does
  // not exist yet at that point, and the test on chosen below is what keeps it from being touched.
  const QString chosen =
      cbTargetValue->count() > 0 ? QString::fromUtf8(kHistoryQuantities[static_cast<size_t>(quantity_)]) : QString();
  const QSignalBlocker block(cbTargetValue);
  cbTargetValue->clear();
  for (int quantity : HistoryQuantitiesOffered(listed_kind_))
    cbTargetValue->addItem(QString::fromUtf8(kHistoryQuantities[static_cast<size_t>(quantity)]), quantity);
  // The choice is found again by name, since its position shifts with what the run offers. The
  // entries carry the result slot as data for the same reason: if slots 4 to 7 are left out,
  // position 4 holds slot 8, UVSum. A name no longer there falls back to the first entry.
  const int at = chosen.isEmpty() ? -1 : cbTargetValue->findText(chosen);
  cbTargetValue->setCurrentIndex(at >= 0 ? at : 0);
  const int shown = cbTargetValue->currentData().isValid() ? cbTargetValue->currentData().toInt() : 0;
  if (shown != quantity_ && !chosen.isEmpty()) {
    // The quantity shown is gone from the results: its lines would be stale,
    // and the chart says why they went.
    const bool had_lines = !ResultChart->series().isEmpty();
    // removeAllSeries also deletes the lines, so pointers to them taken before this call are dead.
    ResultChart->removeAllSeries();
    ResultChart->zoomReset();
    if (had_lines) {
      // Kept beside the title because ReplotAfterSolve, which calls this first, writes the title
      // anew at its end and would lose the reason.
      gone_note_ = QString::fromStdString(FormatText(texts::kHistoryQuantityGone, {chosen.toStdString()}));
      ResultChart->setTitle(gone_note_);
    }
  }
  quantity_ = shown;
  // The window is named for what it plots against.
  setWindowTitle(QString::fromUtf8(listed_kind_ == kTaskKindFrequency ? texts::kFrequencyHistoryCaption
                                                                      : texts::kTimeHistoryCaption));
}

// ---- activation and the hook ----

void TTimeHistoryPostprocForm::showEvent(QShowEvent* event) {
  // The list is refilled even for an unchanged task kind, because the step files in the folder may
  // have changed while the window was hidden.
  QWidget::showEvent(event);
  FillQuantityList();
  UpdateAxisTitles();
  FormActivate();
}

void TTimeHistoryPostprocForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // This event also comes when the window loses activation; only gaining it moves the hook here.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TTimeHistoryPostprocForm::closeEvent(QCloseEvent* event) {
  // Closing any window leaves clicks to open a new one until another is activated.
  Hook().target = nullptr;
  Hook().mode = 0;
  QWidget::closeEvent(event);
}

// Makes this window the one that mesh clicks go to and brings its quantity list into line with the
// current task kind. It may be called repeatedly: with the kind unchanged the list is left as it
// is.
void TTimeHistoryPostprocForm::FormActivate() {
  Hook().target = this;
  Hook().mode = Method->text() == "Delete" ? 2 : 1;
  unit_mode_ = SelUnit->text() == "Edge" ? 2 : 1;
  if (listed_kind_ != ViewOptions().TaskType) {
    FillQuantityList();
    UpdateAxisTitles();
  }
  if (cbTargetValue->currentIndex() < 0) cbTargetValue->setCurrentIndex(0);
  // An empty list has no data to read, and quantity_ then keeps its value.
  if (cbTargetValue->currentData().isValid()) quantity_ = cbTargetValue->currentData().toInt();
}

// ---- plotting ----

QLineSeries* TTimeHistoryPostprocForm::FindSeriesOfNode(int node) const {
  // A node has at most one line, found by the number stored in it, since PlotNodeHistory refills
  // an existing line instead of adding a second.
  for (QAbstractSeries* series : ResultChart->series())
    if (series->property(kNodeProperty).toInt() == node) return qobject_cast<QLineSeries*>(series);
  return nullptr;
}

// Draws or rereads one node's line for the current quantity. Flag 0 does nothing, -1 draws without
// touching the node list (the node was picked from it), and other values also add a newly drawn
// node to the list. Works in vertex mode only.
void TTimeHistoryPostprocForm::PlotNodeHistory(int node, int flag) {
  if (unit_mode_ != 1 || node == -1 || flag == 0) return;
  // A note of the last solve goes with the next plot; the note that the old
  // nodes were dropped stays with the first node of the new mesh.
  if (!FollowMesh()) ResultChart->setTitle(QString());
  // Looked up after FollowMesh, which may have deleted the lines; a pointer taken earlier could be
  // dangling.
  QLineSeries* series = FindSeriesOfNode(node);
  const bool is_new = series == nullptr;
  if (is_new) {
    series = new QLineSeries(ResultChart);
    series->setProperty(kNodeProperty, node);
    series->setName(SeriesName(node));
    ResultChart->addSeries(series);
    // Axes can be attached only once the series is in the chart; without them the line would not
    // follow the axes' ranges.
    series->attachAxis(axis_x_);
    series->attachAxis(axis_y_);
  } else {
    series->clear();
  }
  // The steps are read only from the run this program solved, under the
  // folder's lock: another process may have replaced them since.
  const Object_2D* document = ResultDocument();
  if (document == nullptr) return;
  // Remembers which mesh the drawn node numbers belong to; FollowMesh compares against it.
  mesh_ = document->MeshGeneration();
  // Lives to the end of the function, so the access also covers the reading of the steps below.
  const ReadRunAccess access(*document, "Временной постпроцессор");
  if (!access.granted()) {
    Services().MessageBox("Результаты шагов не прочитаны: " + access.failure(), texts::kPostprocessorCaption,
                          MessageButtons::Ok, MessageKind::Error);
    // The node's line stays, though empty, and the node is listed, so the next solve fills it
    // through ReplotAfterSolve.
    FitAxes();
    UpdateAxisTitles();
    if (flag != -1 && is_new) AddNodeToList(node);
    return;
  }
  // Tells an empty result that was already explained in a box from a silent one, such as a
  // quantity without step files; only the silent one gets a note in the title.
  bool said = false;
  const std::vector<HistoryPoint> points = ReadNodeHistory(
      node, quantity_, ViewOptions().TaskType, DocumentLengthFactor(), [&said](const std::string& text) {
        said = true;
        Services().MessageBox(text, texts::kPostprocessorCaption, MessageButtons::Ok, MessageKind::Error);
      });
  for (const HistoryPoint& p : points) series->append(p.x, p.y);
  if (points.empty() && !said) ResultChart->setTitle(QString::fromStdString(NothingDrawnNote(node)));
  FitAxes();
  UpdateAxisTitles();
  if (flag != -1 && is_new) AddNodeToList(node);
  // Gives the line its markers if the style button is down; a new line starts without them.
  ToolButton7Click();
}

// Drops lines and node list once the mesh has been replaced, and returns true only if there was
// something to drop. mesh_ is 0 until a plot records a mesh, and there is nothing to compare then.
bool TTimeHistoryPostprocForm::FollowMesh() {
  const Object_2D* document = ResultDocument();
  if (document == nullptr || mesh_ == 0 || mesh_ == document->MeshGeneration()) return false;
  // Back to "no mesh recorded", so the nodes are dropped and reported once and not again at the
  // next check.
  mesh_ = 0;
  // The nodes were numbered in a mesh that is gone (another project, a new
  // MESH, an Undo): the same numbers now name other points.
  QStringList nodes;
  for (QAbstractSeries* series : ResultChart->series()) nodes << QString::number(series->property(kNodeProperty).toInt());
  for (int i = 0; i < cbElemList->count(); ++i)
    if (!nodes.contains(cbElemList->itemText(i))) nodes << cbElemList->itemText(i);
  if (nodes.isEmpty()) return false;
  ResultChart->removeAllSeries();
  ResultChart->zoomReset();
  cbElemList->clear();
  cbElemList->setEditText(QString());
  FitAxes();
  ResultChart->setTitle(QString::fromUtf8(texts::kHistoryMeshChanged) + nodes.join(", "));
  return true;
}

std::string TTimeHistoryPostprocForm::ColumnHeading(int node) const {
  const std::string unit = QuantityUnit();
  return SeriesName(node).toStdString() + (unit.empty() ? "" : ", " + unit);
}

// Rereads the drawn nodes from the new run. The quantity list comes first, since it may remove
// lines whose quantity is gone; then the mesh check, since node numbers of an old mesh must not be
// looked up in new files. Failures are collected rather than shown in a box for each node.
void TTimeHistoryPostprocForm::ReplotAfterSolve() {
  FillQuantityList();  // the new run's results
  UpdateAxisTitles();
  if (FollowMesh()) return;  // nothing of the old mesh is read from the new run
  std::vector<std::string> messages;
  QStringList emptied;
  int shown = 0;
  const Object_2D* document = ResultDocument();
  if (document == nullptr) return;
  const ReadRunAccess access(*document, "Временной постпроцессор");
  if (!access.granted()) messages.push_back("Результаты шагов не прочитаны: " + access.failure());
  for (QAbstractSeries* abstract : ResultChart->series()) {
    auto* series = qobject_cast<QLineSeries*>(abstract);
    const int node = series != nullptr ? series->property(kNodeProperty).toInt() : 0;
    if (node <= 0) continue;
    ++shown;
    // Cleared before the access is checked, so values of the previous run do not stay on when the
    // new ones cannot be read.
    series->clear();
    if (!access.granted()) {
      emptied << QString::number(node);
      continue;
    }
    const std::vector<HistoryPoint> points =
        ReadNodeHistory(node, quantity_, ViewOptions().TaskType, DocumentLengthFactor(),
                        [&messages](const std::string& text) { messages.push_back(text); });
    for (const HistoryPoint& p : points) series->append(p.x, p.y);
    if (points.empty()) emptied << QString::number(node);
  }
  // The zoom is dropped before the fit: a reset brings back the range from before the zoom and
  // would undo the new one.
  ResultChart->zoomReset();
  FitAxes();
  UpdateAxisTitles();
  ToolButton7Click();
  QString note;
  // The gravest outcome wins: no access, then no values at all, then the nodes without values,
  // then a partial reading failure. Of nodes 5, 8 and 9 with only 8 empty, the note names 8.
  // Without access the refusal is the first message, and simplified() folds its line breaks into
  // one line.
  if (!access.granted() && shown > 0)
    note = QString::fromStdString(messages.front()).simplified();
  else if (shown > 0 && emptied.size() == shown)
    note = QString::fromUtf8("Новый расчёт не дал значений для этих узлов: графики очищены");
  else if (!emptied.isEmpty())
    note = QString::fromUtf8("Нет значений в новом расчёте для узлов: ") + emptied.join(", ");
  else if (!messages.empty())
    note = QString::fromStdString(messages.front()).simplified();
  if (shown == 0 && !gone_note_.isEmpty()) note = gone_note_;  // the lines the new run took away
  // Cleared once used, or a later solve without lines would repeat it.
  gone_note_.clear();
  ResultChart->setTitle(note);
}

// Goes from the general cause to the particular: a task kind without steps, no step files for the
// quantity, and last, files that gave nothing for this node.
std::string TTimeHistoryPostprocForm::NothingDrawnNote(int node) const {
  const std::string name = kHistoryQuantities[static_cast<size_t>(quantity_)];
  if (!HistoryStepKind(ViewOptions().TaskType)) return texts::kHistoryNoStepTask;
  if (!HistoryHasSteps(quantity_, ViewOptions().TaskType)) return FormatText(texts::kHistoryNoSteps, {name});
  return FormatText(texts::kHistoryNoValues, {node, name});
}

std::string TTimeHistoryPostprocForm::Note() const { return ResultChart->title().toStdString(); }

void TTimeHistoryPostprocForm::AddNodeToList(int node) {
  const QString text = QString::number(node);
  if (cbElemList->findText(text) < 0) {
    // Sorted as text, as the list always was.
    int at = 0;
    while (at < cbElemList->count() && cbElemList->itemText(at) < text) ++at;
    // Text order, not numeric: adding 25 to 10, 9 gives 10, 25, 9.
    cbElemList->insertItem(at, text);
  }
  cbElemList->setEditText(text);
}

void TTimeHistoryPostprocForm::FitAxes() {
  // The range of a chart without points.
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  bool any = false;
  for (QAbstractSeries* abstract : ResultChart->series()) {
    const auto* series = qobject_cast<QLineSeries*>(abstract);
    if (series == nullptr) continue;
    for (const QPointF& p : series->points()) {
      // The first point sets all four bounds, so the default 0..1 does not stretch the range of
      // real data.
      if (!any) {
        x0 = x1 = p.x();
        y0 = y1 = p.y();
        any = true;
      }
      x0 = std::min(x0, p.x());
      x1 = std::max(x1, p.x());
      y0 = std::min(y0, p.y());
      y1 = std::max(y1, p.y());
    }
  }
  // One point or a constant value would give a range of no width, for which NiceTicks has no
  // ticks. A single x of 50 becomes 45..55, and 0 becomes -1..1.
  const auto widen = [](double& low, double& high) {
    if (high > low) return;
    const double pad = low == 0 ? 1.0 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  };
  widen(x0, x1);
  widen(y0, y1);
  axis_x_->setRange(x0, x1);
  axis_y_->setRange(y0, y1);
  // Called directly as well, because setRange sends no signal when the range stays the same.
  UpdateAxisLabels();
}

void TTimeHistoryPostprocForm::UpdateAxisLabels() {
  // Runs from the range signals of both axes, and the changes made below could lead back here
  // before the labels are complete.
  if (relabelling_) return;
  relabelling_ = true;
  for (QCategoryAxis* axis : {axis_x_, axis_y_}) {
    // categoriesLabels() returns a copy, so removing while looping is sound. The old labels go
    // first, as new ones are accepted only in rising order.
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setStartValue(axis->min());
    std::set<std::string> used;
    for (double tick : NiceTicks(axis->min(), axis->max())) {
      const std::string label = AxisLabel(tick);
      // An axis takes a label once. Zoomed in far, neighbouring ticks can read alike: 1.0000001
      // and 1.0000002 are both "1.00e0", and the first one is kept.
      if (used.insert(label).second) axis->append(QString::fromStdString(label), tick);
    }
  }
  // The chart lays its axes out on a posted request; until then it would
  // paint (and copy) the labels of the previous range. Lay them out now.
  if (ResultChart->layout() != nullptr) ResultChart->layout()->activate();
  relabelling_ = false;
}

std::vector<std::string> TTimeHistoryPostprocForm::AxisLabels(bool bottom) const {
  std::vector<std::string> labels;
  for (const QString& label : (bottom ? axis_x_ : axis_y_)->categoriesLabels()) labels.push_back(label.toStdString());
  return labels;
}

std::vector<HistorySeries> TTimeHistoryPostprocForm::Series() const {
  std::vector<HistorySeries> all;
  for (QAbstractSeries* abstract : ResultChart->series()) {
    const auto* series = qobject_cast<QLineSeries*>(abstract);
    if (series == nullptr) continue;
    // The title is the bare node number for now; AsText parses it back to build the column
    // heading.
    HistorySeries s{std::to_string(series->property(kNodeProperty).toInt()), {}};
    for (const QPointF& p : series->points()) s.points.push_back({p.x(), p.y()});
    all.push_back(std::move(s));
  }
  return all;
}

// ---- handlers ----

void TTimeHistoryPostprocForm::cbTargetValueSelect(int index) {
  if (index < 0 || index >= cbTargetValue->count()) return;
  const int slot = cbTargetValue->itemData(index).toInt();
  if (slot == quantity_) return;
  FollowMesh();  // the listed nodes are plotted again only in their own mesh
  ResultChart->removeAllSeries();
  ResultChart->zoomReset();
  // Set before the loop, because PlotNodeHistory reads the quantity from here.
  quantity_ = slot;
  // Goes by the node list and not by the lines, so nodes hidden with "-" are drawn again. The list
  // does not grow meanwhile, as its nodes are already in it.
  for (int i = 0; i < cbElemList->count(); ++i) {
    bool ok = false;
    const int node = cbElemList->itemText(i).toInt(&ok);
    if (ok) PlotNodeHistory(node, 10);
  }
  // Needed when no node was plotted: the axes then return to 0..1.
  FitAxes();
}

void TTimeHistoryPostprocForm::cbElemListSelect(int index) {
  if (cbElemList->count() == 0 || index < 0) return;
  bool ok = false;
  const int node = cbElemList->itemText(index).toInt(&ok);
  if (!ok) return;
  if (FindSeriesOfNode(node) == nullptr) PlotNodeHistory(node, -1);
  // The node's line goes on top of the others.
  if (QLineSeries* series = FindSeriesOfNode(node)) {
    // Removing hands the series back undeleted and detaches its axes, so both are attached anew.
    // The line is now last in the chart, and "-" takes it away last.
    ResultChart->removeSeries(series);
    ResultChart->addSeries(series);
    series->attachAxis(axis_x_);
    series->attachAxis(axis_y_);
  }
}

void TTimeHistoryPostprocForm::cbElemListEnter() {
  bool ok = false;
  // Text that is not a whole number is ignored. A node already drawn is read again.
  const int node = cbElemList->currentText().trimmed().toInt(&ok);
  if (ok) PlotNodeHistory(node, 10);
}

void TTimeHistoryPostprocForm::ToolButton1Click() { ResultChart->zoomReset(); }

void TTimeHistoryPostprocForm::ToolButton4Click() { OpenTimeHistoryWindow(); }

void TTimeHistoryPostprocForm::ToolButton5Click() {
  // A copy of the list, so front() still names the removed line afterwards. removeSeries gives up
  // ownership, hence the delete. The node stays in the node list and can be picked there again.
  const QList<QAbstractSeries*> series = ResultChart->series();
  if (series.isEmpty()) return;
  ResultChart->removeSeries(series.front());
  delete series.front();
}

void TTimeHistoryPostprocForm::ToolButton7Click() {
  const QList<QAbstractSeries*> all = ResultChart->series();
  for (int i = 0; i < all.size(); ++i) {
    auto* series = qobject_cast<QLineSeries*>(all[i]);
    if (series == nullptr) continue;
    if (ToolButton7->isChecked()) {
      series->setMarkerSize(kMarkerSize);
      // Shape by position in the chart, colour from the line itself.
      series->setLightMarker(MarkerImage(i, series->color()));
      series->setPointsVisible(true);
    } else {
      // A null image turns the marker off.
      series->setLightMarker(QImage());
      series->setPointsVisible(false);
    }
  }
}

void TTimeHistoryPostprocForm::AsBitmap1Click() {
  QGuiApplication::clipboard()->setImage(ChartView->grab().toImage());
}

void TTimeHistoryPostprocForm::AsMetafile1Click() {
  // A vector picture of the chart: PDF, where the old systems used a metafile.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block matters: painter and writer must be gone before the bytes are used, because
    // the PDF is completed when they end.
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one unit is one point, so a view of 775 by 380 pixels fills a page of
    // 775 by 380 points without scaling or margins.
    writer.setPageSize(QPageSize(ChartView->size(), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    ChartView->render(&painter);
  }
  auto* mime = new QMimeData;
  mime->setData("application/pdf", bytes);
  // The clipboard takes ownership of the data object.
  QGuiApplication::clipboard()->setMimeData(mime);
}

std::string TTimeHistoryPostprocForm::AsText() const {
  const Object_2D* document = GlobalDocument();
  // Each column says its node, its quantity and the unit its values are in
  // (lengths in the project's unit, as the view shows them).
  std::vector<HistorySeries> columns = Series();
  // One quantity holds for all lines, so the current one is right for each heading.
  for (HistorySeries& column : columns) column.title = ColumnHeading(std::stoi(column.title));
  return HistoryText(texts::kApplicationTitle, QDate::currentDate().toString("dd.MM.yyyy").toStdString(),
                     document != nullptr ? document->FileName : std::string(), HistoryXName(ViewOptions().TaskType),
                     columns);
}

void TTimeHistoryPostprocForm::AsText1Click() {
  const std::string text = AsText();
  // Without lines the text is empty, and the clipboard keeps what it had.
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// ---- windows and the hook ----

TTimeHistoryPostprocForm* OpenTimeHistoryWindow() {
  auto* window = new TTimeHistoryPostprocForm(ResultWindowsOwner());
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

TTimeHistoryPostprocForm* ShowTimeHistoryWindow() {
  // The window worked with last, else the newest one open.
  TTimeHistoryPostprocForm* window = Hook().target;
  // The target is null after a window was closed, even if others are still open.
  if (window == nullptr && !OpenWindows().empty()) window = OpenWindows().back();
  if (window == nullptr) return OpenTimeHistoryWindow();
  window->showNormal();
  window->raise();
  window->activateWindow();
  // Activation is only a request to the window system and may come later; the click being handled
  // needs the hook and the quantity now.
  window->FormActivate();
  return window;
}

TTimeHistoryPostprocForm* TimeHistoryHookTarget() { return Hook().target; }

void FollowMeshInTimeHistoryWindows() {
  // Loops over a copy, so changes to the list meanwhile do not upset the iteration. The result is
  // not needed, as the note appears in the window's own title.
  for (TTimeHistoryPostprocForm* window : std::vector(OpenWindows())) window->FollowMesh();
}

void TimeHistoryNodeHook(int node, int, int) {
  // With no window worked with, the click plots in the one open (a second
  // one exactly on top would hide it), or opens one.
  if (Hook().mode == 0 || Hook().target == nullptr) {
    // Besides showing the window this makes it the target, so the next click takes the path below.
    TTimeHistoryPostprocForm* window = ShowTimeHistoryWindow();
    window->PlotNodeHistory(node, 10);
    return;
  }
  Hook().target->PlotNodeHistory(node, 10);
  // The click went to the mesh view, whose window comes forward with it; the
  // chart being worked with stays in front of it (without taking the focus,
  // so the next click goes to the mesh view again).
  Hook().target->raise();
}

}  // namespace morvis
