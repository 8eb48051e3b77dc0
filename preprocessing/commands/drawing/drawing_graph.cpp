/*
 * Inserts edges into a drawing so that edges which cross or overlap are cut at common vertices.
 * Insert queues an edge, PlaceEdge looks up placed edges near it in a grid, Meet works out how two
 * of them touch, and CutEdge splits them; new pieces of an inserted edge join the queue until it
 * is empty. Side tables indexed by edge or vertex number hold roles, dead marks and the edges at
 * each vertex, and have to grow with the document's lists. Duplicates are only marked dead, so
 * edge numbers hold until Finish deletes them; FinalIndex then maps old numbers to new ones.
 */
#include "preprocessing/commands/drawing/drawing_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "preprocessing/commands/drawing/drawing_operations.h"
#include "preprocessing/commands/drawing/edge_condition_ends.h"

namespace morvis {
namespace {

// Entry 0 and null entries are passed over. A drawing without vertices gets a box of no size at
// the origin, so the grid still has finite bounds.
PlanBox VertexBox(const Vertex_List& vertices) {
  PlanBox box;
  for (int v = 1; v < vertices.Count(); ++v)
    if (vertices.GetItem(v) != nullptr) box.Add(vertices.GetPoint(v));
  if (box.Empty()) box = PlanBox::Of({0, 0, 0}, {0, 0, 0});
  return box;
}

long double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y; }
// Zero for parallel vectors. Like Dot and Minus it works in the x-y plane and ignores z.
long double Cross(const Point3& a, const Point3& b) { return a.x * b.y - a.y * b.x; }
Point3 Minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, 0}; }

}  // namespace

// An empty region means the whole drawing. Edges outside the region are neither attached to their
// vertices nor put in the grid, so FindEdge and the grid queries do not see them.
DrawingGraph::DrawingGraph(Object_2D& document, std::uint8_t mode, const PlanBox& region)
    : document_(document), mode_(mode), tolerance_(GeometryTolerance()), region_(region) {
  const PlanBox box = region_.Empty() ? VertexBox(document.Vertices) : region_;
  const long double extent = std::max({1.0L, std::fabs(box.x0), std::fabs(box.x1), std::fabs(box.y0), std::fabs(box.y1)});
  // The margin grows with the coordinates, because rounding does: at an extent of 1e6 the second
  // term is 1e-6. The extent counts as at least 1.
  pad_ = std::max(4 * tolerance_, extent * 1e-12L);
  // The side tables need their size before the loop writes to them.
  Grow();
  const Edge_List& edges = document.Edges;
  for (int e = 1; e < edges.Count(); ++e) {
    const EdgeData* d = edges.GetItem(e);
    if (d == nullptr) continue;
    if (!region_.Empty() && !region_.Meets(PlanBox::Of(Place(d->V1), Place(d->V2)), pad_)) continue;
    in_view_[static_cast<size_t>(e)] = 1;
    ++in_view_count_;
    Attach(d->V1, e);
    Attach(d->V2, e);
  }
  // Comes last because the number of edges in view sets the size of the grid.
  BuildGrid();
}

// A grid of about one edge per cell over the region (or the drawing); built
// again when the edges in view have doubled, so cells stay small.
void DrawingGraph::BuildGrid() {
  const PlanBox box = region_.Empty() ? VertexBox(document_.Vertices) : region_;
  // Replaces any earlier grid, which also drops the outdated entries that cuts and moves have left
  // in it.
  grid_.emplace(box.x0, box.y0, box.x1, box.y1, in_view_count_);
  grid_size_ = in_view_count_;
  for (int e = 1; e < EdgeCount(); ++e)
    if (in_view_[static_cast<size_t>(e)] && Live(e)) Enter(e);
}

VertexGrid& DrawingGraph::Vertices() {
  // Built on first use, so a graph that never looks up or moves a vertex does not pay for it.
  if (!vertex_grid_) vertex_grid_.emplace(document_.Vertices, tolerance_, region_);
  return *vertex_grid_;
}

int DrawingGraph::EdgeCount() const { return document_.Edges.Count(); }

// A dead edge still has its record in the list until Finish, so a non-null record alone does not
// prove an edge usable. Numbers beyond the dead table count as not dead.
bool DrawingGraph::Live(int e) const {
  if (e <= 0 || e >= EdgeCount()) return false;
  if (static_cast<size_t>(e) < dead_.size() && dead_[static_cast<size_t>(e)]) return false;
  return std::as_const(document_.Edges).GetItem(e) != nullptr;
}

Point3 DrawingGraph::Place(int v) const { return document_.Vertices.GetPoint(v); }

