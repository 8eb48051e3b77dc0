#include "ui/mainform/view_windows.h"

#include "ui/editing/geometry_dialog_set.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <vector>

#include "solving/results/result_view_list.h"
#include "ui/results/results_panel.h"
#include "ui/results/time_history_form.h"
#include "ui/viewport/document/object_2d_view.h"
#include "ui/viewport/engine/view_port.h"
#include "ui/views/view_port_form.h"

namespace morvis {
namespace {

constexpr size_t Slot(ViewWindow view) { return static_cast<size_t>(view); }

int ModeOf(ViewWindow view) {
  switch (view) {
    case ViewWindow::kGeometry: return kGeometryMode;
    case ViewWindow::kMesh: return kMeshMode;
    case ViewWindow::kAreas: return kAreasMode;
    case ViewWindow::kResult: return kPostProcessingMode;
  }
  return kGeometryMode;
}

// Stages in the order the navigator numbers them.
constexpr ViewWindow kStageViews[] = {ViewWindow::kGeometry, ViewWindow::kAreas, ViewWindow::kMesh,
                                      ViewWindow::kResult};

// Calls `resized` whenever the watched widget changes size.
class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QObject* watched, std::function<void()> resized) : QObject(watched), resized_(std::move(resized)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) resized_();
    return false;
  }

 private:
  std::function<void()> resized_;
};

}  // namespace

ViewWindows::ViewWindows(QMdiArea* area) : area_(area) {
  new ResizeWatcher(area_->viewport(), [this] { PlaceStageView(true); });
}

void ViewWindows::Create(ViewWindow view) {
  ViewDocument* document = GlobalDocumentExists() ? &GlobalDocumentView() : nullptr;
  auto* window = new TViewPortForm(document);
  window->RedrawOtherViewPorts = [this, window] { RedrawOthers(window); };
  window->ShowCoordinates = [this](long double x, long double y) {
    if (show_coordinates) show_coordinates(x, y);
  };
  window->ChooseColor = [window](const QColor& initial) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, window);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  // The result windows' parts of a view: the result view's panel, and the
  // mesh view's node clicks for the time-history windows.
  window->MakeResultsPanel = [](TViewPortForm& form) { return new TResultsPanel(form); };
  window->MeshNodePicked = TimeHistoryNodeHook;
  QMdiSubWindow* frame = area_->addSubWindow(window);
  frame->setAttribute(Qt::WA_DeleteOnClose, false);  // the views live for the whole run
  windows_[Slot(view)] = window;
  frame->show();
  window->SetMode(ModeOf(view));
  // A fit asked for while the view was minimised is done when it comes back,
  // at its real size.
  QObject::connect(frame, &QMdiSubWindow::windowStateChanged, window,
                   [this, view, window](Qt::WindowStates, Qt::WindowStates now) {
                     if ((now & Qt::WindowMinimized) || !fit_pending_[Slot(view)]) return;
                     fit_pending_[Slot(view)] = false;
                     QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                     window->FitToWindow();
                   });
}

void ViewWindows::Fit(ViewWindow view) {
  TViewPortForm* window = Get(view);
  if (window == nullptr) return;
  QMdiSubWindow* frame = Frame(view);
  fit_pending_[Slot(view)] = frame != nullptr && frame->isMinimized();
  window->FitToWindow();
}

TViewPortForm* ViewWindows::Get(ViewWindow view) const { return windows_[Slot(view)].data(); }

