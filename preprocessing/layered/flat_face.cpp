// BuildPlane and its contour helpers: a closed planar selection of model
// edges becomes a plane surface of triangles over the model's vertices.
#include "preprocessing/layered/flat_face.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kernel/global/internal_error.h"
#include "kernel/global/warnings.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/notices/mapping_list.h"
#include "kernel/lists/geometry/quick_hull.h"
#include "kernel/lists/geometry/vector3.h"
#include "kernel/polygons/plane_selections.h"

namespace morvis {
namespace {

// Corners whose cross product is below this are taken as straight.
constexpr long double kFlatCornerLimit = 1e-6L;
// Distance measure of SelectCoplanar, in units of |n|.
constexpr long double kCoplanarTolerance = 1e-6L;

constexpr const char* kTooFewEdges = "Слишком мало ребер";
constexpr const char* kOpenContours = "Есть незамкнутые ребра";
constexpr const char* kNotInPlane = "Есть элементы геометрии не входящие в плоскость";
constexpr const char* kSelectionOffPlane = "Точки выделения не лежат на одной плоскости";
constexpr const char* kBorderNotInPlane =
    "Перевод выделения 3d->2D не удался - не вся граница принадлежала одной плоскости";
constexpr const char* kRefineFailed = "Переопределение (refine) не сработало";
constexpr const char* kCannotTriangulate = "Невозможно разбиение области";
constexpr const char* kAllCollinear = "Неверная геометрия области - все точки лежат на одной прямой";

// Returns false so that a failing step in BuildPlane can record its text and leave in one
// statement.
bool PlaneFailure(const char* text) {
  SetLastWarning(text, -1);
  return false;
}

// Looks up To by From. emplace keeps the first pair when a From value repeats, so later duplicates
// are ignored.
std::unordered_map<std::int32_t, std::int32_t> ForwardMap(const tMappingList& mapping) {
  std::unordered_map<std::int32_t, std::int32_t> map;
  for (const MappingPair& pair : mapping.Pairs()) map.emplace(pair.From, pair.To);
  return map;
}

// The reverse lookup, From by To. When several From values share one To, the first pair listed
// wins.
std::unordered_map<std::int32_t, std::int32_t> BackwardMap(const tMappingList& mapping) {
  std::unordered_map<std::int32_t, std::int32_t> map;
  for (const MappingPair& pair : mapping.Pairs()) map.emplace(pair.To, pair.From);
  return map;
}

// The working lists of one BuildPlane call, declared in build order so that
// every selection goes before the list it watches.
struct PlaneWorkLists {
  std::unique_ptr<Vertex_List> projected;
  std::unique_ptr<Edge_List> projected_edges;
  std::unique_ptr<TEdgeSelection> border;
  std::unique_ptr<TEdgeSelections> border_contours;
  std::unique_ptr<TVertexSelection> outer_vertices;
  std::unique_ptr<TEdgeSelection> inner_edges;
  std::unique_ptr<TVertexSelection> inner_vertices;
  CopiedGeometry copy;
  std::unique_ptr<TEdgeSelection> copied_border;
  std::unique_ptr<TEdgeSelections> copied_contours;
};

// The projected edge between a and b, added when new. Edge_List looks edges
// up from 1 (0 is its placeholder), and these lists have no placeholder, so
// the pairs are kept here.
class ProjectedEdgeIndex {
 public:
  // The index starts empty and learns only of edges added through FindOrAdd. An edge put into the
  // list by another route would be added a second time here.
  explicit ProjectedEdgeIndex(Edge_List& edges) : edges_(edges) {}
  int FindOrAdd(std::int32_t a, std::int32_t b) {
    const auto key = std::minmax(a, b);
    // The smaller end goes into the high 32 bits and the larger into the low 32, so direction does
    // not matter: (7, 3) and (3, 7) both give 3 * 2^32 + 7.
    const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 32) |
                                 static_cast<std::uint32_t>(key.second);
    const auto it = index_.find(packed);
    if (it != index_.end()) return it->second;
    const int e = edges_.AddEdge(a, b);
    index_.emplace(packed, e);
    return e;
  }