// Mode 2 lets no edges meet, mode 1 only those whose first vertices have exactly the same z, and
// other modes let all meet.
bool DrawingGraph::Interacts(int e1, int e2) const {
  if (mode_ == 2) return false;
  if (mode_ != 1) return true;
  const Edge_List& edges = document_.Edges;
  return Place(edges.GetItem(e1)->V1).z == Place(edges.GetItem(e2)->V1).z;
}

// Keeps the side tables as long as the lists.
void DrawingGraph::Grow() {
  const auto vertices = static_cast<size_t>(document_.Vertices.Count());
  if (at_vertex_.size() < vertices) at_vertex_.resize(vertices);
  const auto edges = static_cast<size_t>(EdgeCount());
  if (role_.size() < edges) {
    // New edges start out ignored, alive and out of view; AddEdge and SetRole change that
    // afterwards.
    role_.resize(edges, kIgnored);
    dead_.resize(edges, 0);
    in_view_.resize(edges, 0);
  }
}

void DrawingGraph::SetRole(int e, Role role) {
  Grow();
  if (e > 0 && e < EdgeCount()) role_[static_cast<size_t>(e)] = role;
}

DrawingGraph::Role DrawingGraph::RoleOf(int e) const {
  return e > 0 && static_cast<size_t>(e) < role_.size() ? role_[static_cast<size_t>(e)] : kIgnored;
}

void DrawingGraph::Attach(int v, int e) {
  if (v < 0) return;
  Grow();
  if (static_cast<size_t>(v) < at_vertex_.size()) at_vertex_[static_cast<size_t>(v)].push_back(e);
}

void DrawingGraph::Detach(int v, int e) {
  if (v < 0 || static_cast<size_t>(v) >= at_vertex_.size()) return;
  auto& list = at_vertex_[static_cast<size_t>(v)];
  list.erase(std::remove(list.begin(), list.end(), e), list.end());
}

// Adds an entry without taking out older ones for the same edge, so the grid may offer an edge
// where it no longer lies. Users of a query have to test the candidates.
void DrawingGraph::Enter(int e) {
  const EdgeData* d = std::as_const(document_.Edges).GetItem(e);
  grid_->Insert(e, Place(d->V1), Place(d->V2), pad_);
}

// The old ends have to be detached first, while the record still names them.
void DrawingGraph::SetEnds(int e, int a, int b) {
  const EdgeData* d = std::as_const(document_.Edges).GetItem(e);
  Detach(d->V1, e);
  Detach(d->V2, e);
  document_.Edges.SetEnds(e, a, b);
  Attach(a, e);
  Attach(b, e);
  // The edge only shrank; its old grid entries still cover it.
}

int DrawingGraph::VertexAt(long double x, long double y, long double z) {
  // This call also builds the vertex grid if needed, before the new vertex is added, so that the
  // Insert below is what enters the vertex.
  const int found = Vertices().FindNearest(x, y, z);
  if (found != -1) return found;
  const int v = document_.Vertices.AddVertex(x, y, z);
  Vertices().Insert(v);
  Grow();
  return v;
}

// The direction of the edge does not matter. Dead edges need no test here, since CutEdge detaches
// them from both ends.
int DrawingGraph::FindEdge(int a, int b) const {
  if (a < 0 || static_cast<size_t>(a) >= at_vertex_.size()) return -1;
  const Edge_List& edges = document_.Edges;
  for (const int e : at_vertex_[static_cast<size_t>(a)]) {
    const EdgeData* d = edges.GetItem(e);
    if ((d->V1 == a && d->V2 == b) || (d->V1 == b && d->V2 == a)) return e;
  }
  return -1;
}

// Gives -1 for an edge from a vertex to itself or one already drawn between the two. The new edge
// has the role kIgnored until the caller sets another.
int DrawingGraph::AddEdge(int a, int b, const EdgeConditions& block) {
  if (a == b || FindEdge(a, b) != -1) return -1;
  auto record = std::make_unique<EdgeData>();
  record->V1 = a;
  record->V2 = b;
  // The duplicate check is ours (local); the list's own would scan.
  const int e = document_.Edges.Add(std::move(record));
  document_.Edges.NotifyChanged();
  AssignEdgeConditions(document_, e, block);
  Grow();
  in_view_[static_cast<size_t>(e)] = 1;
  ++in_view_count_;
  Attach(a, e);
  Attach(b, e);
  // A grid built for 100 edges is rebuilt when the 265th comes into view. The rebuild enters the
  // new edge as well, hence no separate Enter.
  if (in_view_count_ > 2 * grid_size_ + 64)
    BuildGrid();
  else
    Enter(e);
  return e;
}

