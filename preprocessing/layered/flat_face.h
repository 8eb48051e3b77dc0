#pragma once
// Flat-face triangulation of 3-D selections: closed contours of model edges
// lying in one plane (an outer contour, optionally holes, other edges and
// vertices of the plane inside) become a plane surface of triangles of the
// document's Triangle_List. The plane is mapped into two dimensions,
// triangulated without new points, and the triangles mapped back onto the
// model vertices.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/sets/edge_contours.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/sets/geo_union.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/surfaces.h"

namespace morvis {

/// The plane surface over the contours of `selection`. False with the reason
/// in the last warning (code -1) and no new triangles: fewer than 3 edges,
/// open contours, points off one plane, a triangulation that failed. On
/// success `surface` ("PLANE") holds the face's triangles, found in
/// `triangles` or added there turned like the list's first triangle, and the
/// last warning is cleared. The placeholder vertex 0 never joins the face.
bool BuildPlane(Vertex_List& vertices, Edge_List& edges, Triangle_List& triangles,
                std::unique_ptr<tPlaneSurface>& surface, const TEdgeSelection& selection);

/// The output of TriangulateWithTriangle: points, edges and triangles over
/// those points (declared in the order the lists must be built).
struct PlaneTriangulation {
  std::unique_ptr<Vertex_List> vertices;
  std::unique_ptr<Edge_List> edges;
  std::unique_ptr<Triangle_List> triangles;

  /// Frees the lists, those that follow the points first.
  void Reset() {
    triangles.reset();
    edges.reset();
    vertices.reset();
  }
};

/// Triangulates the graph of `vertices` and `edges` (x and y; index order
/// kept) with Triangle's `switches`; `holes` holds a point inside each hole.
/// The mesher's messages go to standard output. False with the last warning
/// "Триангуляция прервана из-за исключительной ситуации" on any failure.
bool TriangulateWithTriangle(const Vertex_List& vertices, const Edge_List& edges,
                             const std::vector<Point3>& holes, PlaneTriangulation& result,
                             std::string_view switches = "pezY");

// ---- contour helpers ----

/// The vertices of the contour through the selection's first edge, in walk
/// order, each once ("Вершины контура").
std::unique_ptr<TVertexSelection> ContourVertices(Vertex_List& vertices, const Edge_List& edges,
                                                  const TEdgeSelection& selection);
/// Rotates the selection to start at its first non-collinear corner. False,
/// with the last warning "Неверная геометрия области - все точки лежат на
/// одной прямой", when all members are collinear (the selection unchanged).
bool RotateToNonCollinearStart(const Vertex_List& vertices, TVertexSelection& selection);
/// (prev − v) × (next − v) at the lowest member (least y, then least x); 0
/// for fewer than 3 members.
long double ContourOrientation(const Vertex_List& vertices, const TVertexSelection& selection);
/// A point inside a hole contour: the centroid of its first corner that turns
/// like the contour. False for a contour without such a corner (degenerate).
bool HolePoint(const Vertex_List& vertices, const TVertexSelection& selection, Point3& point);
/// Puts the contour that carries the convex hull of all contour vertices
/// first; false when none does.
bool MoveOuterContourFirst(const Vertex_List& vertices, const Edge_List& edges, TEdgeSelections& contours);
/// i taken cyclically into 0..n-1.
int WrapIndex(int i, int n);

/// Debug dump of an exchange record in the mesher's layout (points with
/// markers, triangles, segments, edges), one line per item.
struct TriangulateDump {
  std::vector<std::array<double, 2>> points;
  std::vector<int> point_markers;
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::array<int, 2>> segments;
  std::vector<std::array<int, 2>> edges;
  std::vector<int> edge_markers;
};
void ReportTriangulateIO(std::ostream& out, const TriangulateDump& record, bool markers, bool with_triangles,
                         bool with_segments, bool with_edges);

}  // namespace morvis
