#pragma once
// Skew_fields: the area polygons of a drawing (or of the mesh), one field per
// area. It finds the smallest closed contour of edges around a point, detects
// all areas at once, answers which field holds a point, keeps the nesting
// depth (Level) of polygons inside polygons, paints the fields, and builds
// the layered prism model (BuildLayers).
//
// The list owns its fields; the model lists (vertices, edges, areas, layers)
// are not owned. Failures of list operations are reported through ErrorCode
// (0 none, 4 standard error) and ErrorText, or through negative results.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/containers/simple_edge_list.h"
#include "kernel/polygons/canvas.h"
#include "kernel/polygons/layers.h"
#include "kernel/polygons/skew_field.h"

namespace morvis {

class Vertex_List;
class Edge_List;
class Composite_List;

/// A seed x of this value means "no seed point given".
inline constexpr long double kNoSeedX = -1e20L;

/// Results of AddFieldAtPoint besides an index.
enum FieldSearchResult : int {
  kNoContour = -1,          // no closed contour around the point
  kDuplicateElsewhere = -2, // the contour is an existing field that does not hold the point
  kDuplicateHere = -3,      // the contour is an existing field that holds the point
  kWalkNotClosed = -4,      // every contour walk tried ran into a dead end
};

class Skew_fields {
 public:
  Skew_fields(Vertex_List* vertices, TMV_Layers* layers, Composite_List* areas, Edge_List* edges);
  ~Skew_fields();
  Skew_fields(const Skew_fields&) = delete;
  Skew_fields& operator=(const Skew_fields&) = delete;

  std::int32_t ErrorCode = 0;
  std::string ErrorText;

  Vertex_List* Vertices() const { return vertices_; }
  Edge_List* Edges() const { return edges_; }
  Composite_List* Areas() const { return areas_; }
  TMV_Layers* Layers() const { return layers_; }

  // View transform: screen X = round((x − OriginX)/ScaleX − ShiftX),
  // screen Y = round((OriginY − y)/ScaleY − ShiftY).
  long double ShiftX() const { return shift_x_; }
  long double OriginY() const { return origin_y_; }
  long double ShiftY() const { return shift_y_; }
  long double ScaleY() const { return scale_y_; }
  long double ScaleX() const { return scale_x_; }
  long double OriginX() const { return origin_x_; }
  void SetShiftX(long double v) { shift_x_ = v; }
  void SetOriginY(long double v) { origin_y_ = v; }
  void SetShiftY(long double v) { shift_y_ = v; }
  void SetScaleY(long double v) { scale_y_ = v; }
  void SetScaleX(long double v) { scale_x_ = v; }
  void SetOriginX(long double v) { origin_x_ = v; }
  /// The screen point of a world point; false when it does not fit a pixel.
  bool ToScreen(long double x, long double y, PixelPoint& point) const;

  int Count() const { return static_cast<int>(fields_.size()); }
  /// A bad i raises the internal error "Field index=<i>".
  Skew_field* GetItem(int i) const;
  void Clear() { fields_.clear(); }

  /// The smallest closed contour around `point` at its height, added as a
  /// polygon whose seed is the point and whose Layer is round(z): its index,
  /// or a FieldSearchResult. A walk that runs into a dead end does not end
  /// the search: the next hit edge is tried. Linear in the number of edges
  /// (plus the sort of the edges the ray from the point meets).
  int AddFieldAtPoint(const Point3& point);
  /// A polygon from a contour; see the source for the checks. An index, -1
  /// (no contour, or the seed outside), -2 or -3 (duplicate).
  int AddPolygon(const Simple_EdgeList* contour, bool check_inside, bool check_duplicate, bool compute_levels,
                 const Point3& seed);
  /// A polygon through a closed list of vertex indexes; the edges between
  /// neighbours are looked up (a pair without an edge is left out). An index,
  /// -2 (duplicate) or -1 (not buildable).
  int AddPolygonFromVertices(const std::vector<std::int32_t>& vertices, bool place_seed, bool check_duplicate,
                             bool compute_levels, const Point3& seed);
  /// A triangle field over three vertices joined by edges; -1 when an index
  /// is outside the vertex list or an edge is missing.
  int AddTriangleField(std::int32_t a, std::int32_t b, std::int32_t c);
  /// Becomes a copy of `other` field for field (the same kinds, contours,
  /// links, levels, flags and working values, at the same indexes), over
  /// this list's own vertex, edge, area and layer lists, which must hold
  /// what other's hold. Unlike CopySkewFields nothing is built again, so
  /// what BuildLayers added (walls, tops) is copied as it is.
  void AssignExactly(const Skew_fields& other);
  /// Appends a field made elsewhere (CopyInto); returns its index.
  int Append(std::unique_ptr<Skew_field> field);