void DrawingGraph::MoveVertex(int v, long double x, long double y) {
  VertexData* record = document_.Vertices.GetItem(v);
  if (record == nullptr) return;
  // The vertex has to leave the grid under its old place, before the coordinates change. Its edges
  // are entered again below because a move can take them outside the cells they were in.
  Vertices().Remove(v, Place(v));
  record->X = x;
  record->Y = y;
  Vertices().Insert(v);
  if (static_cast<size_t>(v) < at_vertex_.size())
    for (const int e : at_vertex_[static_cast<size_t>(v)]) Enter(e);
}

// Compares exactly, without tolerance. An edge whose ends differ only in z counts as having no
// length.
bool DrawingGraph::ZeroLength(int e) const {
  const EdgeData* d = std::as_const(document_.Edges).GetItem(e);
  const Point3 a = Place(d->V1), b = Place(d->V2);
  return a.x == b.x && a.y == b.y;
}

// Position of the foot of p on edge e: 0 at its first vertex, 1 at its second.
long double DrawingGraph::ParameterOn(int e, const Point3& p) const {
  const EdgeData* d = std::as_const(document_.Edges).GetItem(e);
  const Point3 a = Place(d->V1), b = Place(d->V2);
  const Point3 ab = Minus(b, a);
  const long double length2 = Dot(ab, ab);
  // The result is not limited to 0 to 1. On an edge from (0,0) to (4,0) the point (1,3) gives 4/16
  // = 0.25, and (-2,0) gives -0.5.
  return length2 == 0 ? 0 : Dot(Minus(p, a), ab) / length2;
}

// Edge e keeps its number and becomes the part from its first vertex to x; the rest becomes a new
// edge, whose number is returned. The result -1 does not mean that nothing happened: e may have
// been shortened or marked dead because a piece was already drawn.
int DrawingGraph::CutEdge(int e, int x) {
  if (!Live(e)) return -1;
  Grow();
  const EdgeData* d = std::as_const(document_.Edges).GetItem(e);
  const int a = d->V1, b = d->V2;
  if (x == a || x == b || ZeroLength(e)) return -1;
  // A vertex on an end would leave a piece of no length in the drawing.
  const Point3 p = Place(x);
  for (const Point3& end : {Place(a), Place(b)})
    if (std::fabs(end.x - p.x) < tolerance_ && std::fabs(end.y - p.y) < tolerance_) return -1;

  EdgeConditions first, second;
  // Both halves are worked out before SetEnds, since the parameter depends on the uncut ends.
  CutConditions(d->Conditions, std::clamp(ParameterOn(e, p), 0.0L, 1.0L), first, second);
  const int ax = FindEdge(a, x);
  const int xb = FindEdge(x, b);
  if (ax != -1 && xb != -1) {
    // Both pieces are drawn already: the edge is a duplicate of them.
    Detach(a, e);
    Detach(b, e);
    dead_[static_cast<size_t>(e)] = 1;
    return -1;
  }
  if (ax != -1) {
    // The first part exists already, so e takes over the second part and its conditions.
    SetEnds(e, x, b);
    document_.Edges.GetItem(e)->Conditions = second;
    return -1;
  }
  SetEnds(e, a, x);
  document_.Edges.GetItem(e)->Conditions = first;
  if (xb != -1) return -1;
  const int piece = AddEdge(x, b, second);
  if (piece == -1) return -1;
  // The piece inherits the role, and a piece of an edge being inserted is queued so that it too is
  // tested against the placed edges.
  role_[static_cast<size_t>(piece)] = role_[static_cast<size_t>(e)];
  if (role_[static_cast<size_t>(piece)] == kInserting) queue_.push_back(piece);
  return piece;
}

// Pieces stay kInserting until the queue is empty, so PlaceEdge, which looks only at kPlaced
// edges, does not test them against each other. Without place_afterwards they keep that role, and
// later insertions pass them by as well.
void DrawingGraph::Insert(int e, bool place_afterwards) {
  if (!Live(e)) return;
  SetRole(e, kInserting);
  queue_.push_back(e);
  std::vector<int> inserted;
  while (!queue_.empty()) {
    const int next = queue_.front();
    queue_.pop_front();
    inserted.push_back(next);
    PlaceEdge(next);
  }
  if (place_afterwards)
    for (const int piece : inserted) role_[static_cast<size_t>(piece)] = kPlaced;
}

