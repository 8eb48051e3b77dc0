#pragma once
// ViewPort: the 2-D drawing engine behind every view window. It owns the
// mapping between world coordinates and the pixels of its surface, draws the
// background grid, paints the document in one of its view modes (0 geometry,
// 1 mesh, 3 areas, 4 post-processing) and takes over the surface's mouse
// events while hooked. Every painting is synchronous: when a painter returns,
// the surface's picture holds the result.
//
// Neither the surface nor the document is owned; the owner keeps both alive
// for as long as the view port exists.
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/geometry/picking.h"
#include "kernel/lists/records/vertex_data.h"
#include "ui/viewport/shading/colour_bands.h"
#include "ui/viewport/engine/geometry_dialogs.h"
#include "ui/viewport/shading/gouraud_shading.h"
#include "ui/viewport/shading/result_field_scope.h"
#include "ui/viewport/shading/span_interpolation.h"
#include "ui/viewport/canvas/view_surface.h"
#include "ui/viewport/canvas/view_transform.h"

namespace morvis {

class Edge_List;
class QtCanvas;
class Skew_fields;
class Vertex_List;
class ViewDocument;
struct EdgeData;
struct ElementData;
struct VertexData;

enum ViewMode : std::int32_t {
  kNoViewMode = -1,
  kGeometryMode = 0,
  kMeshMode = 1,
  kAreasMode = 3,
  kPostProcessingMode = 4,
};

inline constexpr std::int32_t kOtherLayerColor = 0x808080;   // items of other layers
inline constexpr std::int32_t kControlPolygonColor = 0x800000; // Bezier control points of a selected edge
/// Background of the geometry edges' numbers: pale cyan ($FFFFC0), so that an
/// edge's label is never taken for a vertex's yellow one.
inline constexpr std::int32_t kEdgeNumberBackColor = 0xFFFFC0;

/// What a command line sent from a view came back with.
struct CommandReply {
  int status = 2;      // 0 done, 1 done with a hint, 2 failed
  std::string result;  // the command's result text
};

/// DragState values.
enum DragStates : std::int32_t {
  kNoDrag = 0,
  kVertexPicked = 1,
  kEdgePickTried = 2,
  kVertexMoving = 11,
  kEdgePicked = 12,
};

class ViewPort {
 public:
  explicit ViewPort(ViewSurface* surface);
  ~ViewPort();
  ViewPort(const ViewPort&) = delete;
  ViewPort& operator=(const ViewPort&) = delete;

  // ---- fields the owner and the other painters use ----
  ViewSurface* DrawSurface;
  std::int32_t MinorGridColor = 0;
  std::int32_t MajorGridColor = 0;
  std::int32_t AxisColor = 0;
  ViewDocument* Document = nullptr;
  bool ShowNumbers = false;          // vertex squares large and numbered, geometry edges numbered
  QImage* LegendImage = nullptr;     // the owner window's colour-scale picture
  QImage ResultBitmap;               // off-screen picture of the result view
  bool ShowColorScale = false;       // the next result painting redraws the legend
  bool AddAreaPending = false;       // the next left press in the areas view adds an area
  std::function<void()> OnAfterMouseUp;
  /// Where the cursor's world position goes (the info panel).
  std::function<void(long double x, long double y)> ShowCoordinates;
  /// Progress of a result painting on the pixel path: (element, count) at
  /// element 11 and every 11th after it, (-1, count) when the painting ends.
  std::function<void(int element, int count)> OnPaintProgress;

  // Items picked in the geometry view; 0 or -1 for none. The command S moves
  // the marks of the geometry view's engine.
  std::int32_t MovedVertex = 0;
  std::int32_t MovedEdge = 0;
  std::int32_t SelectedVertex = 0;
  std::int32_t SelectedEdge = 0;

  // ---- editing in the geometry view (view_port_mouse.cpp, view_port_tools.cpp) ----
  /// The geometry view's drawing-tool windows (not owned); nullptr: none.
  GeometryDialogs* Dialogs = nullptr;
  /// Runs one command line through the console's journalled entry (echo,
  /// command log, undo). Every change the tools make goes through it.
  std::function<CommandReply(const std::string& line)> SendLine;
  /// A left press in the mesh view of a harmonic or transient task: the mesh
  /// node under the cursor (-1 none), the geometry edge there (-1 none) and
  /// the pick tolerance for the time-history window.
  std::function<void(int node, int edge, int tolerance)> OnMeshNodePick;

