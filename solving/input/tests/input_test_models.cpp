/*
 * Builds documents for tests without running the real mesher: material records, areas, geometry
 * and a regular triangle mesh are put straight into the document's lists. Geometry has to be added
 * before MeshRectangle, which reads the vertices to number its nodes and the edges to mark its
 * mesh edges. Lists are numbered from 1 and Count() includes the unused place 0, hence the loops
 * up to Count() - 1.
 */
#include "solving/input/tests/input_test_models.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "kernel/lists/geometry/lines_2d.h"

namespace morvis::testing {

MaterialRecord IsotropicMaterial(double young, double poisson, double density) {
  MaterialRecord m;
  m.Name = "isotropic";
  m.TYPE = kIsotropicMaterial;
  m.DENS = density;
  m.E = young;
  m.NU = poisson;
  // Lamé constants; a Poisson's ratio of 0.5 or -1 would divide by zero. For E = 2e11 and 0.25
  // both come to 8e10, so the diagonal is 8e10 + 2 × 8e10 = 2.4e11, the value the golden CC.TXT
  // expects.
  const double lambda = young * poisson / ((1 + poisson) * (1 - 2 * poisson));
  const double mu = young / (2 * (1 + poisson));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.CM[i][j] = lambda + (i == j ? 2 * mu : 0);
  for (int i = 3; i < 6; ++i) m.CM[i][i] = mu;
  return m;
}

MaterialRecord Pzt4Material() {
  MaterialRecord m;
  m.Name = "PZT-4";
  m.TYPE = kPiezoceramicMaterial;
  m.DENS = 7500;
  // c66 is not independent: with equal properties across the poling axis it is (c11 - c12) / 2 =
  // (13.9 - 7.78) / 2 = 3.06, times 1e10. Change the three together.
  const double c11 = 13.9e10, c12 = 7.78e10, c13 = 7.43e10, c33 = 11.5e10, c44 = 2.56e10, c66 = 3.06e10;
  m.CM = {{{c11, c12, c13, 0, 0, 0},
           {c12, c11, c13, 0, 0, 0},
           {c13, c13, c33, 0, 0, 0},
           {0, 0, 0, c44, 0, 0},
           {0, 0, 0, 0, c44, 0},
           {0, 0, 0, 0, 0, c66}}};
  // EM: row = strain component (11, 22, 33, 23, 13, 12), column = field direction.
  m.EM[0][2] = -5.2;
  m.EM[1][2] = -5.2;
  m.EM[2][2] = 15.1;
  m.EM[3][1] = 12.7;
  m.EM[4][0] = 12.7;
  m.EPSM[0][0] = 6.46e-9;
  m.EPSM[1][1] = 6.46e-9;
  m.EPSM[2][2] = 5.62e-9;
  return m;
}

// Returns the place in the area list, where holes count too; it is not the region number that
// elements carry.
int AddRegion(Object_2D& document, const std::string& name, long double x, long double y,
              const std::array<std::int32_t, 6>& flags, const MaterialRecord& material, long double angle) {
  const int i = document.Areas.AddAreaPoint(false, name, x, y, 0);
  SubAreaPoint& area = document.Areas.GetItem(i);
  area.DofFlags = flags;
  area.RotationAngle = angle;
  area.MaterialName = material.Name;
  area.MaterialIndex = 0;
  area.Material = material;
  return i;
}

void AddGeometry(Object_2D& document, const std::vector<std::array<long double, 2>>& vertices,
                 const std::vector<std::array<int, 2>>& edges) {
  for (const auto& v : vertices) document.Vertices.AddVertex(v[0], v[1], 0);
  for (const auto& e : edges) document.Edges.AddEdge(e[0], e[1]);
}

void MeshRectangle(Object_2D& document, long double x0, long double y0, long double w, long double h, int nx,
                   int ny, const std::function<int(long double x, long double y)>& region_of) {
  auto point = [&](int i, int j) { return Point3{x0 + w * i / nx, y0 + h * j / ny, 0}; };
  auto near = [&](const Point3& a, const Point3& b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= 1e-9L * (w + h);
  };
  // Grid point -> node number; the geometry vertices first, under their numbers.
  std::map<std::pair<int, int>, int> node;
  const int geometry_vertices = document.Vertices.Count() - 1;
  // Node k equals vertex k only if the document has no mesh nodes yet. The node takes the vertex's
  // own coordinates, not the grid point's, so rounding in the grid does not move it.
  for (int k = 1; k <= geometry_vertices; ++k) {
    const Point3 v = document.Vertices.GetPoint(k);
    bool found = false;
    for (int j = 0; j <= ny && !found; ++j)
      for (int i = 0; i <= nx && !found; ++i)
        if (near(point(i, j), v)) {
          node[{i, j}] = document.MeshVertices.AddVertex(v.x, v.y, 0);
          found = true;
        }
    if (!found) throw std::logic_error("a geometry vertex is not a grid point");
  }
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i)
      if (!node.count({i, j})) {
        const Point3 p = point(i, j);
        node[{i, j}] = document.MeshVertices.AddVertex(p.x, p.y, 0);
      }
  // A mesh edge lies on a straight geometry edge when both its ends do. The diagonal of a corner
  // cell touches the boundary at both ends, but on different edges, and so gets 0.
  auto marker = [&](int a, int b) {
    const Point3 p = document.MeshVertices.GetPoint(a), q = document.MeshVertices.GetPoint(b);
    for (int k = 1; k < document.Edges.Count(); ++k) {
      const EdgeData* edge = document.Edges.GetItem(k);
      const Point3 s = document.Vertices.GetPoint(edge->V1), t = document.Vertices.GetPoint(edge->V2);
      const long double tolerance = 1e-9L * (w + h);
      if (PointSegmentDistance2D(p, s, t) <= tolerance && PointSegmentDistance2D(q, s, t) <= tolerance) return k;
    }
    return 0;
  };
  // The two triangles of a cell both ask for the diagonal; the lookup makes them share one mesh
  // edge.
  auto edge = [&](int a, int b) {
    const int found = document.MeshEdges.FindEdge(a, b, false);
    if (found > 0) return found;
    EdgeConditions block = DefaultEdgeConditions();
    block.Marker = static_cast<decltype(EdgeConditions::Marker)>(marker(a, b));  // as the mesher stores it
    return document.MeshEdges.AddEdgeWithAttributes(a, b, block);
  };
  auto triangle = [&](int a, int b, int c) {
    const Point3 pa = document.MeshVertices.GetPoint(a), pb = document.MeshVertices.GetPoint(b),
                 pc = document.MeshVertices.GetPoint(c);
    // This is the triangle's centroid, not the cell's centre: a unit cell asks at (2/3, 1/3) and
    // (1/3, 2/3), so its halves can fall into different regions.
    const int region = region_of((pa.x + pb.x + pc.x) / 3, (pa.y + pb.y + pc.y) / 3);
    document.MeshElements.AddElement(a, b, c, edge(a, b), edge(b, c), edge(a, c), region, 1);
  };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // Counter-clockwise from the lower left corner; the diagonal a-c keeps both triangles
      // counter-clockwise too.
      const int a = node[{i, j}], b = node[{i + 1, j}], c = node[{i + 1, j + 1}], d = node[{i, j + 1}];
      triangle(a, b, c);
      triangle(a, c, d);
    }
  document.Meshed = true;
}

EdgeConditions& ConditionsOf(Object_2D& document, int edge) { return document.Edges.GetItem(edge)->Conditions; }

VertexAttributes& AttributesOf(Object_2D& document, int vertex) {
  return document.Vertices.GetItem(vertex)->Attributes;
}

}  // namespace morvis::testing
