#pragma once
// TViewPortForm: a 2-D view window of the document. It owns one ViewPort
// engine over its drawing surface and keeps its view mode for the whole run
// (0 geometry, 1 mesh, 3 areas, 4 post-processing). It holds the tool bar
// (centre, fit, zoom, 1:1, refresh, node numbers), the two scroll bars, the
// wheel and F5, and in the areas view the areas panel, whose edits change the
// area records directly (no command line, no journal, no undo). The results
// panel of the post-processing view, which the main window gives it, is
// filled by the result display.
//
// Every redraw paints synchronously into the surface's picture and then shows
// it, so the picture can be read as soon as a handler returns.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/materials/material_object.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolBar;
class QToolButton;
class QAction;

namespace morvis {

class AreaColorSwatch;
class GeometryDialogSet;
class TResultsPanel;
class ViewDocument;
class ViewPort;
class ViewSurfaceWidget;
class ojSpinBox;
struct MouseEventArgs;

class TViewPortForm : public QWidget {
  Q_OBJECT

 public:
  /// A window over `document` (not owned; nullptr: nothing to show).
  explicit TViewPortForm(ViewDocument* document, QWidget* parent = nullptr);
  ~TViewPortForm() override;

  /// The engine; replaced whenever the surface is initialised anew.
  ViewPort* Port() const { return port_.get(); }
  /// The drawing-tool windows of the geometry view; nullptr in the other modes.
  GeometryDialogSet* ToolDialogs() const { return tool_dialogs_.get(); }
  int Mode() const { return mode_; }

  /// Repaints the view; with `full` the colour scale is redrawn too. A view
  /// minimised is not painted (it is when it is shown again); one asked for
  /// while held or while painting is painted once afterwards.
  void Redraw(bool full);
  /// While one lives, redraws of the form are held and painted once when the
  /// last one ends (in full when any was asked for in full): a layout change
  /// and the redraw after it paint the picture once.
  class HeldRedraws {
   public:
    explicit HeldRedraws(TViewPortForm& form);
    ~HeldRedraws();
    HeldRedraws(const HeldRedraws&) = delete;
    HeldRedraws& operator=(const HeldRedraws&) = delete;

   private:
    QPointer<TViewPortForm> form_;
  };
  /// Fits the model into the window and redraws in full; with nothing drawn
  /// yet, puts the world origin at the window centre instead.
  void FitToWindow();
  /// Fits as FitToWindow when the drawing has another size than at the last
  /// fit (a panel of the window took or gave back room since): a view fitted
  /// before the colour scale appeared would run off its right edge. At the
  /// size of the last fit the user's zoom and position stay.
  void FitIfResizedSinceFit();
  /// World origin to the window centre and a full redraw.
  void CentreView();
  /// Switches the window to mode 0, 1, 3 or 4 (once, at start-up).
  void SetMode(int mode);
  /// Refills the areas list from the document's area records.
  void FillAreaList();
  /// The maximum element area is in the square of the project's unit of
  /// length (the mesh is made in it): its label says which.
  void ShowLengthUnit();
  /// Reads the mesher switches again for the note under the area's value
  /// (after a command or the switch editor may have changed them).
  void ShowMesherBound();
  /// Shows area record i in the panel's controls; 0 disables them.
  void ShowArea(int i);
  /// The panel's editors show area record i as the document has it (no redraw).
  void ShowAreaRecord(int i);
  /// Shows the record of the selected list entry.
  void AreaListClick();
  /// Fills the material box from the material base.
  void FillMaterialNames();
  /// The window lost the focus (also called by the main window when another
  /// MDI child becomes active): numbers go back to their start value.
  void FormDeactivate();

  /// Redraws every other view window (the main window binds it).
  std::function<void()> RedrawOtherViewPorts;
  /// The colour dialog (solid colours, grey at first); nothing when cancelled.
  std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;
  /// Where the cursor's world position goes (the main window's info panel).
  std::function<void(long double x, long double y)> ShowCoordinates;
  /// Runs at the start of every redraw (the results panel follows its lists).
  std::function<void(bool full)> BeforeRedraw;
  /// Makes the results panel (it takes its place in PostProcScrollBox) when
  /// the window becomes the result view; the main window gives the result
  /// windows' panel, without it the view has none.
  std::function<TResultsPanel*(TViewPortForm& form)> MakeResultsPanel;
  /// A left click on a mesh node in the mesh view of a frequency or time
  /// task (the main window gives the time-history windows' hook).
  std::function<void(int node, int edge, int tolerance)> MeshNodePicked;