QMdiSubWindow* ViewWindows::Frame(ViewWindow view) const {
  TViewPortForm* window = Get(view);
  return window != nullptr ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

ViewPort* ViewWindows::GeometryPort() const {
  TViewPortForm* window = Get(ViewWindow::kGeometry);
  return window != nullptr ? window->Port() : nullptr;
}

void ViewWindows::Redraw(ViewWindow view, bool full) {
  if (TViewPortForm* window = Get(view)) window->Redraw(full);
}

void ViewWindows::RedrawAll(bool fit) {
  for (ViewWindow view : {ViewWindow::kGeometry, ViewWindow::kMesh, ViewWindow::kAreas, ViewWindow::kResult}) {
    if (fit)
      Fit(view);
    else
      Redraw(view, true);
  }
}

void ViewWindows::RedrawOthers(const TViewPortForm* except) {
  for (const auto& window : windows_)
    if (window && window.data() != except) window->Redraw(true);
}

void ViewWindows::FitAll() {
  for (ViewWindow view : {ViewWindow::kGeometry, ViewWindow::kMesh, ViewWindow::kResult, ViewWindow::kAreas})
    Fit(view);
}

void ViewWindows::FitIfReplaced() {
  if (!fit_when_drawn_) return;
  fit_when_drawn_ = false;
  FitAll();
}

void ViewWindows::ShowStage(int stage, const QRect& place) {
  if (stage < 0 || stage > 3) return;
  const ViewWindow shown = kStageViews[stage];
  for (ViewWindow view : kStageViews) {
    QMdiSubWindow* frame = Frame(view);
    if (frame == nullptr || view == shown) continue;
    frame->showMinimized();
  }
  QMdiSubWindow* frame = Frame(shown);
  if (frame == nullptr) return;
  frame->showNormal();
  area_->setActiveSubWindow(frame);
  stage_ = stage;
  PlaceStageView(false, place.isValid() ? &place : nullptr);
}

void ViewWindows::PlaceStageView(bool following, const QRect* place) {
  if (stage_ < 0) return;
  QMdiSubWindow* frame = Frame(kStageViews[stage_]);
  if (frame == nullptr || frame->isMinimized() || frame->isMaximized() || !frame->isVisible()) return;
  // Moved or sized by the user (or the navigator pad): theirs to place.
  if (following && frame->geometry() != placed_) return;
  // The client area from its top left corner, above the minimised views'
  // row, so that the view's buttons and scroll bars stay in sight.
  QSize room = area_->viewport()->size();
  int row = 0;
  for (ViewWindow view : kStageViews)
    if (QMdiSubWindow* other = Frame(view); other != nullptr && other != frame && other->isMinimized())
      row = std::max(row, other->height());
  room.setHeight(std::max(room.height() - row, frame->minimumSizeHint().height()));
  frame->setGeometry(place != nullptr ? *place : QRect(0, 0, room.width(), room.height()));
  // Where the navigator pad put it, it stays when the client area resizes.
  placed_ = place != nullptr ? QRect() : frame->geometry();
  // The window's inner layout takes the new size before the drawing is fitted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // A view shown again at the size it had keeps the user's zoom and position;
  // only a view at a new size is fitted to it.
  QSize& fitted = fitted_size_[Slot(kStageViews[stage_])];
  if (fitted == frame->size()) return;
  fitted = frame->size();
  Fit(kStageViews[stage_]);
}

void ViewWindows::Tile() { Arrange(&QMdiArea::tileSubWindows); }

// Each view keeps most of the client area and the next one sits a title
// bar lower and to the right, so every title stays in sight. (The client
// area's own cascade gives a view never sized by hand its size hint, some
// 400 × 130 px, its controls drawn over each other.)
void ViewWindows::Cascade() {
  stage_ = -1;
  std::vector<QMdiSubWindow*> frames;
  for (ViewWindow view : kStageViews)
    if (QMdiSubWindow* frame = Frame(view)) {
      frame->showNormal();
      frames.push_back(frame);
    }
  if (frames.empty()) return;
  const int step = std::max(20, frames.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                                     frames.front()) + 4);
  const int shift = step * static_cast<int>(frames.size() - 1);
  const QSize room = area_->viewport()->size();
  for (size_t i = 0; i < frames.size(); ++i) {
    const QSize least = frames[i]->minimumSizeHint();
    const int at = step * static_cast<int>(i);
    frames[i]->setGeometry(at, at, std::max(room.width() - shift, least.width()),
                           std::max(room.height() - shift, least.height()));
    frames[i]->raise();
  }
  area_->setActiveSubWindow(frames.back());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  for (ViewWindow view : kStageViews) Fit(view);
}

void ViewWindows::Arrange(void (QMdiArea::*arrange)()) {
  // Every view takes part, the minimised ones too: tiling the one view left
  // in sight would change nothing.
  stage_ = -1;
  for (ViewWindow view : kStageViews)
    if (QMdiSubWindow* frame = Frame(view)) frame->showNormal();
  (area_->*arrange)();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  for (ViewWindow view : kStageViews) Fit(view);
}

void ViewWindows::FillAreaList() {
  if (TViewPortForm* window = Get(ViewWindow::kAreas)) window->FillAreaList();
}

void ViewWindows::ShowMesherBound() {
  if (TViewPortForm* window = Get(ViewWindow::kAreas)) window->ShowMesherBound();
}

void ViewWindows::FollowDocumentInDialogs() {
  if (TViewPortForm* geometry = Get(ViewWindow::kGeometry))
    if (GeometryDialogSet* dialogs = geometry->ToolDialogs()) dialogs->FollowDocument();
}

void ViewWindows::ShowNoArea() {
  if (TViewPortForm* window = Get(ViewWindow::kAreas)) {
    window->ShowArea(0);
    window->update();
  }
}

void ViewWindows::FitAreas() {
  if (TViewPortForm* window = Get(ViewWindow::kAreas)) {
    window->FitToWindow();
    window->update();
  }
}

void ViewWindows::SelectFirstArea() {
  TViewPortForm* window = Get(ViewWindow::kAreas);
  if (window == nullptr) return;
  window->FillAreaList();
  if (window->AreaList->count() > 0) window->AreaList->setCurrentRow(0);
  window->AreaListClick();
}

void ViewWindows::FillMaterialNames() {
  for (const auto& window : windows_)
    if (window) window->FillMaterialNames();
}

void ViewWindows::ResetResults(bool hide_list_only) {
  if (hide_list_only)
    ResultView().Hide();
  else
    ResultView().Clear();
  TViewPortForm* window = Get(ViewWindow::kResult);
  if (window == nullptr) return;
  if (TResultsPanel* panel = window->ResultsPanel()) panel->ResetDisplay();
  window->Redraw(true);
}

void ViewWindows::SetUnits(int index) {
  for (const auto& window : windows_)
    if (window) window->ShowLengthUnit();
  if (ViewPort* port = GeometryPort()) port->SetUnits(index);
}

}  // namespace morvis