 private:
  Edge_List& edges_;
  std::unordered_map<std::uint64_t, int> index_;
};

// The plane's vertices with the contour's first three (not collinear) in
// front: the projection takes its basis from the first three members, which
// in index order may well lie on one line.
std::unique_ptr<TVertexSelection> PlaneVerticesForProjection(Vertex_List& vertices, const TVertexSelection& plane,
                                                             const TVertexSelection& contour) {
  auto ordered = std::make_unique<TVertexSelection>(vertices, "VERTEX_PLANE");
  for (int k = 0; k < 3 && k < contour.Count(); ++k) ordered->Add(contour.GetItem(k));
  for (std::int32_t v : plane.Members())
    if (v != 0) ordered->Add(v);  // the placeholder is no geometry
  return ordered;
}

// The position counts within the selection; it is not a vertex number of the list.
Point3 MemberPoint(const Vertex_List& vertices, const TVertexSelection& selection, int position) {
  return vertices.GetPoint(selection.GetItem(position));
}

}  // namespace

// Brings any index into 0..n-1. The % operator keeps the sign of the dividend, so -1 % 5 is -1,
// and adding 5 before the second % gives 4. An empty ring gives 0 instead of dividing by zero.
int WrapIndex(int i, int n) {
  if (n <= 0) return 0;
  return ((i % n) + n) % n;
}

// Walks edge by edge from V1 of the first selected edge towards its V2 and lists the vertices in
// walking order, without repeating the start. Edges (1,2), (2,3), (3,1) give 1, 2, 3. Only the
// contour holding the first edge is followed; other contours in the selection are not visited. An
// empty selection gives an empty result, so callers check the count.
std::unique_ptr<TVertexSelection> ContourVertices(Vertex_List& vertices, const Edge_List& edges,
                                                  const TEdgeSelection& selection) {
  auto result = std::make_unique<TVertexSelection>(vertices, "Вершины контура");
  if (selection.Count() == 0) return result;
  const EdgeData* first = edges.GetItem(selection.GetItem(0));
  if (first == nullptr) return result;
  const std::int32_t start = first->V1;
  std::int32_t current = start;
  std::int32_t last_edge = -1;
  // A closed contour comes back to its start within Count steps; an open
  // one stops at its dead end.
  for (int step = 0; step <= selection.Count(); ++step) {
    result->Add(current);
    std::int32_t next_edge = -1, next_vertex = -1;
    for (std::int32_t e : selection.Members()) {
      // The edge just walked also touches the current vertex; without this skip the walk could
      // turn straight back along it.
      if (e == last_edge) continue;
      const EdgeData* d = edges.GetItem(e);
      if (d == nullptr) continue;
      if (d->V1 == current)
        next_vertex = d->V2;
      else if (d->V2 == current)
        next_vertex = d->V1;
      else
        continue;
      next_edge = e;
      break;
    }
    // Ends the walk at a dead end, or when the next vertex is the start, which is already in the
    // list.
    if (next_edge == -1 || next_vertex == start) break;
    last_edge = next_edge;
    current = next_vertex;
  }
  return result;
}

// Rotates the ring until its first three members form a real corner; the cyclic order stays the
// same. For A(0,0), B(1,0), C(2,0), D(2,2) the triple A, B, C has a zero cross product, while B,
// C, D gives 2, so the ring becomes B, C, D, A. With fewer than three members, or no such corner,
// the selection is left alone, a warning is set and false returned.
bool RotateToNonCollinearStart(const Vertex_List& vertices, TVertexSelection& selection) {
  const int n = selection.Count();
  for (int i = 0; n >= 3 && i < n; ++i) {
    const Point3 a = MemberPoint(vertices, selection, i);
    const Point3 b = MemberPoint(vertices, selection, WrapIndex(i + 1, n));
    const Point3 c = MemberPoint(vertices, selection, WrapIndex(i + 2, n));
    if (ExtVectorLength(ExtVectorCross(ExtVectorSub(b, a), ExtVectorSub(c, a))) <= kFlatCornerLimit) continue;
    // A copy is needed because SetItem overwrites the positions that later steps of the loop still
    // have to read.
    const std::vector<std::int32_t> members = selection.Members();
    for (int k = 0; k < n; ++k) selection.SetItem(k, members[static_cast<size_t>(WrapIndex(i + k, n))]);
    return true;
  }
  SetLastWarning(kAllCollinear, -1);
  return false;
}