  PixelPoint DragStart;    // press position; for an edge drag the press minus the first end's pixel
  PixelPoint DragOffset;   // edge drag: the second end's pixel minus the press position
  PixelPoint LastPoint;    // last corner of a rubber band; start of the next segment
  std::int32_t DragState = kNoDrag;
  bool Drawing = false;         // a press of the insert mode is in progress
  bool RubberBand = false;      // a rectangle or ellipse band is shown
  bool PolylineActive = false;  // between a polyline's first point and its end

  // Hit tests on pixels (world for FindVertexNear): the first match from
  // index 1 upwards, -1 for none.
  int FindVertexAt(std::int32_t x, std::int32_t y, std::int32_t tolerance) const;
  int FindMeshVertexAt(std::int32_t x, std::int32_t y, std::int32_t tolerance) const;
  int FindVertexNear(long double tolerance, long double x, long double y) const;
  int FindEdgeAt(std::int32_t x, std::int32_t y, std::int32_t tolerance) const;

  // Drawing tools, called by the mouse handlers.
  void AddKeyPointAt(std::int32_t x, std::int32_t y);
  void StartLineAt(std::int32_t x, std::int32_t y);
  void PolylinePress(Qt::MouseButton button, std::int32_t x, std::int32_t y);
  void CompleteTool(std::int32_t x, std::int32_t y);
  /// A segment between two world points taken from pixels; each end meets a
  /// key point within 5 pixels.
  void AddLineByPixels(long double x1, long double y1, long double x2, long double y2);
  /// The rectangle between two world points taken from pixels.
  void AddRectangleByPixels(long double x1, long double y1, long double x2, long double y2);
  /// A press while the vertex dialog's "Связать с ребром" is down.
  void LinkVertexToEdge(Qt::MouseButton button, std::int32_t x, std::int32_t y);
  /// Which drawing-tool windows the tool state shows.
  void ShowToolDialog();

  // What the geometry dialogs call back.
  /// Vertex i made the only selected one and returned; an empty record for a bad i.
  VertexData FetchVertex(int i);
  /// Vertex i takes the record; every selected vertex its conditions and normal.
  void ApplyVertex(int i, const VertexData& record);
  /// A new key point with the record's coordinates and conditions.
  void AddVertexFromDialog(const VertexData& record);
  /// Edge i made the only selected one and returned; for a bad i only the
  /// default conditions.
  EdgeData FetchEdge(int i);
  /// Edge i takes the record's conditions; every selected edge likewise.
  void ApplyEdge(int i, const EdgeData& record);
  /// Vertex i (none for a bad i) becomes the only selected vertex.
  void SelectOnlyVertex(int i);
  void AddLineFromDialog(long double x1, long double y1, long double x2, long double y2);
  void AddRectangleFromDialog(long double x1, long double y1, long double x2, long double y2);
  void AddCircleFromDialog(long double cx, long double cy, long double rx, long double ry, int points);

  // Partial painters while an item is moved: the still part in copy mode,
  // the moving part in not-xor mode (drawn twice it is gone).
  void DrawVertexStatic(int v);
  void DrawVertexMoving(int v, bool show_number);
  void DrawEdgeStatic(int e);
  void DrawEdgeMoving(int e, bool show_number);

  // ---- state ----
  std::int32_t Mode() const { return mode_; }
  /// Nothing when equal to the current mode; otherwise the mode changes.
  void SetMode(std::int32_t mode);
  /// The length unit shown, as the main window's unit buttons number it:
  /// 0 "мм", 1 "см", 2 "м" (the project's unit number less one).
  int UnitsIndex() const { return units_index_; }
  /// Stores the index; in geometry mode an index outside 0..2 is a range
  /// error (std::out_of_range), raised after storing it, and otherwise the
  /// drawing-tool windows relabel their units.
  void SetUnits(int index);
  /// "(" + unit + ")" for the dialogs' unit labels; empty for a bad index.
  std::string UnitsCaption() const;
  void SetDefaultColours();