void DrawingGraph::PlaceEdge(int e) {
  if (!Live(e) || ZeroLength(e)) return;
  const EdgeData* d = std::as_const(document_.Edges).GetItem(e);
  const Point3 a = Place(d->V1), direction = Minus(Place(d->V2), a);
  const long double length2 = Dot(direction, direction);
  // Where along e (0 at its first end, 1 at its second) each candidate meets
  // its line; a parallel one by its farther end.
  std::vector<std::pair<long double, int>> order;
  // All candidates are collected before the first cut, because a cut can add edges and rebuild the
  // grid.
  for (const int c : grid_->Query(a, Place(d->V2), pad_)) {
    if (c == e || !Live(c) || RoleOf(c) != kPlaced || ZeroLength(c) || !Interacts(e, c)) continue;
    const EdgeData* dc = std::as_const(document_.Edges).GetItem(c);
    const Point3 c1 = Place(dc->V1), span = Minus(Place(dc->V2), c1);
    const long double cross = Cross(direction, span);
    long double at;
    if (std::fabs(cross) <= tolerance_ * std::sqrt(length2 * Dot(span, span)))
      at = std::max(Dot(Minus(c1, a), direction), Dot(Minus(Place(dc->V2), a), direction)) / length2;
    else
      at = Cross(Minus(c1, a), span) / cross;
    order.emplace_back(at, c);
  }
  // Farthest first, because a cut normally leaves e with its near part, where the remaining
  // candidates lie. With crossings at 0.2 and 0.7, e shrinks to 0–0.7 and the piece 0.7–1 is
  // queued; the crossing at 0.2 is still on e.
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  for (const auto& [at, c] : order) {
    // An earlier cut in this loop may have marked e or c dead as a duplicate.
    if (!Live(e)) return;
    if (Live(c)) Meet(e, c);
  }
}

void DrawingGraph::Meet(int e, int c) {
  const Edge_List& edges = document_.Edges;
  const EdgeData* de = edges.GetItem(e);
  const EdgeData* dc = edges.GetItem(c);
  const Point3 e1 = Place(de->V1), e2 = Place(de->V2), c1 = Place(dc->V1), c2 = Place(dc->V2);
  const bool share = de->V1 == dc->V1 || de->V1 == dc->V2 || de->V2 == dc->V1 || de->V2 == dc->V2;
  SegmentIntersection crossing;
  try {
    crossing = IntersectSegments2D(c1, c2, e1, e2);
  } catch (const GeometryError&) {
    return;
  }
  // Overlap is tested before the common-vertex exit below, since collinear edges that share a
  // vertex can still cover each other.
  if (!crossing.found) {
    if (LinesCoincide2D(e1, e2, c1, c2)) ResolveOverlap(e, c);
    return;
  }
  // Edges with a common vertex that are not collinear meet only there.
  if (share) return;
  // Within both segments, ends included; half the tolerance beyond an end
  // still finds that end's vertex below.
  const long double te = ParameterOn(e, crossing.point), tc = ParameterOn(c, crossing.point);
  // Half the tolerance, turned into a parameter by dividing by the length: a tolerance of 0.01 on
  // an edge of length 10 gives 0.0005.
  const long double slack_e = tolerance_ / 2 / std::sqrt(Dot(Minus(e2, e1), Minus(e2, e1)));
  const long double slack_c = tolerance_ / 2 / std::sqrt(Dot(Minus(c2, c1), Minus(c2, c1)));
  if (!(-slack_e <= te && te <= 1 + slack_e && -slack_c <= tc && tc <= 1 + slack_c)) return;  // also NaN
  // A new vertex takes its height from the placed edge c, not from e.
  const int x = VertexAt(crossing.point.x, crossing.point.y, c1.z);
  // Where the crossing is an end of one edge (a T), only the other is cut.
  if (defer_cuts_)
    deferred_.emplace_back(c, x);
  else
    CutEdge(c, x);
  // Edge e is cut at once even when the cut of c is deferred, because its pieces have to go
  // through the queue.
  CutEdge(e, x);
}