  /// The colour-scale picture the engine paints (the width of the scale
  /// panel, the height of the view).
  const QImage& Legend() const { return legend_; }
  /// The results panel of the post-processing view; nullptr in other modes.
  TResultsPanel* ResultsPanel() const { return results_panel_; }

  // ---- controls ----
  QToolBar* ToolBar = nullptr;
  QToolButton* ToolButton3 = nullptr;  // "o"
  QToolButton* FitToScreen = nullptr;
  QToolButton* ZoomIn = nullptr;
  QToolButton* ZoomOut = nullptr;
  QToolButton* ToolButton4 = nullptr;  // "%"
  QToolButton* RefreshBtn = nullptr;
  QToolButton* ShowNums = nullptr;
  QLineEdit* AreaName = nullptr;
  AreaColorSwatch* AreaColor = nullptr;
  QFrame* ScalePanel = nullptr;
  QLabel* ScaleCaption = nullptr;  // the quantity and its unit
  QLabel* ScaleImage = nullptr;
  QWidget* EditPanel = nullptr;
  QScrollBar* HorizScroll = nullptr;
  QScrollBar* VerScroll = nullptr;
  ViewSurfaceWidget* ShapeImage = nullptr;
  QFrame* ToolPanel = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QFrame* PostProcPanel = nullptr;
  QScrollArea* PostProcScrollBox = nullptr;

  QGroupBox* ConditionMask = nullptr;
  QCheckBox* Ux = nullptr;
  QCheckBox* Uy = nullptr;
  QCheckBox* Uz = nullptr;
  QCheckBox* Phi = nullptr;
  QCheckBox* Psi = nullptr;
  QCheckBox* Thau = nullptr;
  ojSpinBox* MaxArea = nullptr;
  QLabel* MaxAreaUnit = nullptr;
  /// Under the area's value: the mesher switch that may bound the mesh instead.
  QLabel* MesherBound = nullptr;
  ojSpinBox* AngleValue = nullptr;
  QComboBox* AreaMaterialName = nullptr;
  QToolButton* MarkHole = nullptr;
  QPushButton* AddArea = nullptr;
  QPushButton* DelArea = nullptr;
  QPushButton* GoPrev = nullptr;
  QPushButton* GoNext = nullptr;
  QListWidget* AreaList = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildAreasPanel();
  void ConnectAreasPanel();
  /// A new engine over the surface, in this window's mode, fitted and drawn.
  void CreateEngine();
  void DestroyEngine();
  /// The painting behind Redraw.
  void Paint(bool full);
  void PaintOnce(bool full);
  /// A redraw asked for while held or painting, now.
  void RedrawPending();
  bool Minimised() const;
  /// The scroll bars show the engine's shifts.
  void FollowScrollBars();
  void Scrolled(bool horizontal, int position);
  void Zoom(bool in);
  void OneToOne();
  void SurfaceResized();
  /// The window's own press handler (the areas view's).
  void SurfaceMouseDown(const MouseEventArgs& event);
  void AfterEngineMouseUp();
  /// Runs an engine operation; a failure is reported, never thrown into Qt.
  void Guarded(const std::function<void()>& action);

  // Areas panel.
  int SelectedEntry() const;
  void SetAreaEditorsEnabled(bool on);
  void FlagClicked(int flag, bool checked);
  void MaxAreaChanged();
  void AngleChanged();
  void AreaNameEdited();
  void AreaNameEntered();
  void AreaColorPressed(Qt::MouseButton button);
  void MarkHoleClicked(bool down);
  void MaterialChosen(int position);
  void DeleteAreaClicked();
  void StepArea(int direction);

  ViewDocument* document_;
  std::unique_ptr<ViewPort> port_;
  bool shown_before_ = false;  // the window has been shown once (later showings keep the view)
  QSize fitted_size_;  // the drawing's size at the last fit
  std::unique_ptr<GeometryDialogSet> tool_dialogs_;
  int mode_ = -1;
  int held_redraws_ = 0;
  bool painting_ = false;
  int pending_redraw_ = 0;  // 0 none, 1 plain, 2 full
  QImage legend_;
  TResultsPanel* results_panel_ = nullptr;
  QAction* area_name_action_ = nullptr;
  QAction* area_color_action_ = nullptr;
  QCheckBox* flags_[6] = {};
  std::vector<MaterialListEntry> materials_;
};

}  // namespace morvis