// The sign of the turn at the lowest vertex, the leftmost one on a tie. That vertex is an extreme
// point of the contour, so for a contour that does not cross itself its turn has the sense of the
// whole loop, which an arbitrary corner, possibly reflex, would not show. The points must already
// be in plane coordinates, since z is ignored in the choice. Fewer than three vertices give 0.
long double ContourOrientation(const Vertex_List& vertices, const TVertexSelection& selection) {
  const int n = selection.Count();
  if (n < 3) return 0;
  int lowest = 0;
  for (int k = 1; k < n; ++k) {
    const Point3 p = MemberPoint(vertices, selection, k);
    const Point3 q = MemberPoint(vertices, selection, lowest);
    if (p.y < q.y || (p.y == q.y && p.x < q.x)) lowest = k;
  }
  return Orientation2D(MemberPoint(vertices, selection, WrapIndex(lowest - 1, n)),
                       MemberPoint(vertices, selection, lowest),
                       MemberPoint(vertices, selection, WrapIndex(lowest + 1, n)));
}

// Takes the first corner that turns the same way as the whole contour and returns the centroid of
// that corner and its two neighbours. For the square (0,0), (3,0), (3,3), (0,3) the first corner
// has neighbours (0,3) and (3,0), which gives (1,1). On false the point is not written.
bool HolePoint(const Vertex_List& vertices, const TVertexSelection& selection, Point3& point) {
  const long double o = ContourOrientation(vertices, selection);
  const int n = selection.Count();
  if (o == 0) return false;
  for (int i = 0; i < n; ++i) {
    const Point3 prev = MemberPoint(vertices, selection, WrapIndex(i - 1, n));
    const Point3 v = MemberPoint(vertices, selection, i);
    const Point3 next = MemberPoint(vertices, selection, WrapIndex(i + 1, n));
    const long double turn = Orientation2D(prev, v, next);
    // Straight corners give a triangle without area, and at a reflex corner the triangle can lie
    // outside the contour, so both are passed over.
    if (std::fabs(turn) <= kFlatCornerLimit || (turn > 0) != (o > 0)) continue;
    point = {(prev.x + v.x + next.x) / 3, (prev.y + v.y + next.y) / 3, 0};
    return true;
  }
  return false;
}