void DrawingGraph::ResolveOverlap(int e, int c) {
  const Edge_List& edges = document_.Edges;
  const EdgeData* de = edges.GetItem(e);
  const EdgeData* dc = edges.GetItem(c);
  // Positions along the common line, counted the way OrientEdge turns edges
  // (increasing x, or increasing y on a vertical line).
  const Point3 c1 = Place(dc->V1);
  Point3 axis = Minus(Place(dc->V2), c1);
  // Turning the axis can put c at negative positions: from x = 5 to x = 1 it runs from -1 to 0,
  // measured from its first vertex.
  if (axis.x < 0 || (axis.x == 0 && axis.y < 0)) axis = {-axis.x, -axis.y, 0};
  const long double length = std::sqrt(Dot(axis, axis));
  const long double slack = tolerance_ / length;
  auto along = [&](int v) { return Dot(Minus(Place(v), c1), axis) / (length * length); };
  // The pair type is spelled out to copy the values; std::minmax returns references to the
  // temporaries, which auto would leave dangling.
  const std::pair<long double, long double> on_e = std::minmax(along(de->V1), along(de->V2));
  const std::pair<long double, long double> on_c = std::minmax(along(dc->V1), along(dc->V2));

  auto inside = [&](int v, const std::pair<long double, long double>& range, const EdgeData* of) {
    const long double s = along(v);
    return v != of->V1 && v != of->V2 && range.first + slack < s && s < range.second - slack;
  };
  // Collected as vertex numbers before any cut, as cutting changes the ends of both edges.
  std::vector<int> ends_of_e_in_c, ends_of_c_in_e;
  for (const int v : {de->V1, de->V2})
    if (inside(v, on_c, dc)) ends_of_e_in_c.push_back(v);
  for (const int v : {dc->V1, dc->V2})
    if (inside(v, on_e, de)) ends_of_c_in_e.push_back(v);
  if (ends_of_e_in_c.empty() && ends_of_c_in_e.empty()) return;  // apart, end to end, or the same span

  // The edge that starts first keeps the shared stretch (it is cut first, so
  // the other one finds that piece drawn); an edge lying inside the other
  // keeps its own.
  if (on_c.first < on_e.first) {
    // With c on 0–1 and e on 0.5–1.5, c is first cut at 0.5. Cutting e at 1 then finds 0.5–1
    // already drawn, and e becomes 1–1.5.
    CutAtAll(c, ends_of_e_in_c);
    CutAtAll(e, ends_of_c_in_e);
  } else {
    CutAtAll(e, ends_of_c_in_e);
    CutAtAll(c, ends_of_e_in_c);
  }
}

void DrawingGraph::CutAtAll(int e, std::vector<int> vertices) {
  std::sort(vertices.begin(), vertices.end(),
            [&](int a, int b) { return ParameterOn(e, Place(a)) > ParameterOn(e, Place(b)); });
  for (const int v : vertices) {
    if (!Live(e)) return;
    // Measured again on what is left of e. With cuts at 0.6 and 0.3, if 0–0.6 is already drawn, e
    // becomes 0.6–1 and the vertex at 0.3 now gives -0.75, so it is skipped.
    const long double t = ParameterOn(e, Place(v));
    if (0 < t && t < 1) CutEdge(e, v);
  }
}

void DrawingGraph::CutDeferredEdges() {
  // Sorting brings the cuts of one edge together for the loop below, and lets unique drop a vertex
  // recorded twice for the same edge.
  std::sort(deferred_.begin(), deferred_.end());
  deferred_.erase(std::unique(deferred_.begin(), deferred_.end()), deferred_.end());
  for (size_t first = 0; first < deferred_.size();) {
    size_t last = first;
    std::vector<int> vertices;
    while (last < deferred_.size() && deferred_[last].first == deferred_[first].first)
      vertices.push_back(deferred_[last++].second);
    CutAtAll(deferred_[first].first, vertices);
    first = last;
  }
  deferred_.clear();
}

// Gives candidates from the grid, not measured distances. Entries of cut or dead edges are not
// taken out, so the caller has to check each one.
std::vector<int> DrawingGraph::EdgesNear(long double x, long double y, long double distance) const {
  const Point3 p{x, y, 0};
  return grid_->Query(p, p, distance + pad_);
}

void DrawingGraph::Finish() {
  if (finished_) return;
  finished_ = true;
  // Runs from the highest number down, so that a deletion does not shift the edges still to be
  // visited.
  for (int e = EdgeCount() - 1; e >= 1; --e) {
    if (static_cast<size_t>(e) >= dead_.size() || !dead_[static_cast<size_t>(e)]) continue;
    const int before = EdgeCount();
    document_.Edges.Delete(e);
    // Recorded only if the list really became shorter, as FinalIndex counts these entries to work
    // out the shift.
    if (EdgeCount() < before) removed_.push_back(e);
  }
  std::reverse(removed_.begin(), removed_.end());
}

// Needs removed_ in ascending order, which Finish leaves behind. With 3 and 7 removed, edge 5
// becomes 4, edge 9 becomes 7, and edge 7 gives -1.
int DrawingGraph::FinalIndex(int e) const {
  if (e < 0) return -1;
  const auto below = std::lower_bound(removed_.begin(), removed_.end(), e);
  if (below != removed_.end() && *below == e) return -1;
  return e - static_cast<int>(below - removed_.begin());
}

}  // namespace morvis
