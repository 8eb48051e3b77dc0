/*
 * Creates the geometry view's tool windows and stands between them and the viewport they work for.
 * Requests from the windows go through callbacks to the attached port, and are dropped or answered
 * with default records when there is none. In the other direction the port's side shows records,
 * coordinates and window sets through the methods here. Editing a time function takes another
 * path: it works on the document that the `document` callback returns and sends its changes
 * through SendToConsole. Attach keeps the link between port and set consistent on both sides.
 */
#include "ui/editing/geometry_dialog_set.h"

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "ui/viewport/document/view_document.h"

#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/services/user_services.h"
#include "ui/editing/edge_properties.h"
#include "ui/editing/function_form.h"
#include "ui/editing/geometry_input_dialogs.h"
#include "ui/editing/interval_dispatcher.h"
#include "ui/editing/vertex_properties.h"

namespace morvis {

// Without a document, or while the console is busy, the reply comes back as constructed and the
// line is not run.
CommandReply SendToConsole(const std::string& line) {
  CommandReply reply;
  Object_2D* document = GlobalDocument();
  if (document == nullptr) return reply;
  if (!document->Console.CanExecute()) {
    // An edit made while a command waits (a solve, WAIT) would change the
    // model under it: refused, and the console says why.
    Services().Beep();
    Services().AddResult(document->Console.BusyText());
    return reply;
  }
  // The status and the result are filled in place, directly in the reply that is returned.
  document->Console.ExecCommand(document, line, reply.status, 1, reply.result);
  return reply;
}

GeometryDialogSet::GeometryDialogSet(QWidget* owner)
    : owner_(owner),
      vertex_(new TPixelProperties2D(owner)),
      edge_(new TEdgeProperties(owner)),
      line_(new TLineDialog(owner)),
      rect_(new TRectDialog(owner)),
      circle_(new TCircleDialog(owner)),
      collision_(new TVertexCollision(owner)) {
  // This callback and the next are defaults that a caller may replace; EditFunction and
  // AskCollision both cope with an empty one.
  document = [] { return GlobalDocument(); };
  ask_collision = [this] { return static_cast<CollisionAnswer>(collision_->AskCollision()); };
  // The callbacks read port_ when they are called, not when they are set, so they follow whichever
  // port is attached at that moment.
  vertex_->OnFetchVertex = [this](int i) { return port_ != nullptr ? port_->FetchVertex(i) : VertexData{}; };
  vertex_->OnApplyVertex = [this](int i, const VertexData& r) {
    if (port_ != nullptr) port_->ApplyVertex(i, r);
  };
  vertex_->OnAddVertex = [this](const VertexData& r) {
    if (port_ != nullptr) port_->AddVertexFromDialog(r);
  };
  edge_->OnFetchEdge = [this](int i) {
    if (port_ != nullptr) return port_->FetchEdge(i);
    // With no port the edge window still needs a record to show, so it gets one with the default
    // conditions.
    EdgeData none;
    none.Conditions = DefaultEdgeConditions();
    return none;
  };
  edge_->OnApplyEdge = [this](int i, const EdgeData& r) {
    if (port_ != nullptr) port_->ApplyEdge(i, r);
  };
  edge_->OnHighlightVertex = [this](int v) {
    if (port_ != nullptr) port_->SelectOnlyVertex(v);
  };
  edge_->OnEditFunction = [this](int e, int k, int kind) { EditFunction(e, k, kind); };
  line_->OnAdd = [this](long double x1, long double y1, long double x2, long double y2) {
    if (port_ != nullptr) port_->AddLineFromDialog(x1, y1, x2, y2);
  };
  rect_->OnAdd = [this](long double x1, long double y1, long double x2, long double y2) {
    if (port_ != nullptr) port_->AddRectangleFromDialog(x1, y1, x2, y2);
  };
  circle_->OnAdd = [this](long double cx, long double cy, long double rx, long double ry, int points) {
    if (port_ != nullptr) port_->AddCircleFromDialog(cx, cy, rx, ry, points);
  };
}

GeometryDialogSet::~GeometryDialogSet() {
  // Detach first: the port must not keep a pointer to this set, and a callback raised while the
  // windows are being deleted then finds no port.
  Attach(nullptr);
  // The windows go with the geometry view's mode.
  for (QWidget* window : {static_cast<QWidget*>(vertex_.data()), static_cast<QWidget*>(edge_.data()),
                          static_cast<QWidget*>(line_.data()), static_cast<QWidget*>(rect_.data()),
                          static_cast<QWidget*>(circle_.data()), static_cast<QWidget*>(collision_.data())})
    delete window;
}

void GeometryDialogSet::ShowProjectUnit() {
  if (vertex_) vertex_->ShowUnit();
  if (line_) line_->ShowUnit();
  if (rect_) rect_->ShowUnit();
  if (circle_) circle_->ShowUnit();
}

void GeometryDialogSet::Attach(ViewPort* port) {
  // The old port's back pointer is cleared only if it still names this set. If another set has
  // attached itself to that port since, its link must survive.
  if (port_ != nullptr && port_ != port && port_->Dialogs == this) port_->Dialogs = nullptr;
  port_ = port;
  if (port_ != nullptr) port_->Dialogs = this;
}

QWidget* GeometryDialogSet::Window(ToolDialog dialog) const {
  switch (dialog) {
    case ToolDialog::kVertex: return vertex_;
    case ToolDialog::kEdge: return edge_;
    case ToolDialog::kLine: return line_;
    case ToolDialog::kRectangle: return rect_;
    case ToolDialog::kCircle: return circle_;
  }
  // Reached only for a value outside the enumeration; callers treat null as a window that is not
  // there.
  return nullptr;
}

// The mask describes the whole state, so a clear bit hides its window. Passing the vertex and line
// bits shows those two and hides the edge, rectangle and circle windows. The collision question is
// not part of the mask.
void GeometryDialogSet::ShowToolWindows(unsigned windows) {
  SetVisible(ToolDialog::kVertex, windows & kVertexPropertiesWindow);
  SetVisible(ToolDialog::kEdge, windows & kEdgePropertiesWindow);
  SetVisible(ToolDialog::kLine, windows & kLineDialogWindow);
  SetVisible(ToolDialog::kRectangle, windows & kRectDialogWindow);
  SetVisible(ToolDialog::kCircle, windows & kCircleDialogWindow);
}

// The inverse of ShowToolWindows: passing the result back to it restores the same set of windows.
unsigned GeometryDialogSet::VisibleToolWindows() const {
  unsigned shown = 0;
  if (IsVisible(ToolDialog::kVertex)) shown |= kVertexPropertiesWindow;
  if (IsVisible(ToolDialog::kEdge)) shown |= kEdgePropertiesWindow;
  if (IsVisible(ToolDialog::kLine)) shown |= kLineDialogWindow;
  if (IsVisible(ToolDialog::kRectangle)) shown |= kRectDialogWindow;
  if (IsVisible(ToolDialog::kCircle)) shown |= kCircleDialogWindow;
  return shown;
}

bool GeometryDialogSet::IsVisible(ToolDialog dialog) const {
  const QWidget* window = Window(dialog);
  return window != nullptr && window->isVisible();
}

void GeometryDialogSet::SetVisible(ToolDialog dialog, bool visible) {
  QWidget* window = Window(dialog);
  // A window already in the wanted state is left alone, neither placed nor shown again.
  if (window == nullptr || window->isVisible() == visible) return;
  if (visible)
    ShowWindow(window);
  else
    window->hide();
}

void GeometryDialogSet::ShowWindow(QWidget* window) {
  if (window == nullptr) return;
  constexpr const char* kPlaced = "morvisPlaced";
  // Placing happens once, so a window the user has moved keeps its place when it is shown again.
  // While the owner is hidden the mark is not set, and the next call tries again.
  if (!window->property(kPlaced).toBool() && owner_ != nullptr && owner_->isVisible()) {
    // A window without a place of its own would open at the screen's corner,
    // over the main window's menus.
    window->adjustSize();
    // The size must be settled before this point, since the width enters the sum. With the owner's
    // corner at (1000, 100) and a window 300 wide, the window goes to x = 1000 - 300 - 24 = 676
    // and y = 132.
    const QPoint corner = owner_->mapToGlobal(owner_->rect().topRight());
    window->move(corner.x() - window->width() - 24, corner.y() + 32);
    window->setProperty(kPlaced, true);
  }
  window->show();
}

void GeometryDialogSet::ShowVertex(int index, const VertexData& record, int count) {
  if (vertex_ == nullptr) return;
  // The count goes in before the record, so that the window has the current range when the new
  // number arrives.
  vertex_->SetVertexCount(count);
  vertex_->ShowVertex(index, record);
  ShowWindow(vertex_);
}

// Brings the vertex and edge windows in line with the document after it has changed. Each fetches
// its record again through the port, or is hidden when its number no longer exists.
void GeometryDialogSet::FollowDocument() {
  if (port_ == nullptr || port_->Document == nullptr) return;
  if (vertex_ != nullptr) {
    const int index = vertex_->VertexNumber(), count = port_->Document->Vertices().Count();
    // Numbers start at 1 and end at count - 1. With a count of 5, vertex 4 is refreshed and a
    // window still on vertex 5 is hidden.
    if (index >= 1 && index < count) {
      vertex_->SetVertexCount(count);
      vertex_->ShowVertex(index, port_->FetchVertex(index));
    } else {
      vertex_->hide();
    }
  }
  if (edge_ != nullptr) {
    const int index = edge_->EdgeNumber(), count = port_->Document->Edges().Count();
    if (index >= 1 && index < count) {
      edge_->SetEdgeCount(count);
      edge_->ShowEdge(index, port_->FetchEdge(index));
    } else {
      edge_->hide();
    }
  }
}

// Returns 0 when there is no window, which is never a valid vertex number.
int GeometryDialogSet::VertexNumber() const { return vertex_ != nullptr ? vertex_->VertexNumber() : 0; }

void GeometryDialogSet::ShowVertexPlace(long double x, long double y) {
  if (vertex_ != nullptr) vertex_->ShowPlace(x, y);
}

// The button's checked state is itself the mode; no separate flag is kept that could disagree with
// it.
bool GeometryDialogSet::LinkToEdgeDown() const {
  return vertex_ != nullptr && vertex_->LinkToEdge->isChecked();
}

void GeometryDialogSet::ReleaseLinkToEdge() {
  if (vertex_ != nullptr) vertex_->LinkToEdge->setChecked(false);
}

void GeometryDialogSet::ShowEdge(int index, const EdgeData& record, int count) {
  if (edge_ == nullptr) return;
  edge_->SetEdgeCount(count);
  edge_->ShowEdge(index, record);
  ShowWindow(edge_);
}

void GeometryDialogSet::SetLineStart(long double x, long double y) {
  if (line_ != nullptr) line_->SetStart(x, y);
}

void GeometryDialogSet::SetLineEnd(long double x, long double y) {
  if (line_ != nullptr) line_->SetEnd(x, y);
}

void GeometryDialogSet::SetLineType(int type) {
  // Type 1 picks the second button, and every other value falls back to the first.
  if (line_ != nullptr) line_->LineType[type == 1 ? 1 : 0]->setChecked(true);
}

void GeometryDialogSet::SetRectangleStart(long double x, long double y) {
  if (rect_ != nullptr) rect_->SetStart(x, y);
}

void GeometryDialogSet::SetRectangleEnd(long double x, long double y) {
  if (rect_ != nullptr) rect_->SetEnd(x, y);
}

void GeometryDialogSet::SetCircleCentre(long double x, long double y) {
  if (circle_ != nullptr) circle_->SetCentre(x, y);
}

void GeometryDialogSet::SetCircle(long double x, long double y, long double rx, long double ry, long double points) {
  if (circle_ != nullptr) circle_->SetAll(x, y, rx, ry, points);
}

CollisionAnswer GeometryDialogSet::AskCollision() {
  // With no callback to ask, the answer is cancel, so neither a split nor a link is chosen
  // unasked.
  return ask_collision ? ask_collision() : kCollisionCancel;
}

void GeometryDialogSet::FocusView() {
  if (owner_ != nullptr) owner_->setFocus();
}

void GeometryDialogSet::EditFunction(int edge, int k, int kind) {
  Object_2D* target = document ? document() : nullptr;
  if (target == nullptr) return;
  const auto send = [](const std::string& line) { return SendToConsole(line).status; };
  // A callback set from outside replaces the built-in editor. The set's own editor is modal, so
  // this returns only after it closes, and EditEdgeTimeFunction can then count the intervals
  // again.
  const auto open_intervals = [this, target, send] {
    if (open_time_intervals) {
      open_time_intervals();
      return;
    }
    TIntervalDispatcher editor(IntervalKind::kTime, *target, send, owner_);
    editor.exec();
  };
  EditEdgeTimeFunction(*target, edge, k, kind, send, open_intervals, [](TFunctionForm& form) { return form.exec(); },
                       owner_);
  // Redraws after Cancel as well, since EditEdgeTimeFunction does not report whether anything was
  // sent.
  if (port_ != nullptr) port_->Redraw();
}

}  // namespace morvis