  /// Takes over the surface's mouse handlers (keeping the owner's).
  void HookMouse(bool install);
  /// Writes the transform again through its setters; with `restore` gives the
  /// surface back the handlers it had before HookMouse.
  void UnhookMouse(bool restore);
  bool MouseHooked() const { return hooked_; }

  // ---- transform ----
  const ViewTransform& Transform() const { return view_; }
  long double ScaleX() const { return view_.ScaleX; }
  long double ScaleY() const { return view_.ScaleY; }
  long double OriginX() const { return view_.OriginX; }
  long double OriginY() const { return view_.OriginY; }
  std::int32_t ShiftX() const { return view_.ShiftX; }
  std::int32_t ShiftY() const { return view_.ShiftY; }
  long double PixelToWorldX(std::int32_t px) const { return view_.PixelToWorldX(px); }
  long double PixelToWorldY(std::int32_t py) const { return view_.PixelToWorldY(py); }
  std::int32_t WorldToPixelX(long double x) const { return view_.WorldToPixelX(x); }
  std::int32_t WorldToPixelY(long double y) const { return view_.WorldToPixelY(y); }

  // Each setter stores the value and, in the areas view, hands it to the
  // geometry's area polygons, in the mesh view to the mesh's, so that the
  // polygons paint with this view's transform.
  void SetScaleX(long double value);
  void SetScaleY(long double value);
  void SetOriginX(long double value);
  void SetOriginY(long double value);
  void SetShiftX(std::int32_t value);
  void SetShiftY(std::int32_t value);
  /// The whole transform through the setters.
  void SetTransform(const ViewTransform& view);
  /// Gives an area-polygon set this view's transform before it paints.
  void PushTransform(Skew_fields& fields) const;

  // These change the transform without painting; the caller redraws.
  void ZoomIn();
  void ZoomOut();
  void FitAll();
  void CentreOrigin();
  /// Shift := scroll position, then Redraw.
  void ScrollX(std::int32_t position);
  void ScrollY(std::int32_t position);

  // ---- painting ----
  /// Paints the current mode and shows it.
  void Redraw();
  /// White background over (0, 0)-(W, H), then the grid when asked and not
  /// in the areas view.
  void ClearCanvas(QtCanvas& canvas, int width, int height, bool with_grid);
  /// Minor lines, major lines through the axes, and the two axes.
  void DrawGrid(QtCanvas& canvas, int width, int height);
  /// Edges, then vertices; other layers first (unless current_layer_only).
  /// With ShowNumbers each layer's edges carry their numbers under its vertices.
  void DrawGeometry(bool current_layer_only);
  /// The mesh over the geometry (cleared first when asked).
  void DrawMesh(bool clear_first);
  /// The area polygons of the current layer with their seed points, and the
  /// current layer's edges and vertices on top.
  void DrawAreas();
  /// A square on the vertex (numbered when asked), in its layer's or its
  /// selection's colour.
  void DrawVertex(const VertexData& vertex, int number, bool show_number);
  /// A straight line or cubic Bezier between the edge's ends in `vertices`.
  void DrawEdge(const EdgeData& edge, const Vertex_List& vertices);
  /// The edge's number centred on its midpoint (a curved edge's point at
  /// t = 1/2) over kEdgeNumberBackColor, with no square: the commands address
  /// edges by number, as they do vertices.
  void DrawEdgeNumber(const EdgeData& edge, int number, const Vertex_List& vertices);
  /// The marks and labels of the conditions of the current layer's edges
  /// and key points (geometry view).
  void DrawConditions();
  // ---- result painting (view_port_results.cpp) ----
  /// The post-processing view: the background with grid until results exist;
  /// then the colour bands (unless the deformed shape is shown without them),
  /// the deformed mesh, the undeformed mesh and the geometry as switched on.
  /// Without a result the view is blank and a full redraw blanks the legend too.
  void DrawPostProcessing();
  /// World multiplier of the displacements for the deformation value x
  /// (0..100): with d the largest |u| or |v| over the mesh in pixels,
  /// 50·sin(πx/50)/d for modal and harmonic tasks (one oscillation over
  /// 0..100, the largest component drawn 50 pixels long), x/(2d) otherwise;
  /// 1 when every displacement is 0.
  long double DeformationFactor(long double x) const;
  /// Bands, isolines, vectors and the minimum and maximum marks into
  /// ResultBitmap, then the bitmap onto the surface; the legend first when
  /// ShowColorScale is set.
  void DrawResultBands();
  /// What of the chosen result is painted, over which range, and whether
  /// it is round-off (result_field_scope.h).
  ResultFieldScope ResultScope() const;
  /// Mesh edges and nodes at their displaced places, straight on the surface.
  void DrawDeformedMesh(bool clear_first);

