#pragma once
// TTimeHistoryPostprocForm ("Временной постпроцессор"): for chosen mesh nodes
// of a frequency or time run, one quantity against the step's frequency or
// time, one line per node. Nodes come from clicks in the mesh view (through
// TimeHistoryNodeHook) or are typed into the node list. The chart can be
// zoomed with the mouse and copied as a picture, a vector picture or text.
//
// Several windows may be open; node clicks go to the one activated last.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/results/time_history.h"

class QAction;
class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QToolBar;
class QToolButton;

namespace morvis {

class TTimeHistoryPostprocForm : public QWidget {
  Q_OBJECT

 public:
  explicit TTimeHistoryPostprocForm(QWidget* owner = nullptr);
  ~TTimeHistoryPostprocForm() override;

  /// Plots (or plots again) one node's history of the chosen quantity.
  /// flag 0 does nothing; -1 plots without touching the node list; any other
  /// value also enters the node into the node list.
  void PlotNodeHistory(int node, int flag);
  /// The series' titles (node numbers) and points, in the chart's order.
  std::vector<HistorySeries> Series() const;
  /// The text the "As Text" item copies (empty without series).
  std::string AsText() const;
  /// The axis labels the chart shows now, bottom then left.
  std::vector<std::string> AxisLabels(bool bottom) const;
  /// A solve has ended: every shown series is read again from the new run's
  /// step files; the node list and the quantity stay. Series the run has no
  /// values for are emptied and said once in the chart's note, not in boxes.
  void ReplotAfterSolve();
  /// The chart's one-line note after a solve (empty when all went well), or
  /// why the nodes were dropped.
  std::string Note() const;
  /// The mesh the plotted nodes belong to is gone (another project, a new
  /// MESH, an Undo): their series and the node list are dropped and the
  /// note says so. True when something was dropped.
  bool FollowMesh();

  // Handlers, named as in the window's layout.
  void FormActivate();
  void cbTargetValueSelect(int index);
  void cbElemListSelect(int index);
  /// Enter in the node list: plots the typed number (text that is not an
  /// integer is ignored).
  void cbElemListEnter();
  void ToolButton1Click();  // zoom back
  void ToolButton4Click();  // a new window
  void ToolButton5Click();  // the first series taken out
  void ToolButton7Click();  // point markers on or off
  void AsBitmap1Click();
  void AsMetafile1Click();
  void AsText1Click();

  /// The result slot plotted, chosen in "cbTargetValue".
  int QuantityIndex() const { return quantity_; }

  QToolBar* ToolBar = nullptr;
  QToolButton* ToolButton1 = nullptr;
  QToolButton* Method = nullptr;
  QToolButton* SelUnit = nullptr;
  QToolButton* ToolButton4 = nullptr;
  QToolButton* ToolButton5 = nullptr;
  QToolButton* AsBitmap = nullptr;
  QToolButton* ToolButton7 = nullptr;
  QComboBox* cbElemList = nullptr;
  QComboBox* cbTargetValue = nullptr;
  QChartView* ChartView = nullptr;
  QChart* ResultChart = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar();
  /// The quantity list from what the task's step files hold; the window's
  /// caption by what x is (frequency or time).
  void FillQuantityList();
  /// Why a node's line is empty though nothing failed to read.
  std::string NothingDrawnNote(int node) const;
  void BuildChart();
  QLineSeries* FindSeriesOfNode(int node) const;
  /// The legend's name of a node's line: "Узел n: " and the quantity.
  QString SeriesName(int node) const;
  /// The unit of the quantity's values ("" for none).
  std::string QuantityUnit() const;
  /// A column of the text copy: "Узел n: " and the quantity, its unit.
  std::string ColumnHeading(int node) const;
  /// The axes' titles: time or frequency, the quantity with its unit.
  void UpdateAxisTitles();
  void FitAxes();
  void UpdateAxisLabels();
  void AddNodeToList(int node);

  QCategoryAxis* axis_x_ = nullptr;
  QCategoryAxis* axis_y_ = nullptr;
  int unit_mode_ = 1;  // 1 vertex (the only one that plots), 2 edge
  int quantity_ = 0;
  QString gone_note_;  // why the lines went when their quantity left the results; said after the replot
  int listed_kind_ = -1;  // the task kind the quantity list was filled for
  bool relabelling_ = false;
  int solve_watch_ = 0;
  std::uint64_t mesh_ = 0;  // MeshGeneration of the plotted nodes; 0 before any
};

/// A new time-history window, owned by the main window (ResultWindowsOwner), shown.
TTimeHistoryPostprocForm* OpenTimeHistoryWindow();
/// The menu's "Временной постпроцессор": the window open (the one activated
/// last, else the newest) brought to the front, or a new one when none is.
TTimeHistoryPostprocForm* ShowTimeHistoryWindow();
/// The window node clicks go to (the one activated last); nullptr when none.
TTimeHistoryPostprocForm* TimeHistoryHookTarget();
/// A left click on mesh node `node` (or -1) in the mesh view of a frequency
/// or time task: the active window plots the node (flag 10); with none
/// active the one open (ShowTimeHistoryWindow), or a new one, plots it.
void TimeHistoryNodeHook(int node, int other, int flag);
/// After a command or another project: every window drops the nodes of a
/// mesh that is gone (TTimeHistoryPostprocForm::FollowMesh).
void FollowMeshInTimeHistoryWindows();

}  // namespace morvis
