/*
 * Turns the vertex, edge and area lists into a planar graph and hands it to the file writer.
 * Vertices are numbered first, and that table then translates the ends of each edge into graph
 * points. Curved edges append their inner points behind the vertices, so the numbering has to be
 * complete before the first edge is handled. A bad vertex reference is thrown while the graph is
 * built and becomes an error text only in the saving function.
 */
#include "preprocessing/meshing/conversion/poly_export.h"

#include <algorithm>
#include <vector>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

// Point numbers of the graph by vertex index; 0 where a vertex has no record.
std::vector<int> NumberPoints(const Vertex_List& vertices, PlanarGraph& graph) {
  std::vector<int> number(static_cast<size_t>(std::max(vertices.Count(), 1)), 0);
  // Point numbers count from 1, since the size is taken after the push, which leaves 0 free to
  // mean "no point". With records at vertices 1 and 3 but none at 2, the table reads 0, 1, 0, 2.
  for (int i = 1; i < vertices.Count(); ++i) {
    const VertexData* v = vertices.GetItem(i);
    if (v == nullptr) continue;
    graph.points.push_back({v->X, v->Y});
    number[static_cast<size_t>(i)] = static_cast<int>(graph.points.size());
  }
  return number;
}

int PointOf(const std::vector<int>& number, int edge, int vertex) {
  // The range is tested before the look-up, so a negative or too large vertex number ends in the
  // same error as an empty record.
  const int found = vertex > 0 && vertex < static_cast<int>(number.size()) ? number[static_cast<size_t>(vertex)] : 0;
  if (found == 0)
    throw PolyExportError(FormatText("Ребро %d ссылается на несуществующую вершину %d", {edge, vertex}));
  return found;
}

// Segments and markers are parallel lists; adding both here keeps them the same length.
void AddSegment(PlanarGraph& graph, int first, int second, int marker) {
  graph.segments.push_back({first, second});
  graph.segment_markers.push_back(marker);
}

// A curved edge of n pieces: the chain V1 = Q0, Q1, ..., Qn = V2 with Qk at
// t = k/n; every piece carries the edge's own number.
void AddCurvedEdge(PlanarGraph& graph, const Vertex_List& vertices, const EdgeData& edge, int number, int first,
                   int last) {
  const int pieces = edge.Conditions.ApproxStep;
  const Point3 p0 = vertices.GetPoint(edge.V1);
  const Point3 p3 = vertices.GetPoint(edge.V2);
  const Point3 c1{edge.Conditions.Ctrl1X, edge.Conditions.Ctrl1Y, 0};
  const Point3 c2{edge.Conditions.Ctrl2X, edge.Conditions.Ctrl2Y, 0};
  int previous = first;
  // For 4 pieces, k runs from 1 to 3 (t = 0.25, 0.5, 0.75). If the graph holds 6 points, the new
  // ones are 7, 8 and 9, and the chain is first-7, 7-8, 8-9, 9-last.
  for (int k = 1; k < pieces; ++k) {
    const Point3 q = BezierPoint(p0, c1, c2, p3, static_cast<long double>(k) / pieces);
    graph.points.push_back({q.x, q.y});
    const int point = static_cast<int>(graph.points.size());
    AddSegment(graph, previous, point, number);
    previous = point;
  }
  AddSegment(graph, previous, last, number);
}

}  // namespace

Point3 BezierPoint(const Point3& p0, const Point3& c1, const Point3& c2, const Point3& p3, long double t) {
  const long double u = 1 - t;
  // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const long double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
  return {p0.x * b0 + c1.x * b1 + c2.x * b2 + p3.x * b3, p0.y * b0 + c1.y * b1 + c2.y * b2 + p3.y * b3, p0.z};
}

PlanarGraph BuildPolyGraph(const Vertex_List& vertices, const Edge_List& edges, const Composite_List& areas,
                           long double default_max_area) {
  PlanarGraph graph;
  const std::vector<int> number = NumberPoints(vertices, graph);

  for (int g = 1; g < edges.Count(); ++g) {
    const EdgeData* edge = edges.GetItem(g);
    if (edge == nullptr) continue;
    const int first = PointOf(number, g, edge->V1);
    const int last = PointOf(number, g, edge->V2);
    // Tested before the comparison of the ends, so a curve that returns to its own start vertex is
    // kept. A step count of 1 or less gives a single straight segment.
    if (edge->Conditions.IsBezier && edge->Conditions.ApproxStep > 1) {
      AddCurvedEdge(graph, vertices, *edge, g, first, last);
    } else if (first != last) {
      AddSegment(graph, first, last, g);
    }
  }

  for (int a = 1; a < areas.Count(); ++a) {
    const SubAreaPoint& area = areas.GetItem(a);
    if (area.IsHole) {
      graph.holes.push_back({area.X, area.Y});
    } else {
      // Only an exact 0 selects the default; other values go into the region unchanged.
      const long double max_area = area.MaxTriangleArea == 0 ? default_max_area : area.MaxTriangleArea;
      graph.regions.push_back({area.X, area.Y, max_area});
    }
  }
  return graph;
}

bool Save_POLY(const std::filesystem::path& file, const Vertex_List& vertices, const Edge_List& edges,
               const Composite_List& areas, long double default_max_area, std::string& error) {
  PlanarGraph graph;
  try {
    graph = BuildPolyGraph(vertices, edges, areas, default_max_area);
  } catch (const PolyExportError& e) {
    // Nothing is written in this case, because the writer is called only once the graph is
    // complete.
    error = e.what();
    return false;
  }
  return WritePolyFile(file, graph, error);
}

}  // namespace morvis
