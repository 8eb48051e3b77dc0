// Finding area polygons in the edge graph: the contour around a point, the
// probe step beside edges, seed placement and the automatic area search.
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/rounding.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/geometry/vector3.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/segment_index.h"
#include "kernel/polygons/skew_fields.h"
#include "platform/stop_request.h"

namespace morvis {
namespace {

constexpr long double kRayEnd = 1e20L;

}  // namespace

// The edges of one height at each vertex (both ends), in edge order: the
// walk looks at the few edges of its current vertex instead of at all of
// them, which makes a contour of n edges O(n) to trace instead of O(n²).
class Skew_fields::VertexStars {
 public:
  VertexStars(const Skew_fields& fields, long double height) {
    const Edge_List& edges = *fields.edges_;
    const int vertices = fields.vertices_->Count();
    std::vector<std::int32_t> ends;  // pairs (vertex, edge)
    ends.reserve(static_cast<size_t>(edges.Count()) * 4);
    for (int e = 1; e < edges.Count(); ++e) {
      const EdgeData* d = edges.GetItem(e);
      if (d == nullptr || fields.ModelPoint(d->V1).z != height) continue;
      for (const std::int32_t v : {d->V1, d->V2}) {
        if (v < 0 || v >= vertices) continue;
        ends.push_back(v);
        ends.push_back(e);
        if (d->V1 == d->V2) break;  // a loop at one vertex is one edge there
      }
    }
    first_.assign(static_cast<size_t>(vertices) + 1, 0);
    for (size_t k = 0; k < ends.size(); k += 2) ++first_[static_cast<size_t>(ends[k]) + 1];
    for (size_t v = 0; v < static_cast<size_t>(vertices); ++v) first_[v + 1] += first_[v];
    edges_.resize(ends.size() / 2);
    std::vector<size_t> next(first_.begin(), first_.end() - 1);
    for (size_t k = 0; k < ends.size(); k += 2) edges_[next[static_cast<size_t>(ends[k])]++] = ends[k + 1];
  }

  /// The edges at vertex v, in increasing edge order.
  std::pair<const int*, const int*> At(std::int32_t v) const {
    if (v < 0 || static_cast<size_t>(v) + 1 >= first_.size()) return {nullptr, nullptr};
    return {edges_.data() + first_[static_cast<size_t>(v)], edges_.data() + first_[static_cast<size_t>(v) + 1]};
  }

 private:
  std::vector<size_t> first_;
  std::vector<int> edges_;
};

// Method: every edge of the point's height that the ray from the point to +x
// meets is a candidate, nearest first. From each, the walk follows the
// sharpest left turn, which traces the smallest face with the point on its
// left. The first closed contour that holds the point becomes the field.
int Skew_fields::AddFieldAtPoint(const Point3& point) {
  // With fewer than two real edges no contour can close.
  if (vertices_ == nullptr || edges_ == nullptr || edges_->Count() <= 2) return kNoContour;
  const VertexStars stars(*this, point.z);
  return AddFieldAtPoint(point, stars);
}

int Skew_fields::AddFieldAtPoint(const Point3& point, const VertexStars& stars) {
  const Edge_List& edges = *edges_;
  struct Hit {
    int edge;
    long double distance;
  };
  std::vector<Hit> hits;
  const Point3 ray_end{kRayEnd, point.y, point.z};
  for (int e = 1; e < edges.Count(); ++e) {
    const EdgeData* d = edges.GetItem(e);
    if (d == nullptr) continue;
    const Point3 a = ModelPoint(d->V1);
    if (a.z != point.z) continue;
    SegmentIntersection hit;
    try {
      hit = IntersectSegments2D(point, ray_end, a, ModelPoint(d->V2));
    } catch (const GeometryError&) {
      continue;  // an edge of zero length meets nothing
    }
    if (hit.found && hit.onSecond && hit.onFirst) hits.push_back({e, hit.point.x - point.x});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });

  int result = kNoContour;
  bool any_contour = false;
  bool any_dead_end = false;
  for (const Hit& hit : hits) {
    Simple_EdgeList contour;
    // A walk that runs into a dangling edge says nothing about the contours
    // of the other hit edges: go on with them.
    if (!TraceContour(hit.edge, contour, stars)) {
      any_dead_end = true;
      continue;
    }
    any_contour = true;
    const int index = AddPolygon(&contour, true, true, true, point);
    if (index == kDuplicateHere) return kDuplicateHere;
    if (index >= 0) {
      Skew_field& field = *fields_[static_cast<size_t>(index)];
      if (field.InBounds(point, true)) {
        field.SetLayer(static_cast<std::int32_t>(RoundHalfEven(point.z)));
        return index;
      }
      Delete(index);
      result = kNoContour;
      continue;
    }
    result = index;
  }
  return (!any_contour && any_dead_end) ? kWalkNotClosed : result;
}

