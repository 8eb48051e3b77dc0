// Finding area polygons in the edge graph: the contour around a point, the
// probe step beside edges, seed placement and the automatic area search.
#include <algorithm>
#include <limits>

#include "kernel/lists/composite_list.h"
#include "kernel/lists/edge_list.h"
#include "kernel/lists/geometry_error.h"
#include "kernel/lists/lines_2d.h"
#include "kernel/lists/rounding.h"
#include "kernel/lists/tolerance.h"
#include "kernel/lists/vector3.h"
#include "kernel/lists/vertex_list.h"
#include "kernel/polygons/skew_fields.h"

namespace morvis {
namespace {

constexpr long double kRayEnd = 1e20L;

}  // namespace

// Method: every edge of the point's height that the ray from the point to +x
// meets is a candidate, nearest first. From each, the walk follows the
// sharpest left turn, which traces the smallest face with the point on its
// left. The first closed contour that holds the point becomes the field.
int Skew_fields::AddFieldAtPoint(const Point3& point) {
  // With fewer than two real edges no contour can close.
  if (vertices_ == nullptr || edges_ == nullptr || edges_->Count() <= 2) return kNoContour;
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
    if (!TraceContour(hit.edge, point, contour)) {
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
    const std::int32_t end = last.SecondVertex;
    const Point3 at = ModelPoint(end);
    const Point3 incoming = ExtVectorSub(at, ModelPoint(last.FirstVertex));
    int best = -1;
    std::int32_t best_other = 0;
    long double best_angle = -std::numeric_limits<long double>::infinity();
    for (int j = 1; j < edges.Count(); ++j) {
      if (j == last.EdgeIndex) continue;
      const EdgeData* d = edges.GetItem(j);
      if (d == nullptr || ModelPoint(d->V1).z != point.z) continue;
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
    if (best == -1) return false;  // a dangling end
    if (best == start) return end == first.FirstVertex;  // closed only when back where it began
    contour.Add(MakeSkewEdge(best, end, best_other));
  }
  return false;
}

long double Skew_fields::ProbeStep() {
  if (edges_ == nullptr || vertices_ == nullptr) return 10;
  const Edge_List& edges = *edges_;
  struct Segment {
    Point3 a, b;
  };
  std::vector<Segment> segments;
  for (int e = 1; e < edges.Count(); ++e)
    if (const EdgeData* d = edges.GetItem(e)) segments.push_back({ModelPoint(d->V1), ModelPoint(d->V2)});
  if (segments.size() < 2) return 10;
  const long double tolerance = GeometryTolerance();
  long double smallest = 40;
  for (size_t i = 0; i < segments.size(); ++i) {
    const Point3 middle{(segments[i].a.x + segments[i].b.x) / 2, (segments[i].a.y + segments[i].b.y) / 2, 0};
    for (size_t j = 0; j < segments.size(); ++j) {
      if (i == j || segments[j].a.z != segments[i].a.z) continue;
      // Distance to the segment, not to its line: the neighbour of a split
      // straight side lies on the same line. A midpoint on another edge
      // (an unsplit crossing) would give a step of 0 and is passed over.
      const long double d = PointSegmentDistance2D(middle, segments[j].a, segments[j].b);
      if (d > tolerance) smallest = std::min(smallest, d);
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

void Skew_fields::AutoDetectAreas() {
  if (vertices_ == nullptr || edges_ == nullptr || areas_ == nullptr) return;
  const long double h = ProbeStep();
  for (int e = 1; e < edges_->Count(); ++e) {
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
      const int index = AddFieldAtPoint(probe);
      if (index < 0) continue;
      const int area = areas_->AddAreaPoint(false, "", probe.x, probe.y, probe.z);
      fields_[static_cast<size_t>(index)]->SetAreaIndex(area);
    }
  }
}

}  // namespace morvis