  // ---- mouse (installed on the surface while hooked) ----
  void MouseDown(const MouseEventArgs& event);
  void MouseMove(const MouseEventArgs& event);
  void MouseUp(const MouseEventArgs& event);
  /// A press in the areas view with AddAreaPending: the area around the point.
  void AddAreaAt(const MouseEventArgs& event);

 private:
  bool CanDraw() const { return DrawSurface != nullptr && DrawSurface->CanDraw(); }
  /// Sends a line when a sender is bound; a failed reply otherwise.
  CommandReply Send(const std::string& line);
  /// The task class and layer the drawing commands are given.
  bool Candidate(const VertexData& vertex) const;
  void PressGeometry(const MouseEventArgs& event);
  void PickVertex(const MouseEventArgs& event, bool moving);
  void PickEdge(const MouseEventArgs& event, bool moving);
  void DrawRubberBand(QtCanvas& canvas, PixelPoint to);
  void SelectInBand(PixelPoint to, bool shift);
  void FinishDrag();
  void DeselectAll(bool vertices, bool edges);
  /// The vertex dialog shows vertex v, when it is one.
  void ShowVertexInDialog(int v);
  PixelPoint PixelOf(long double x, long double y) const { return {WorldToPixelX(x), WorldToPixelY(y)}; }
  /// After a segment to (x, y) with the segment or polyline tool: the next
  /// one starts there.
  void ContinueLineFrom(long double x, long double y);
  /// A world point taken from a pixel, moved onto a key point within 5 pixels.
  void SnapToKeyPoint(long double& x, long double& y) const;

  int Width() const { return DrawSurface != nullptr ? DrawSurface->Width() : 0; }
  int Height() const { return DrawSurface != nullptr ? DrawSurface->Height() : 0; }
  /// The area polygons the current mode hands its transform to; nullptr when none.
  Skew_fields* ModeFields() const;
  bool OnCurrentLayer(const VertexData& vertex) const;
  void DrawSeedPoints(QtCanvas& canvas, Skew_fields& fields);
  // Result painting helpers (view_port_results.cpp).
  void PrepareResultBitmap();
  /// The four sub-triangles of a 6-node element (corner, two mid-edge nodes;
  /// the three mid-edge nodes), displaced by `factor` (0: undisplaced). An
  /// element without mid-edge nodes is one triangle.
  void ShadeElement(const ElementData& element, const BandTable& bands, long double factor, int slot);
  /// The isolines through the element's corner triangle, displaced by `factor`.
  void ElementIsolines(const ElementData& element, const IsolineTable& levels, long double factor, int slot);
  /// An element the quantity is no unknown of, filled neutral.
  void FillNeutralElement(const ElementData& element, long double factor);
  void DrawVectorField();
  void DrawExtremeMarks(int min_vertex, int max_vertex, long double factor);
  /// The screen point of a mesh node displaced by `factor`, with the value of
  /// `slot`; false for a missing node.
  bool ShadePointOf(int node, long double factor, int slot, TShadePoint& point) const;

  ViewTransform view_;
  // The smooth-shading path's arrays and the band tables of the picture being
  // painted (valid only inside DrawResultBands).
  ShadingArrays shading_;
  GLBandTable gl_bands_{};
  std::int32_t mode_ = kNoViewMode;
  int units_index_ = 2;
  bool hooked_ = false;
  // Where a dragged vertex or edge started: put back before the move goes
  // out as a command line.
  long double drag_from_[2][2] = {};
  PixelPoint press_;  // where an edge drag began
  MouseHandler saved_down_;
  MouseHandler saved_move_;
  MouseHandler saved_up_;
};

}  // namespace morvis
