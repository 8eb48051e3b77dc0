#pragma once
// What the geometry view's engine asks of its drawing-tool windows: the
// vertex and edge property dialogs, the line, rectangle and ellipse dialogs,
// and the question asked when a key point falls on an edge. The view window
// implements it over its dialogs; tests fake it. Coordinates are world values
// in the document's unit.
namespace morvis {

struct EdgeData;
struct VertexData;

enum class ToolDialog { kVertex, kEdge, kLine, kRectangle, kCircle };

/// The same windows as bits: those the main window's drawing tools show.
enum ToolWindow : unsigned {
  kVertexPropertiesWindow = 1,
  kEdgePropertiesWindow = 2,
  kLineDialogWindow = 4,
  kRectDialogWindow = 8,
  kCircleDialogWindow = 16,
};

/// The answers of the question "the key point fell on an edge".
enum CollisionAnswer { kCollisionCancel = 0, kCollisionSplit = 1, kCollisionLink = 2 };

class GeometryDialogs {
 public:
  virtual ~GeometryDialogs() = default;

  virtual bool IsVisible(ToolDialog dialog) const = 0;
  virtual void SetVisible(ToolDialog dialog, bool visible) = 0;

  /// The vertex dialog: number range 1 .. count - 1, vertex `index` with its
  /// record shown, the dialog made visible.
  virtual void ShowVertex(int index, const VertexData& record, int count) = 0;
  /// Its number box, rounded.
  virtual int VertexNumber() const = 0;
  /// Its coordinate boxes, while the vertex is dragged.
  virtual void ShowVertexPlace(long double x, long double y) = 0;
  /// Its button "Связать с ребром": down, and released.
  virtual bool LinkToEdgeDown() const = 0;
  virtual void ReleaseLinkToEdge() = 0;

  /// The edge dialog: number range 1 .. count - 1, edge `index` shown, made visible.
  virtual void ShowEdge(int index, const EdgeData& record, int count) = 0;

  /// The line dialog's fields and its type (0 segment, 1 Bezier curve).
  virtual void SetLineStart(long double x, long double y) = 0;
  virtual void SetLineEnd(long double x, long double y) = 0;
  virtual void SetLineType(int type) = 0;
  /// The rectangle dialog's corners.
  virtual void SetRectangleStart(long double x, long double y) = 0;
  virtual void SetRectangleEnd(long double x, long double y) = 0;
  /// The ellipse dialog: centre, radii and number of points.
  virtual void SetCircleCentre(long double x, long double y) = 0;
  virtual void SetCircle(long double x, long double y, long double rx, long double ry, long double points) = 0;

  /// Asks, modally, what to do with a key point on an edge.
  virtual CollisionAnswer AskCollision() = 0;
  /// The keyboard focus goes to the view window.
  virtual void FocusView() = 0;
  /// The project's unit of length changed: the windows that name it
  /// relabel (nothing for windows that name none).
  virtual void ShowProjectUnit() {}
};

}  // namespace morvis
