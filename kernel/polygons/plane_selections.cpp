/*
 * Picks out the part of a model that lies in one plane and inside a contour, and copies selected
 * geometry into lists of its own. The contour refinement first selects the coplanar vertices, then
 * projects them to two coordinates, tests them against the contour there and maps the hits back to
 * model indexes. Selections refer to the model's lists by index, while the projection and the copy
 * number their vertices anew, so mappings carry indexes between the two.
 */
#include "kernel/polygons/plane_selections.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/global/internal_error.h"
#include "kernel/global/warnings.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/vector3.h"

namespace morvis {

// Both outputs are emptied first and filled only at the end, so a false return leaves no selection
// from an earlier call.
bool SelectCoplanar(Vertex_List& vertices, Edge_List& edges, const Point3& p1, long double tolerance,
                    std::unique_ptr<TEdgeSelection>& edge_selection,
                    std::unique_ptr<TVertexSelection>& vertex_selection, const Point3& p2, const Point3& p3) {
  edge_selection.reset();
  vertex_selection.reset();
  const Point3 n = ExtVectorCross(ExtVectorSub(p3, p1), ExtVectorSub(p2, p1));
  // The length of n is twice the area of the triangle P1, P2, P3, so nearly collinear points fail
  // here as well as exactly collinear ones.
  if (ExtVectorLength(n) < tolerance) return false;
  auto in_plane = std::make_unique<TVertexSelection>(vertices, "VERTEX_PLANE");
  for (int i = 0; i < vertices.Count(); ++i) {
    if (vertices.GetItem(i) == nullptr) continue;
    // The product is the distance from the plane times |n|. For P1 (0,0,0), P2 (0,2,0) and P3
    // (2,0,0), n is (0,0,4), so a vertex at height 0.1 measures 0.4.
    if (std::fabs(ExtVectorDot(ExtVectorSub(vertices.GetPoint(i), p1), n)) < tolerance) in_plane->Add(i);
  }
  auto edges_in_plane = std::make_unique<TEdgeSelection>(edges, "EDGE_PLANE");
  const Edge_List& read_edges = edges;
  for (int i = 0; i < read_edges.Count(); ++i) {
    const EdgeData* e = read_edges.GetItem(i);
    if (e != nullptr && in_plane->Contains(e->V1) && in_plane->Contains(e->V2)) edges_in_plane->Add(i);
  }
  vertex_selection = std::move(in_plane);
  edge_selection = std::move(edges_in_plane);
  return true;
}

// Expects the members to be coplanar already: the part along n is dropped without a check. The
// coordinates are affine, so lengths and angles change, but straight lines and inside or outside
// are kept.
bool ProjectToPlane(const Vertex_List& vertices, const TVertexSelection& selection,
                    std::unique_ptr<Vertex_List>& projected, tMappingList& mapping) {
  projected.reset();
  mapping.Clear();
  const std::vector<std::int32_t>& members = selection.Members();
  if (members.size() < 3 || vertices.Count() < 4) return false;
  const Point3 origin = vertices.GetPoint(members[0]);
  const Point3 u = ExtVectorSub(vertices.GetPoint(members[1]), origin);
  const Point3 w = ExtVectorSub(vertices.GetPoint(members[2]), origin);
  const Point3 n = ExtVectorCross(u, w);
  // v − P0 = α·u + β·w + γ·n: the row vector (α, β, γ) times the matrix of
  // rows u, w, n, so (α, β, γ) = (v − P0) times its inverse.
  Matrix3 basis{{{u.x, u.y, u.z}, {w.x, w.y, w.z}, {n.x, n.y, n.z}}};
  if (!Invert3x3(basis)) return false;  // the first three points do not span a plane
  auto result = std::make_unique<Vertex_List>();
  for (size_t k = 0; k < members.size(); ++k) {
    // With the first three members at (0,0,0), (2,0,0) and (0,4,0), the vertex (1,2,0) becomes
    // (0.5, 0.5).
    const Point3 c = ExtVectorTimesMatrix(ExtVectorSub(vertices.GetPoint(members[k]), origin), basis);
    result->AddVertex(c.x, c.y, 0);
    // k is the position in the selection, so it names the projected vertex only because exactly
    // one vertex is added per member, in the same order.
    mapping.Add(members[k], static_cast<std::int32_t>(k));
  }
  projected = std::move(result);
  return true;
}

// The contour's members are used in their stored order as the corners of the polygon, so that
// order has to run round the outline.
bool RefineAreaSelection(Vertex_List& vertices, Edge_List& edges, const Point3& p1,
                         std::unique_ptr<TEdgeSelection>& edge_selection,
                         std::unique_ptr<TVertexSelection>& vertex_selection, const TVertexSelection& contour,
                         const Point3& p2, const Point3& p3) {
  edge_selection.reset();
  vertex_selection.reset();
  // An older warning is removed so that it cannot be taken for the reason of a false return from
  // this call.
  ClearLastWarning();
  std::unique_ptr<TEdgeSelection> plane_edges;
  std::unique_ptr<TVertexSelection> plane_vertices;
  if (!SelectCoplanar(vertices, edges, p1, 1e-6L, plane_edges, plane_vertices, p2, p3)) return false;
  std::unique_ptr<Vertex_List> projected;
  tMappingList mapping;
  if (!ProjectToPlane(vertices, *plane_vertices, projected, mapping)) return false;
  for (std::int32_t v : contour.Members()) {
    // This has to come before the projection lookup below: only vertices of the plane selection
    // have a projected counterpart, and the check there treats a missing one as an internal error.
    if (!plane_vertices->Contains(v)) {
      SetLastWarning("Точки выделения не лежат на одной плоскости", -1);
      return false;
    }
  }
  std::unordered_map<std::int32_t, std::int32_t> to_projected;
  std::unordered_map<std::int32_t, std::int32_t> to_model;
  for (const MappingPair& pair : mapping.Pairs()) {
    to_projected.emplace(pair.From, pair.To);
    to_model.emplace(pair.To, pair.From);
  }
  std::vector<long double> xs, ys;
  for (std::int32_t v : contour.Members()) {
    const auto it = to_projected.find(v);
    MORVIS_CHECK(it != to_projected.end(), std::string(kInternalErrorNotice) + " в RefineAreaSelection (4)");
    const Point3 p = projected->GetPoint(it->second);
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  auto inside = std::make_unique<TVertexSelection>(vertices, "INAREA_VERTEXES");
  for (int k = 0; k < projected->Count(); ++k) {
    const auto it = to_model.find(k);
    MORVIS_CHECK(it != to_model.end(), std::string(kInternalErrorNotice) + " в RefineAreaSelection (4.2)");
    const Point3 p = projected->GetPoint(k);
    // Contour vertices are accepted by membership, so the result for them does not hang on how the
    // polygon test rounds at a corner. The index k is local to the projection; the model index
    // goes into the selection.
    if (contour.Contains(it->second) || PointInPolygon(xs, ys, p.x, p.y)) inside->Add(it->second);
  }
  auto inside_edges = std::make_unique<TEdgeSelection>(edges, "INAREA_EDGES");
  const Edge_List& read_edges = edges;
  for (int i = 0; i < read_edges.Count(); ++i) {
    const EdgeData* e = read_edges.GetItem(i);
    if (e != nullptr && inside->Contains(e->V1) && inside->Contains(e->V2)) inside_edges->Add(i);
  }
  // The temporaries over the model lists go before the results are handed out.
  plane_edges.reset();
  plane_vertices.reset();
  vertex_selection = std::move(inside);
  edge_selection = std::move(inside_edges);
  ClearLastWarning();
  return true;
}

// Vertices are copied first because each edge is rebuilt from the copy indexes of its ends. A
// false return still leaves a usable copy, lacking just the edges that could not be rebuilt.
bool CopySelectedGeometry(const Vertex_List& vertices, const Edge_List& edges,
                          const TVertexSelection& vertex_selection, const TEdgeSelection& edge_selection,
                          CopiedGeometry& copy) {
  // The old edge list is built over the old vertex list, so it must go before that list is
  // replaced.
  copy.edges.reset();
  copy.vertices = std::make_unique<Vertex_List>();
  copy.edges = std::make_unique<Edge_List>(copy.vertices.get());
  copy.vertex_mapping.Clear();
  copy.edge_mapping.Clear();
  std::unordered_map<std::int32_t, std::int32_t> copied;
  for (std::int32_t v : vertex_selection.Members()) {
    const int index = copy.vertices->AddPoint(vertices.GetPoint(v));
    copied.emplace(v, index);
    copy.vertex_mapping.Add(v, index);
  }
  bool complete = true;
  for (std::int32_t e : edge_selection.Members()) {
    const EdgeData* d = edges.GetItem(e);
    // A missing edge record gets the end iterator for both ends and so counts as left out, like an
    // edge with an uncopied end.
    const auto a = d ? copied.find(d->V1) : copied.end();
    const auto b = d ? copied.find(d->V2) : copied.end();
    if (a == copied.end() || b == copied.end()) {
      complete = false;  // an end outside the vertex selection
      continue;
    }
    copy.edge_mapping.Add(e, copy.edges->AddEdge(a->second, b->second));
  }
  return complete;
}

}  // namespace morvis
