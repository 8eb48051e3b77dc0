// TriangulateWithTriangle: the mesher call of the flat-face triangulation,
// through the Triangle bridge (in place of Triangle.DLL and its message
// buffer), and the debug dump of its exchange records.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "kernel/global/warnings.h"
#include "kernel/services/user_services.h"
#include "preprocessing/layered/flat_face.h"
#include "preprocessing/triangle/planar_triangulation.h"

namespace morvis {
namespace {

constexpr const char* kTriangulationInterrupted = "Триангуляция прервана из-за исключительной ситуации";

// The overload is picked by argument type, so an int must come with a %d format and a double with
// a %f one. Callers cast size_t counters to int because a size_t would make the call ambiguous.
// Text past 63 characters is cut.
std::string Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Formatted(const char* format, int value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

// Printed numbers are positions counted from 0. A block that is switched on ends with an empty
// line even when its list is empty.
void ReportTriangulateIO(std::ostream& out, const TriangulateDump& record, bool markers, bool with_triangles,
                         bool with_segments, bool with_edges) {
  for (size_t i = 0; i < record.points.size(); ++i) {
    out << Formatted("Point %4d:", static_cast<int>(i));
    for (double c : record.points[i]) out << Formatted("  %2.6f", c);
    // A marker list may be shorter than the point list; a point past its end is printed without a
    // marker.
    if (markers && i < record.point_markers.size()) out << Formatted(" Marker %d", record.point_markers[i]);
    out << '\n';
  }
  out << '\n';
  if (with_triangles) {
    for (size_t i = 0; i < record.triangles.size(); ++i) {
      out << Formatted("Triangle %4d points:", static_cast<int>(i));
      for (int c : record.triangles[i]) out << Formatted("  %4d", c);
      out << '\n';
    }
    out << '\n';
  }
  if (with_segments) {
    for (size_t i = 0; i < record.segments.size(); ++i) {
      out << Formatted("Segment %4d Points:", static_cast<int>(i));
      for (int c : record.segments[i]) out << Formatted("  %4d", c);
      out << '\n';
    }
    out << '\n';
  }
  if (with_edges) {
    for (size_t i = 0; i < record.edges.size(); ++i) {
      out << Formatted("Edge %4d Points:", static_cast<int>(i));
      for (int c : record.edges[i]) out << Formatted("  %4d", c);
      if (markers && i < record.edge_markers.size()) out << Formatted("  Marker %d", record.edge_markers[i]);
      out << '\n';
    }
    out << '\n';
  }
}

bool TriangulateWithTriangle(const Vertex_List& vertices, const Edge_List& edges, const std::vector<Point3>& holes,
                             PlaneTriangulation& result, std::string_view switches) {
  // Resetting first means a failed run cannot leave the triangulation of an earlier call in the
  // result.
  result.Reset();
  try {
    PlanarTriangulationInput input;
    // Starts at 0 and skips nothing, so input point i is vertex i and the V1 and V2 of an edge
    // serve unchanged as segment ends. Only x and y are passed on.
    for (int i = 0; i < vertices.Count(); ++i) {
      const Point3 p = vertices.GetPoint(i);
      input.points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    for (int e = 0; e < edges.Count(); ++e)
      if (const EdgeData* d = edges.GetItem(e)) input.segments.push_back({d->V1, d->V2});
    for (const Point3& h : holes) input.holes.push_back({static_cast<double>(h.x), static_cast<double>(h.y)});
    // Printed before the run, so the input points are on record even if the mesher fails.
    ReportTriangulateIO(std::cout, TriangulateDump{input.points, {}, {}, {}, {}, {}}, false, false, false, false);

    MesherRunOptions options;
    options.on_wait = [] { Services().ProcessEvents(); };
    const PlanarTriangulation out = TriangulatePlanarGraph(input, switches, options);
    // Comes before the check of ok, so the mesher's own messages are shown for failed runs too.
    for (const std::string& line : out.mesher_messages) std::cout << line << '\n';
    if (!out.ok) {
      SetLastWarning(kTriangulationInterrupted, -1);
      if (!out.message.empty()) LogWarning(out.message);
      return false;
    }
    ReportTriangulateIO(std::cout,
                        TriangulateDump{out.points, out.point_markers, out.triangles, {}, out.edges, out.edge_markers},
                        true, true, false, true);

    // Vertices come first because the edge and triangle lists are built on a pointer to this list.
    // Adding every point in output order, with z = 0, lets the mesher's point numbers be used as
    // vertex indices without translation.
    result.vertices = std::make_unique<Vertex_List>();
    for (const auto& p : out.points) result.vertices->AddVertex(p[0], p[1], 0);
    result.edges = std::make_unique<Edge_List>(result.vertices.get());
    for (const auto& e : out.edges) result.edges->AddEdge(e[0], e[1]);
    result.triangles = std::make_unique<Triangle_List>(result.vertices.get());
    for (const auto& t : out.triangles) result.triangles->AddTriangle(t[0], t[1], t[2], 0, true);
    return true;
  } catch (const std::exception& e) {
    // An exception may arrive with only some of the lists filled, so they are dropped before false
    // is returned.
    result.Reset();
    SetLastWarning(kTriangulationInterrupted, -1);
    LogWarning(e.what());
    return false;
  }
}

}  // namespace morvis