bool Skew_fields::TraceContour(int start, const Point3& point, Simple_EdgeList& contour) {
  contour.Clear();
  if (edges_ == nullptr || vertices_ == nullptr || edges_->Count() <= 2) return false;
  const VertexStars stars(*this, point.z);
  return TraceContour(start, contour, stars);
}

bool Skew_fields::TraceContour(int start, Simple_EdgeList& contour, const VertexStars& stars) {
  contour.Clear();
  const Edge_List& edges = *edges_;
  const EdgeData* s = edges.GetItem(start);
  if (s == nullptr) return false;
  // Directed from its lower end to its upper end: the point, left of the
  // crossing with the ray, lies on the left of the edge.
  SkewEdge first = MakeSkewEdge(start, s->V1, s->V2);
  if (ModelPoint(s->V1).y > ModelPoint(s->V2).y) ReverseSkewEdge(first);
  contour.Add(first);

  for (int pass = 0; pass < edges.Count(); ++pass) {
    const SkewEdge last = contour.GetItem(contour.Count() - 1);
    SkewEdge next;
    if (!SharpestLeftTurn(last, stars, next)) return false;                      // a dangling end
    if (next.EdgeIndex == start) return last.SecondVertex == first.FirstVertex;  // closed only when back where it began
    contour.Add(next);
  }
  return false;
}

bool Skew_fields::SharpestLeftTurn(const SkewEdge& last, const VertexStars& stars, SkewEdge& next) const {
  const Edge_List& edges = *edges_;
  const std::int32_t end = last.SecondVertex;
  const Point3 at = ModelPoint(end);
  const Point3 incoming = ExtVectorSub(at, ModelPoint(last.FirstVertex));
  int best = -1;
  std::int32_t best_other = 0;
  long double best_angle = -std::numeric_limits<long double>::infinity();
  const auto [star_begin, star_end] = stars.At(end);
  for (const int* it = star_begin; it != star_end; ++it) {
    const int j = *it;
    if (j == last.EdgeIndex) continue;
    const EdgeData* d = edges.GetItem(j);
    std::int32_t other;
    if (d->V1 == end)
      other = d->V2;
    else if (d->V2 == end)
      other = d->V1;
    else
      continue;
    const Point3 outgoing = ExtVectorSub(ModelPoint(other), at);
    if (outgoing.x == 0 && outgoing.y == 0) continue;  // zero length: no direction to turn to
    const long double angle = SignedAngle2D(incoming, outgoing);
    if (angle > best_angle) {  // the first of equal angles stays
      best_angle = angle;
      best = j;
      best_other = other;
    }
  }
  if (best == -1) return false;
  next = MakeSkewEdge(best, end, best_other);
  return true;
}

bool Skew_fields::FaceCycle(const SkewEdge& first, const VertexStars& stars, std::vector<int>& cycle) const {
  cycle.clear();
  const Edge_List& edges = *edges_;
  SkewEdge last = first;
  for (int pass = 0; pass < edges.Count(); ++pass) {
    cycle.push_back(2 * last.EdgeIndex + (last.FirstVertex == edges.GetItem(last.EdgeIndex)->V1 ? 0 : 1));
    SkewEdge next;
    if (!SharpestLeftTurn(last, stars, next)) return false;
    if (next.EdgeIndex == first.EdgeIndex) return last.SecondVertex == first.FirstVertex;
    last = next;
  }
  return false;
}

long double Skew_fields::ProbeStep() {
  if (edges_ == nullptr || vertices_ == nullptr) return 10;
  const Edge_List& edges = *edges_;
  // The segments of each height, with a box tree over each.
  std::map<long double, std::vector<SegmentIndex::Segment>> by_height;
  size_t count = 0;
  for (int e = 1; e < edges.Count(); ++e)
    if (const EdgeData* d = edges.GetItem(e)) {
      const Point3 a = ModelPoint(d->V1);
      by_height[a.z].push_back({a, ModelPoint(d->V2)});
      ++count;
    }
  if (count < 2) return 10;
  const long double tolerance = GeometryTolerance();
  long double smallest = 40;
  for (auto& [height, segments] : by_height) {
    const SegmentIndex index(std::move(segments));
    for (size_t i = 0; i < index.size(); ++i) {
      const SegmentIndex::Segment& s = index.segment(i);
      const Point3 middle{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2, 0};
      // Distance to the segment, not to its line: the neighbour of a split
      // straight side lies on the same line. A midpoint on another edge
      // (an unsplit crossing) would give a step of 0 and is passed over.
      smallest = index.NearestBeyond(middle, i, tolerance, smallest);
    }
  }
  return smallest / 4;
}