  /// Removes field i. When it was the only one of its Level, deeper fields
  /// move up a level. When it had an area (AreaIndex > 0), the fields of later
  /// areas are renumbered as the caller's removal of that area will shift
  /// them; unlinked fields (AreaIndex -1) stay unlinked.
  void Delete(int i);
  /// Removes field i and its area, keeping both lists in step.
  void DeleteWithArea(int i);
  /// Selects field i only; nothing when i is outside the list.
  void Select(int i);
  /// The deepest field of the point's height that holds it; -1 when none.
  int FindFieldAt(const Point3& point, bool select);
  /// The first such field in list order; -1 when none.
  int FindFirstFieldAt(const Point3& point);
  /// Probes beside every edge and adds a field and an area for every new
  /// enclosed region. A stop request (platform/stop_request.h) ends it at
  /// the next edge; what was found so far stays.
  void AutoDetectAreas();
  /// A quarter of the smallest distance from an edge's midpoint to another
  /// edge of its height (at most 40); 10 with fewer than two edges.
  /// O(n log n) in the number of edges.
  long double ProbeStep();
  /// The seed of `polygon`: q when the polygon holds it, else a point beside
  /// the middle of its first edge, on the polygon's inner side.
  void PlaceSeedPoint(Skew_field& polygon, const Point3& q);
  /// Walks the contour that starts with edge `start` (directed so that the
  /// ray from `point` to +x has it on the left), always taking the sharpest
  /// left turn. False when the walk meets a dead end or does not close.
  bool TraceContour(int start, const Point3& point, Simple_EdgeList& contour);
  /// Paints the fields of one height: by nesting depth while the model is
  /// planar, else the fields whose Layer equals the height.
  void PaintOn(Canvas& canvas, long double height);

  /// The layer list BuildLayers fills (not owned).
  void SetLayers(TMV_Layers* layers) { layers_ = layers; }
  /// Builds the prism model of the layer stack over this (planar, triangle)
  /// list. Refuses with a message box (caption "MORVIS preprocessor") and
  /// leaves everything unchanged when the stack is empty or has a layer of
  /// thickness 0, when a vertex or field names a layer beyond the stack, or
  /// when a wall, top or prism cannot be built.
  bool BuildLayers(const TMV_Layers& stack);

 private:
  class VertexStars;
  int AddFieldAtPoint(const Point3& point, const VertexStars& stars);
  bool TraceContour(int start, Simple_EdgeList& contour, const VertexStars& stars);
  // The walk's step after `last`: the sharpest left turn at its end (the
  // first of equal angles); false at a dangling end.
  bool SharpestLeftTurn(const SkewEdge& last, const VertexStars& stars, SkewEdge& next) const;
  // The directed edges (2·edge + 0 from V1, + 1 from V2) of the face boundary
  // that `first` runs along with the face on its left, in the walk of
  // TraceContour; false for a walk that does not close.
  bool FaceCycle(const SkewEdge& first, const VertexStars& stars, std::vector<int>& cycle) const;
  Point3 ModelPoint(std::int32_t vertex) const;
  std::unique_ptr<Skew_field> CloneField(const Skew_field& field);
  void ComputeLevels(Skew_field& field, bool once_each);
  // The steps of BuildLayers (build_layers.cpp): the checks, refused with a
  // message box; the top copies of vertices and edges with the walls over
  // the edges; the tops of the fields; the prisms into `built`.
  bool CanBuildLayers(const TMV_Layers& stack);
  void AddLayerWalls(int V, int E, int F, const std::vector<long double>& top);
  void AddLayerTops(int V, int E, int F, int area_count);
  void AddLayerPrisms(int E, int F, TMV_Layers& built) const;

  long double shift_x_ = 0, origin_y_ = 0, shift_y_ = 0, scale_y_ = 1, scale_x_ = 1, origin_x_ = 0;
  std::vector<std::unique_ptr<Skew_field>> fields_;
  Vertex_List* vertices_;
  Edge_List* edges_;
  Composite_List* areas_;
  TMV_Layers* layers_;
  std::unique_ptr<TMV_Layers> own_layers_;  // made by BuildLayers when none was set
};

/// Copies every field of source into target (levels kept as they are).
void CopySkewFields(Skew_fields& target, const Skew_fields& source);

}  // namespace morvis
