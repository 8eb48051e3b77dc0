#pragma once
// The main window's four view windows, MDI children of its client area: the
// geometry view (mode 0), the mesh view (1), the areas view (3) and the
// post-processing view (4). The only place that knows the view-window class;
// the rest of the main window asks for views by ViewWindow.
#include <QPointer>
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
  /// Stage 0..3 (geometry, areas, mesh, result): that view restored and
  /// placed, the others minimised.
  void ShowStage(int stage);
  /// Tiling or cascading of the client area.
  void Tile();
  void Cascade();

  // The areas view.
  void FillAreaList();
  void ShowNoArea();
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

  QMdiArea* area_;
  std::array<QPointer<TViewPortForm>, 4> windows_;
};

}  // namespace morvis