// Finds the outer contour through the convex hull of all contour vertices, since hull corners lie
// on the outer boundary, and swaps it into position 0. Callers rely on that place: BuildPlane
// refines against item 0 and treats the items from 1 on as holes. On false the order is unchanged.
bool MoveOuterContourFirst(const Vertex_List& vertices, const Edge_List& edges, TEdgeSelections& contours) {
  std::vector<std::int32_t> contour_vertices;  // "Список вершин контуров"
  std::unordered_set<std::int32_t> seen;
  for (int k = 0; k < contours.Count(); ++k)
    for (std::int32_t e : contours.GetItem(k)->Members()) {
      const EdgeData* d = edges.GetItem(e);
      if (d == nullptr) continue;
      for (std::int32_t v : {d->V1, d->V2})
        if (seen.insert(v).second) contour_vertices.push_back(v);
    }
  std::vector<long double> xs, ys;
  for (std::int32_t v : contour_vertices) {
    const Point3 p = vertices.GetPoint(v);
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  // The hull holds positions in xs and ys, not vertex numbers; contour_vertices turns them back.
  std::vector<std::int32_t> hull;
  QuickHull2D(xs, ys, static_cast<int>(xs.size()), hull);
  for (int k = 0; k < contours.Count(); ++k) {
    int count = 0;
    for (std::int32_t e : contours.GetItem(k)->Members()) {
      const EdgeData* d = edges.GetItem(e);
      if (d == nullptr) continue;
      for (std::int32_t h : hull) {
        const std::int32_t v = contour_vertices[static_cast<size_t>(h)];
        if (v == d->V1 || v == d->V2) ++count;
      }
    }
    // In a closed contour each vertex is an end of two edges, so each hull vertex counts twice.
    // Three hull vertices give 6; a square whose four corners are all in the hull gives 8, and a
    // hole strictly inside it gives 0.
    if (count <= 5) continue;  // fewer than three hull vertices
    if (k != 0) {
      // A swap through ownership: contour k is taken out, put into slot 0, and the one it
      // displaces goes into the empty slot k.
      auto outer = contours.SetItem(k, nullptr);
      auto first = contours.SetItem(0, std::move(outer));
      contours.SetItem(k, std::move(first));
    }
    return true;
  }
  return false;
}

// Works through three numberings: model vertices, their projection into the plane, and a copy of
// the part within the outer contour, which is what gets triangulated. The resulting triangles are
// carried back through both mappings to model vertices. On every false return the surface is null
// and the last warning holds the reason; success clears the warning.
bool BuildPlane(Vertex_List& vertices, Edge_List& edges, Triangle_List& triangles,
                std::unique_ptr<tPlaneSurface>& surface, const TEdgeSelection& selection) {
  surface.reset();
  if (selection.Count() < 3) return PlaneFailure(kTooFewEdges);
  {
    // Built only to test that the selection closes. The contours used later are made anew from the
    // projected edges.
    std::unique_ptr<TEdgeSelections> contours;
    if (!ConvertEdgeSelectionToContours(edges, selection, contours)) return PlaneFailure(kOpenContours);
  }

  // The plane through three corners of the first contour.
  std::unique_ptr<TVertexSelection> contour = ContourVertices(vertices, edges, selection);
  RotateToNonCollinearStart(vertices, *contour);  // collinear: the plane test below says so
  if (contour->Count() < 3) return PlaneFailure(kNotInPlane);
  const Point3 p0 = MemberPoint(vertices, *contour, 0);
  const Point3 p1 = MemberPoint(vertices, *contour, 1);
  const Point3 p2 = MemberPoint(vertices, *contour, 2);
  std::unique_ptr<TEdgeSelection> plane_edges;
  std::unique_ptr<TVertexSelection> plane_vertices;
  if (!SelectCoplanar(vertices, edges, p0, kCoplanarTolerance, plane_edges, plane_vertices, p2, p1))
    return PlaneFailure(kNotInPlane);
  // Covers only the contour of the first selected edge. Edges of the other contours are tested
  // further down, when each border edge must have a projected counterpart.
  for (std::int32_t v : contour->Members())
    if (!plane_vertices->Contains(v)) return PlaneFailure(kSelectionOffPlane);

  // The plane in two dimensions, with the edges of the plane and the sides of
  // existing triangles in it (so the new face fits the faces around it).
  PlaneWorkLists work;
  tMappingList projection;
  const auto ordered = PlaneVerticesForProjection(vertices, *plane_vertices, *contour);
  if (!ProjectToPlane(vertices, *ordered, work.projected, projection)) return PlaneFailure(kNotInPlane);
  const auto to_projected = ForwardMap(projection);
  const auto to_model = BackwardMap(projection);
  work.projected_edges = std::make_unique<Edge_List>(work.projected.get());
  ProjectedEdgeIndex projected_edge(*work.projected_edges);
  tMappingList edge_mapping;  // model edge -> projected edge
  for (std::int32_t e : plane_edges->Members()) {
    const EdgeData* d = std::as_const(edges).GetItem(e);
    // Edges at vertex 0 must be skipped: PlaneVerticesForProjection leaves the placeholder out, so
    // its lookup would fail the check below.
    if (d == nullptr || d->V1 == d->V2 || d->V1 == 0 || d->V2 == 0) continue;
    const auto a = to_projected.find(d->V1);
    const auto b = to_projected.find(d->V2);
    MORVIS_CHECK(a != to_projected.end() && b != to_projected.end(),
                 std::string(kInternalErrorNotice) + " в BuildPlane (4.1)");
    edge_mapping.Add(e, projected_edge.FindOrAdd(a->second, b->second));
  }
  // A side counts when both its ends lie in the plane, even if the third corner does not. Such
  // sides join the projected edges but get no entry in edge_mapping, which holds model edges only.
  for (int t = 0; t < triangles.Count(); ++t) {
    const TriangleData* d = std::as_const(triangles).GetItem(t);
    if (d == nullptr) continue;
    const std::int32_t corners[3] = {d->N1, d->N2, d->N3};
    for (int k = 0; k < 3; ++k) {
      const auto a = to_projected.find(corners[k]);
      const auto b = to_projected.find(corners[(k + 1) % 3]);
      if (a != to_projected.end() && b != to_projected.end()) projected_edge.FindOrAdd(a->second, b->second);
    }
  }

  work.border = std::make_unique<TEdgeSelection>(*work.projected_edges, "Граница выделения");
  for (std::int32_t e : selection.Members()) {
    // A selected edge without a mapping was not among the usable edges of the plane, so the border
    // could not be complete.
    const auto to = edge_mapping.FindTo(e);
    if (!to) return PlaneFailure(kBorderNotInPlane);
    work.border->Add(*to);
  }

  // Keep what lies on or inside the outer contour.
  ConvertEdgeSelectionToContours(*work.projected_edges, *work.border, work.border_contours);
  MoveOuterContourFirst(*work.projected, *work.projected_edges, *work.border_contours);
  work.outer_vertices = ContourVertices(*work.projected, *work.projected_edges, *work.border_contours->GetItem(0));
  // The first three outer vertices are passed to RefineAreaSelection as separate points, so they
  // must not lie on one line.
  RotateToNonCollinearStart(*work.projected, *work.outer_vertices);
  if (work.outer_vertices->Count() < 3) return PlaneFailure(kRefineFailed);
  if (!RefineAreaSelection(*work.projected, *work.projected_edges, MemberPoint(*work.projected, *work.outer_vertices, 0),
                           work.inner_edges, work.inner_vertices, *work.outer_vertices,
                           MemberPoint(*work.projected, *work.outer_vertices, 1),
                           MemberPoint(*work.projected, *work.outer_vertices, 2)))
    return PlaneFailure(kRefineFailed);
  if (!CopySelectedGeometry(*work.projected, *work.projected_edges, *work.inner_vertices, *work.inner_edges, work.copy))
    return PlaneFailure(kRefineFailed);
  work.copied_border = work.border->ApplyMapping(*work.copy.edges, work.copy.edge_mapping, true);
  // Fewer edges mean that part of the border did not survive the copy, and the contours built from
  // it next would no longer match the selection.
  if (work.copied_border->Count() != work.border->Count()) return PlaneFailure(kRefineFailed);
  ConvertEdgeSelectionToContours(*work.copy.edges, *work.copied_border, work.copied_contours);
  // The contours were rebuilt on the copy, so the outer one has to be brought to the front again
  // before the hole loop skips item 0.
  MoveOuterContourFirst(*work.copy.vertices, *work.copy.edges, *work.copied_contours);

  std::vector<Point3> holes;
  for (int k = 1; k < work.copied_contours->Count(); ++k) {
    const auto hole = ContourVertices(*work.copy.vertices, *work.copy.edges, *work.copied_contours->GetItem(k));
    Point3 inside;
    // A hole without a proper corner encloses nothing; a made-up point could
    // lie in the face and eat it.
    if (HolePoint(*work.copy.vertices, *hole, inside)) holes.push_back(inside);
  }

  PlaneTriangulation result;
  // Triangle's switches: p triangulates within the given segments, e returns edges, z numbers from
  // zero and Y forbids new points on the boundary. Every output corner needs a model vertex,
  // because the mapping back below raises the internal error for one that has none.
  if (!TriangulateWithTriangle(*work.copy.vertices, *work.copy.edges, holes, result, "pezY"))
    return PlaneFailure(kCannotTriangulate);

  // Every triangle is mapped back before the first is filed, so a fault
  // leaves the document's triangles as they were.
  const auto copy_to_projected = BackwardMap(work.copy.vertex_mapping);
  std::vector<std::array<std::int32_t, 3>> faces;
  for (int t = 0; t < result.triangles->Count(); ++t) {
    const TriangleData* d = std::as_const(*result.triangles).GetItem(t);
    std::array<std::int32_t, 3> face{};
    const std::int32_t corners[3] = {d->N1, d->N2, d->N3};
    for (int k = 0; k < 3; ++k) {
      const auto projected = copy_to_projected.find(corners[k]);
      // Two steps back: a copy corner 2 might stand for projected vertex 5, and that for model
      // vertex 12. A miss in either step ends as to_model.end() and is caught by the check below.
      const auto model = projected == copy_to_projected.end() ? to_model.end() : to_model.find(projected->second);
      MORVIS_CHECK(model != to_model.end(), std::string(kInternalErrorNotice) + " в BuildPlane (6)");
      face[static_cast<size_t>(k)] = model->second;
    }
    faces.push_back(face);
  }
  auto plane = std::make_unique<tPlaneSurface>(triangles, "PLANE");
  for (const auto& face : faces) {
    // A triangle already in the model on these three vertices is reused, so the new surface shares
    // it instead of filing a duplicate.
    int t = triangles.FindTriangle(face[0], face[1], face[2]);
    if (t == -1) t = triangles.AddTriangle(face[0], face[1], face[2], 0, true);
    plane->Add(t);
  }
  surface = std::move(plane);
  // Drops any text left by an earlier step or call, so that a warning is not read as belonging to
  // this success.
  ClearLastWarning();
  return true;
}

}  // namespace morvis
