/*
 * Adds lines and rectangles to a document and cuts edges where they meet each other or a nearby
 * vertex. The add functions all come down to AddCheckedEdge, which refuses unusable ends with -1
 * and fills in the new edge's conditions; with split set, the edge then goes through
 * SplitEdgeAgainstEdges. The three cutting functions each build a DrawingGraph, make their cuts
 * through it and end with Finish, because edge indices are settled only then.
 */
#include "preprocessing/commands/drawing/drawing_operations.h"

#include <cmath>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "preprocessing/commands/drawing/edge_condition_ends.h"
#include "preprocessing/commands/drawing/drawing_graph.h"

namespace morvis {
namespace {

bool IsVertex(const Object_2D& document, int v) {
  return v > 0 && v < document.Vertices.Count() && document.Vertices.GetItem(v) != nullptr;
}

// Two vertices at one place (within the tolerance, in space): a line between
// them would have no length.
bool Coincide(const Object_2D& document, int a, int b) {
  // All three axes must agree, so two vertices one above the other at the same x and y still count
  // as two places.
  const Point3 p = document.Vertices.GetPoint(a), q = document.Vertices.GetPoint(b);
  const long double t = GeometryTolerance();
  return std::fabs(p.x - q.x) < t && std::fabs(p.y - q.y) < t && std::fabs(p.z - q.z) < t;
}

// The edge (v1, v2) with the block when it can be drawn; -1 otherwise.
int AddCheckedEdge(Object_2D& document, int v1, int v2, const EdgeConditions& block) {
  // Both indices are checked before Coincide, which reads the points behind them.
  if (!IsVertex(document, v1) || !IsVertex(document, v2) || v1 == v2 || Coincide(document, v1, v2)) return -1;
  if (document.Edges.FindEdge(v1, v2, false) != -1) return -1;
  const int e = document.Edges.AddEdge(v1, v2);
  AssignEdgeConditions(document, e, block);
  return e;
}

}  // namespace

int AddLineByCoordinates(Object_2D& document, std::uint8_t mode, bool split, long double x1, long double y1,
                         long double x2, long double y2, long double z) {
  for (const long double value : {x1, y1, x2, y2, z})
    if (!std::isfinite(value)) return -1;
  // Half the squared plan length is held against the tolerance: a step of 3 by 4 gives 12.5.
  // Height plays no part because both ends share z.
  if (!(((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)) / 2 > GeometryTolerance())) return -1;  // too short
  const Edge_List& edges = document.Edges;
  for (int e = 1; e < edges.Count(); ++e) {
    const EdgeData* d = edges.GetItem(e);
    if (d == nullptr) continue;
    const Point3 p = document.Vertices.GetPoint(d->V1), q = document.Vertices.GetPoint(d->V2);
    if (p.z != z) continue;
    // Either direction counts as the same line. The match is exact; ends that only fall within the
    // tolerance of existing vertices are caught later, when AddCheckedEdge looks for an edge
    // between the vertices found.
    if ((p.x == x1 && p.y == y1 && q.x == x2 && q.y == y2) || (p.x == x2 && p.y == y2 && q.x == x1 && q.y == y1))
      return -1;  // already drawn
  }
  const int p = document.Vertices.FindNearestVertex(true, mode, x1, y1, z, 1);
  const int q = document.Vertices.FindNearestVertex(true, mode, x2, y2, z, 1);
  const int e = AddCheckedEdge(document, p, q, DefaultEdgeConditions());
  if (e == -1 || !split) return e;
  return SplitEdgeAgainstEdges(document, mode, e, 1);
}

int AddLineByVertices(Object_2D& document, std::uint8_t mode, int v1, int v2, bool split) {
  return AddLineWithAttributes(document, mode, v1, v2, split, DefaultEdgeConditions());
}

int AddLineWithAttributes(Object_2D& document, std::uint8_t mode, int v1, int v2, bool split,
                          const EdgeConditions& block) {
  const int e = AddCheckedEdge(document, v1, v2, block);
  if (e == -1 || !split) return e;
  return SplitEdgeAgainstEdges(document, mode, e, 1);
}

void AddRectangle(Object_2D& document, std::uint8_t mode, bool split, long double x1, long double y1, long double x2,
                  long double y2, long double z) {
  for (const long double value : {x1, y1, x2, y2, z})
    if (!std::isfinite(value)) return;
  Vertex_List& vertices = document.Vertices;
  const int a = vertices.FindNearestVertex(true, mode, x1, y2, z, 1);
  const int b = vertices.FindNearestVertex(true, mode, x1, y1, z, 1);
  const int c = vertices.FindNearestVertex(true, mode, x2, y1, z, 1);
  const int d = vertices.FindNearestVertex(true, mode, x2, y2, z, 1);
  // A side that cannot be drawn returns -1, which is ignored here, so the other sides are still
  // added. With split, each side is cut before the next one is added.
  AddLineByVertices(document, mode, b, a, split);
  AddLineByVertices(document, mode, b, c, split);
  AddLineByVertices(document, mode, c, d, split);
  AddLineByVertices(document, mode, d, a, split);
}

void AssignEdgeConditions(Object_2D& document, int e, const EdgeConditions& block) {
  EdgeConditions* conditions = document.Edges.ConditionsOf(e);
  if (conditions == nullptr) return;
  *conditions = block;
  // With no coefficient list there is nothing to copy, and the numbers stay as the block gave
  // them.
  if (!document.Coefficients) return;
  TCoeffList& coefficients = *document.Coefficients;
  const int intervals = document.TimeIntervalCount();
  // Every named record is copied, switched on or not: an edge whose condition
  // is off now may get its time function back later, and must not share it.
  for (ConditionFunction& function : conditions->Functions) {
    // The four members are visited through member pointers. Two fields naming the same record each
    // get a copy of their own.
    for (std::int32_t ConditionFunction::*member :
         {&ConditionFunction::A, &ConditionFunction::B, &ConditionFunction::F, &ConditionFunction::W}) {
      std::int32_t& number = function.*member;
      if (number == -1) continue;
      const CoeffData* source = coefficients.FindByNumber(number);
      if (source == nullptr) continue;  // a number naming no record stays as it was
      CoeffData& copy = coefficients.GetItem(coefficients.AddNew(intervals));
      // A record shorter than the interval list (a damaged file) is padded with zeros.
      for (int i = 0; i < intervals && i < source->Values.Count(); ++i) copy.Values.GetItem(i) = source->Values.GetItem(i);
      // Records are named by their Number, not by their place in the list, so the copy's Number is
      // what the edge must hold.
      number = copy.Number;
    }
  }
}

void OrientEdge(Object_2D& document, int e) {
  const EdgeData* edge = std::as_const(document.Edges).GetItem(e);
  if (edge == nullptr) return;
  const Point3 p = document.Vertices.GetPoint(edge->V1), q = document.Vertices.GetPoint(edge->V2);
  // Ends are ordered by x, then by y: an edge from (5, 0) to (2, 0) is turned, one from (2, 0) to
  // (2, 3) stays. Coinciding ends stay too.
  if (!(p.x > q.x || (p.x == q.x && p.y > q.y))) return;
  const int v1 = edge->V1, v2 = edge->V2;
  document.Edges.SetEnds(e, v2, v1);
  // The values must turn together with the ends; otherwise each load would sit at the opposite
  // vertex.
  SwapConditionEnds(document.Edges.GetItem(e)->Conditions);
}

int SplitEdgeAgainstEdges(Object_2D& document, std::uint8_t mode, int e, int start) {
  // Taken before any cut, so pieces appended later are not given a role by the loop below; they
  // inherit one from the edge they come from.
  const int last = document.Edges.Count() - 1;
  if (last < 2 || start > last || e < 1 || e > last) return e;
  const EdgeData* edge = std::as_const(document.Edges).GetItem(e);
  if (edge == nullptr) return e;
  // Only what lies about the new edge can meet it or its pieces.
  DrawingGraph graph(document, mode, PlanBox::Of(document.Vertices.GetPoint(edge->V1), document.Vertices.GetPoint(edge->V2)));
  for (int b = std::max(start, 1); b <= last; ++b)
    if (b != e) graph.SetRole(b, DrawingGraph::kPlaced);
  graph.Insert(e);
  graph.Finish();
  // Finish may remove edges, so the index passed in need not be right any more.
  return graph.FinalIndex(e);
}

void SplitEdgesAtIntersections(Object_2D& document, std::uint8_t mode) {
  if (document.Edges.Count() < 3 || mode == 2) return;
  // Turned before the graph is built, since this changes the ends in the document directly and the
  // graph would not learn of it.
  for (int e = 1; e < document.Edges.Count(); ++e) OrientEdge(document, e);
  // Each edge in turn is cut against those before it, which are then right.
  DrawingGraph graph(document, mode);
  graph.DeferCutsOfPlacedEdges();
  const int count = graph.EdgeCount();
  // Edge 1 meets nothing, edge 2 meets edge 1 and its pieces, and so on. Pieces appended past
  // count already have a role and need no turn of their own.
  for (int w = 1; w < count; ++w)
    if (graph.Live(w) && graph.RoleOf(w) == DrawingGraph::kIgnored) graph.Insert(w, true);
  // The noted crossings have to be cut while the graph is still open, so this comes before Finish.
  graph.CutDeferredEdges();
  graph.Finish();
}

void SplitEdgesAtVertices(Object_2D& document, std::uint8_t mode, long double tolerance) {
  // The negated comparison also turns away a NaN tolerance.
  if (mode == 2 || !(tolerance >= 0) || !std::isfinite(tolerance)) return;
  DrawingGraph graph(document, mode);
  const long double t = GeometryTolerance();
  const int vertex_count = document.Vertices.Count();
  for (int i = 1; i < vertex_count; ++i) {
    if (document.Vertices.GetItem(i) == nullptr) continue;
    const int edge_count = graph.EdgeCount();  // pieces made for this vertex end at it
    const Point3 near = graph.Place(i);
    for (const int f : graph.EdgesNear(near.x, near.y, tolerance)) {
      if (f >= edge_count || !graph.Live(f)) continue;
      const EdgeData* edge = std::as_const(document.Edges).GetItem(f);
      if (edge->V1 == i || edge->V2 == i) continue;
      // Read afresh for each edge, because a cut at an earlier edge may have moved the vertex away
      // from near.
      const Point3 a = graph.Place(edge->V1), b = graph.Place(edge->V2), p = graph.Place(i);
      // An edge with no length in plan has no line to drop a perpendicular on, and would make the
      // divisor of s zero.
      if (a.x == b.x && a.y == b.y) continue;
      if (!IsPointNearSegment(a, b, mode, p.x, p.y, p.z, tolerance)) continue;
      // The foot of the perpendicular from the vertex on the edge's line.
      Point3 foot;
      try {
        const LineCoefficients line = LineCoefficients2D(a, b);
        foot = SolveLines2D(line, LineThroughPoint2D(p, line.A, line.B));
      } catch (const GeometryError&) {
        continue;
      }
      // A foot on or beyond an end would leave a piece of no length.
      const Point3 ab{b.x - a.x, b.y - a.y, 0};
      // The position of the foot along the edge, 0 at a and 1 at b. For a = (0, 0), b = (10, 0)
      // and a foot at (4, 0), s = 40 / 100 = 0.4.
      const long double s = ((foot.x - a.x) * ab.x + (foot.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y);
      if (!(0 < s && s < 1)) continue;
      if ((std::fabs(foot.x - a.x) < t && std::fabs(foot.y - a.y) < t) ||
          (std::fabs(foot.x - b.x) < t && std::fabs(foot.y - b.y) < t))
        continue;
      // Moved first, so that the cut falls on the edge's own line and both pieces keep its
      // direction.
      graph.MoveVertex(i, foot.x, foot.y);
      graph.CutEdge(f, i);
    }
  }
  graph.Finish();
}

}  // namespace morvis
