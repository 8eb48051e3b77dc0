#include "ui/mainform/view_windows.h"

#include <QColorDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "solving/results/result_view_list.h"
#include "ui/results/results_panel.h"
#include "ui/viewport/object_2d_view.h"
#include "ui/viewport/view_port.h"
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

}  // namespace

ViewWindows::ViewWindows(QMdiArea* area) : area_(area) {}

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
  QMdiSubWindow* frame = area_->addSubWindow(window);
  frame->setAttribute(Qt::WA_DeleteOnClose, false);  // the views live for the whole run
  windows_[Slot(view)] = window;
  frame->show();
  window->SetMode(ModeOf(view));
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
  for (const auto& window : windows_) {
    if (!window) continue;
    if (fit)
      window->FitToWindow();
    else
      window->Redraw(true);
  }
}

void ViewWindows::RedrawOthers(const TViewPortForm* except) {
  for (const auto& window : windows_)
    if (window && window.data() != except) window->Redraw(true);
}

void ViewWindows::FitAll() {
  for (ViewWindow view : {ViewWindow::kGeometry, ViewWindow::kMesh, ViewWindow::kResult, ViewWindow::kAreas})
    if (TViewPortForm* window = Get(view)) window->FitToWindow();
}

void ViewWindows::ShowStage(int stage) {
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
  // The stage's view takes the client area from its top left corner.
  const QSize room = area_->viewport()->size();
  frame->setGeometry(0, 0, room.width(), room.height());
  area_->setActiveSubWindow(frame);
  Get(shown)->FitToWindow();
}

void ViewWindows::Tile() { area_->tileSubWindows(); }

void ViewWindows::Cascade() { area_->cascadeSubWindows(); }

void ViewWindows::FillAreaList() {
  if (TViewPortForm* window = Get(ViewWindow::kAreas)) window->FillAreaList();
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
  if (ViewPort* port = GeometryPort()) port->SetUnits(index);
}

}  // namespace morvis
