#pragma once
// The drawing-tool windows of the geometry view: the vertex and edge
// property dialogs, the line, rectangle and ellipse dialogs and the
// collision question. The view window makes one set when it becomes the
// geometry view and attaches each new engine to it; the set answers the
// engine's questions (GeometryDialogs) and binds the dialogs' callbacks to
// the engine, whose changes go out as command lines.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "ui/editing/edge_properties.h"
#include "ui/editing/geometry_input_dialogs.h"
#include "ui/editing/vertex_properties.h"
#include "ui/viewport/engine/geometry_dialogs.h"
#include "ui/viewport/engine/view_port.h"

class QWidget;

namespace morvis {

class Object_2D;

/// A line through the global document's console entry (echo, command log,
/// undo); a failed reply when there is no document, or while another
/// command is under way (tMidConsole::CanExecute), which the console says.
CommandReply SendToConsole(const std::string& line);

class GeometryDialogSet : public GeometryDialogs {
 public:
  /// Dialogs owned by `owner` (the geometry view window), hidden at first.
  explicit GeometryDialogSet(QWidget* owner);
  ~GeometryDialogSet() override;

  /// The engine the dialogs call back (nullptr: none); it asks this set.
  void Attach(ViewPort* port);
  ViewPort* Port() const { return port_; }

  /// Shows the windows of the main window's tool state (ToolWindow bits of
  /// the main form's tool state: 1 vertex, 2 edge, 4 line, 8 rectangle, 16
  /// ellipse) and hides the others.
  void ShowToolWindows(unsigned windows);
  /// The windows shown now, as the same bits.
  unsigned VisibleToolWindows() const;
  /// Another project is open (a new one, a loaded one, a snapshot reloaded
  /// by Undo): the vertex and edge dialogs show their key point and edge as
  /// this document has them, and close when it has no such item.
  void FollowDocument();

  TPixelProperties2D* VertexDialog() const { return vertex_; }
  TEdgeProperties* EdgeDialog() const { return edge_; }
  TLineDialog* LineDialog() const { return line_; }
  TRectDialog* RectDialog() const { return rect_; }
  TCircleDialog* CircleDialog() const { return circle_; }

  /// The collision question; tests answer it without a modal loop.
  std::function<CollisionAnswer()> ask_collision;
  /// The document the time-function form edits (the global one unless set).
  std::function<Object_2D*()> document;
  /// Opens the time-interval editor when the time-function form needs one.
  std::function<void()> open_time_intervals;

  // GeometryDialogs
  bool IsVisible(ToolDialog dialog) const override;
  void SetVisible(ToolDialog dialog, bool visible) override;
  void ShowVertex(int index, const VertexData& record, int count) override;
  int VertexNumber() const override;
  void ShowVertexPlace(long double x, long double y) override;
  bool LinkToEdgeDown() const override;
  void ReleaseLinkToEdge() override;
  void ShowEdge(int index, const EdgeData& record, int count) override;
  void SetLineStart(long double x, long double y) override;
  void SetLineEnd(long double x, long double y) override;
  void SetLineType(int type) override;
  void SetRectangleStart(long double x, long double y) override;
  void SetRectangleEnd(long double x, long double y) override;
  void SetCircleCentre(long double x, long double y) override;
  void SetCircle(long double x, long double y, long double rx, long double ry, long double points) override;
  CollisionAnswer AskCollision() override;
  void FocusView() override;
  void ShowProjectUnit() override;

 private:
  QWidget* Window(ToolDialog dialog) const;
  /// Shows a tool window; the first time in the top right corner of the
  /// geometry view, clear of the main window's menus and tool bars.
  void ShowWindow(QWidget* window);
  void EditFunction(int edge, int k, int kind);

  QWidget* owner_;
  ViewPort* port_ = nullptr;
  QPointer<TPixelProperties2D> vertex_;
  QPointer<TEdgeProperties> edge_;
  QPointer<TLineDialog> line_;
  QPointer<TRectDialog> rect_;
  QPointer<TCircleDialog> circle_;
  QPointer<TVertexCollision> collision_;
};

}  // namespace morvis
