#pragma once
// The main window's four view windows, MDI children of its client area: the
// geometry view (mode 0), the mesh view (1), the areas view (3) and the
// post-processing view (4). The only place that knows the view-window class;
// the rest of the main window asks for views by ViewWindow.
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>

#include "ui/mainform/refresh_dispatch.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace morvis {

class TViewPortForm;
class ViewPort;

class ViewWindows {
 public:
  explicit ViewWindows(QMdiArea* area);

  /// Makes the window of `view` in the client area and sets its mode.
  void Create(ViewWindow view);
  /// The window, or nullptr while it has not been made.
  TViewPortForm* Get(ViewWindow view) const;
  /// The windows exist (the areas view is made before the geometry view).
  bool Exist() const { return Get(ViewWindow::kAreas) != nullptr; }
  /// The geometry view's engine; nullptr without one.
  ViewPort* GeometryPort() const;

  /// Redraws one view; nothing while it does not exist.
  void Redraw(ViewWindow view, bool full);
  /// Every view window fitted (and redrawn) or redrawn in full.
  void RedrawAll(bool fit);
  /// Every view window but `except`, redrawn in full.
  void RedrawOthers(const TViewPortForm* except);
  /// Geometry, mesh, result and areas views fitted, in that order.
  void FitAll();
  /// Another project was started or opened: FitIfReplaced shows it.
  void FitWhenDrawn() { fit_when_drawn_ = true; }
  /// After FitWhenDrawn, once: every view fitted to the project's drawing
  /// (with nothing drawn yet, centred on the origin: FitToWindow), whatever
  /// the last project's zoom was. Later switches between the views, commands
  /// and Undo keep each view's transform.
  void FitIfReplaced();
  /// Stage 0..3 (geometry, areas, mesh, result): that view restored and
  /// placed over the client area, the others minimised. While it stays so,
  /// it follows the client area's size (the main window resized). With a
  /// valid `place` (the navigator pad's) it is put there instead and stays
  /// there. A view shown again at the size it had keeps its zoom.
  void ShowStage(int stage, const QRect& place);
  /// Tiling or cascading of the four views (minimised ones restored first),
  /// each fitted to its new size.
  void Tile();
  void Cascade();

  // The areas view.
  void FillAreaList();
  /// The areas panel's note of the mesher switch, read again.
  void ShowMesherBound();
  void ShowNoArea();
  /// The geometry view's vertex and edge dialogs follow the open document.
  void FollowDocumentInDialogs();
  void FitAreas();
  /// After automatic areas: the list refilled and its first entry shown.
  void SelectFirstArea();
  /// The material names of the base, in every view's material box.
  void FillMaterialNames();
  /// The unit the geometry view's drawing tools show (0 mm, 1 cm, 2 m).
  void SetUnits(int index);
  /// The result view after a new project, a loaded one or another task type:
  /// the step list emptied (or only hidden), names and deformation afresh.
  void ResetResults(bool hide_list_only);

  /// Where a view window's pointer position goes (the info panel).
  std::function<void(long double x, long double y)> show_coordinates;

 private:
  QMdiSubWindow* Frame(ViewWindow view) const;
  /// The stage's view over the client area, above the row of minimised views.
  /// `following` a resize: only while the view is where it was put last.
  void PlaceStageView(bool following, const QRect* place = nullptr);

  QMdiArea* area_;
  std::array<QPointer<TViewPortForm>, 4> windows_;
  /// Fits the view now, or, while it is minimised, when it is shown again.
  void Fit(ViewWindow view);
  void Arrange(void (QMdiArea::*arrange)());

  std::array<bool, 4> fit_pending_{};  // fitted while minimised: fit again when restored
  bool fit_when_drawn_ = false;  // another project: fit at FitIfReplaced
  int stage_ = -1;  // the stage shown by ShowStage, -1 none
  QRect placed_;    // where PlaceStageView put its frame
  std::array<QSize, 4> fitted_size_{};  // per view: its size when PlaceStageView last fitted it
};

}  // namespace morvis