void Skew_fields::PlaceSeedPoint(Skew_field& polygon, const Point3& q) {
  if (polygon.InBounds(q, true)) {
    polygon.SetSeedPoint(q);
    return;
  }
  const std::vector<SimpleVertex>& v = polygon.Vertices().Items();
  if (v.size() < 2) {
    polygon.SetSeedPoint(q);
    return;
  }
  const Point3 a = v[0].Point;
  const Point3 b = v[1].Point;
  LineCoefficients line;
  try {
    line = LineCoefficients2D(a, b);
  } catch (const GeometryError&) {
    polygon.SetSeedPoint(q);
    return;
  }
  const long double h = ProbeStep();
  // Beside the middle of the first edge, at the polygon's own height, on the
  // side that lies inside the polygon.
  const Point3 plus{(a.x + b.x) / 2 + h * line.A, (a.y + b.y) / 2 + h * line.B, a.z};
  const Point3 minus{(a.x + b.x) / 2 - h * line.A, (a.y + b.y) / 2 - h * line.B, a.z};
  if (polygon.InBounds(plus, true))
    polygon.SetSeedPoint(plus);
  else if (polygon.InBounds(minus, true))
    polygon.SetSeedPoint(minus);
  else
    polygon.SetSeedPoint(FindFirstFieldAt(plus) != -1 ? plus : minus);
}

// Method: a probe beside the middle of each side of each edge, at a quarter
// of the closest distance between edges, lies in the face on that side; the
// contour found around it is that face's outer contour. Every probe into a
// face gives the same contour, so once a side has been probed, the sides on
// the same boundary walk of its face are passed over: one search per face
// boundary instead of one per edge side, which keeps the search linear in the
// edges for a drawing of few faces. Sides whose walk does not close (a
// dangling edge) are probed one by one.
void Skew_fields::AutoDetectAreas() {
  // With fewer than two real edges no contour can close.
  if (vertices_ == nullptr || edges_ == nullptr || areas_ == nullptr || edges_->Count() <= 2) return;
  const long double h = ProbeStep();
  std::vector<char> probed(2 * static_cast<size_t>(edges_->Count()), 0);  // directed edges
  std::map<long double, std::unique_ptr<VertexStars>> stars_at;           // by height
  std::vector<int> cycle;
  for (int e = 1; e < edges_->Count(); ++e) {
    if (StopRequested()) return;
    const EdgeData* d = std::as_const(*edges_).GetItem(e);
    if (d == nullptr) continue;
    const Point3 a = ModelPoint(d->V1);
    const Point3 b = ModelPoint(d->V2);
    LineCoefficients line;
    try {
      line = LineCoefficients2D(a, b);
    } catch (const GeometryError&) {
      continue;
    }
    for (const int side : {1, -1}) {
      const Point3 probe{(a.x + b.x) / 2 + side * h * line.A, (a.y + b.y) / 2 + side * h * line.B, a.z};
      // The edge directed so that the probe lies on its left.
      const bool from_v1 = (b.x - a.x) * (probe.y - a.y) - (b.y - a.y) * (probe.x - a.x) > 0;
      const int directed = 2 * e + (from_v1 ? 0 : 1);
      if (probed[static_cast<size_t>(directed)] != 0) continue;
      std::unique_ptr<VertexStars>& stars = stars_at[a.z];
      if (!stars) stars = std::make_unique<VertexStars>(*this, a.z);
      if (FaceCycle(from_v1 ? MakeSkewEdge(e, d->V1, d->V2) : MakeSkewEdge(e, d->V2, d->V1), *stars, cycle))
        for (const int k : cycle) probed[static_cast<size_t>(k)] = 1;
      const int index = AddFieldAtPoint(probe, *stars);
      if (index < 0) continue;
      const int area = areas_->AddAreaPoint(false, "", probe.x, probe.y, probe.z);
      fields_[static_cast<size_t>(index)]->SetAreaIndex(area);
    }
  }
}

}  // namespace morvis
