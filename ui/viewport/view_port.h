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

#include "ui/viewport/view_surface.h"
#include "ui/viewport/view_transform.h"

namespace morvis {

class Edge_List;
class Skew_fields;
class Vertex_List;
class ViewDocument;
struct EdgeData;
struct VertexData;

enum ViewMode : std::int32_t {
  kNoViewMode = -1,
  kGeometryMode = 0,
  kMeshMode = 1,
  kAreasMode = 3,
  kPostProcessingMode = 4,
};

/// Lengths shown in the geometry dialogs: 0 "мм", 1 "см", 2 "м".
inline constexpr std::array<const char*, 3> kUnitNames = {"мм", "см", "м"};

inline constexpr std::int32_t kOtherLayerColor = 0x808080;   // items of other layers
inline constexpr std::int32_t kControlPolygonColor = 0x800000; // Bezier control points of a selected edge
/// Background of the geometry edges' numbers: pale cyan ($FFFFC0), so that an
/// edge's label is never taken for a vertex's yellow one.
inline constexpr std::int32_t kEdgeNumberBackColor = 0xFFFFC0;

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

  // Items picked in the geometry view; 0 or -1 for none. The command S moves
  // the marks of the geometry view's engine.
  std::int32_t MovedVertex = 0;
  std::int32_t MovedEdge = 0;
  std::int32_t SelectedVertex = 0;
  std::int32_t SelectedEdge = 0;

  // ---- state ----
  std::int32_t Mode() const { return mode_; }
  /// Nothing when equal to the current mode; otherwise the mode changes.
  void SetMode(std::int32_t mode);
  int UnitsIndex() const { return units_index_; }
  /// Stores the index; in geometry mode an index outside 0..2 is a range
  /// error (std::out_of_range), raised after storing it.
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
  /// The post-processing view. Until results exist: the background with grid.
  void DrawPostProcessing();

  // ---- mouse (installed on the surface while hooked) ----
  void MouseDown(const MouseEventArgs& event);
  void MouseMove(const MouseEventArgs& event);
  void MouseUp(const MouseEventArgs& event);
  /// A press in the areas view with AddAreaPending: the area around the point.
  void AddAreaAt(const MouseEventArgs& event);

 private:
  bool CanDraw() const { return DrawSurface != nullptr && DrawSurface->CanDraw(); }
  int Width() const { return DrawSurface != nullptr ? DrawSurface->Width() : 0; }
  int Height() const { return DrawSurface != nullptr ? DrawSurface->Height() : 0; }
  /// The area polygons the current mode hands its transform to; nullptr when none.
  Skew_fields* ModeFields() const;
  bool OnCurrentLayer(const VertexData& vertex) const;
  void DrawSeedPoints(QtCanvas& canvas, Skew_fields& fields);

  ViewTransform view_;
  std::int32_t mode_ = kNoViewMode;
  int units_index_ = 2;
  bool hooked_ = false;
  MouseHandler saved_down_;
  MouseHandler saved_move_;
  MouseHandler saved_up_;
};

}  // namespace morvis
