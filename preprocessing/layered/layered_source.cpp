// ChangeSourceAsLayers: every layer's edges drawn into one plane and cut at
// their crossings; one source area per closed region.
#include "preprocessing/layered/layered_source.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "platform/stop_request.h"
#include "preprocessing/commands/drawing/drawing_operations.h"
#include "preprocessing/commands/drawing/vertex_grid.h"
#include "preprocessing/meshing/conversion/poly_export.h"

namespace morvis {
namespace {

// The edge drawn flat into `flat` (z = 0): a curved edge as the same
// straight pieces the mesher would get, so the layers' outlines stay what the
// user sees. The ends are the vertices within the tolerance of them (`grid`
// answers as the vertex list's own search does), added when there are none; a
// piece too short to draw, from a vertex to itself or drawn already is left out.
void DrawFlattenedEdge(Object_2D& flat, VertexGrid& grid, const Vertex_List& vertices, const EdgeData& edge) {
  const auto vertex_at = [&](const Point3& p) {
    int v = grid.FindNearest(p.x, p.y, 0);
    if (v < 0) {
      v = flat.Vertices.AddVertex(p.x, p.y, 0);
      grid.Insert(v);
    }
    return v;
  };
  const Point3 a = vertices.GetPoint(edge.V1);
  const Point3 b = vertices.GetPoint(edge.V2);
  const EdgeConditions& c = edge.Conditions;
  const int pieces = c.IsBezier ? std::max<int>(1, c.ApproxStep) : 1;
  Point3 from = a;
  for (int k = 1; k <= pieces; ++k) {
    const Point3 to = k == pieces ? b
                                  : BezierPoint(a, {c.Ctrl1X, c.Ctrl1Y, a.z}, {c.Ctrl2X, c.Ctrl2Y, a.z}, b,
                                                static_cast<long double>(k) / pieces);
    const long double dx = from.x - to.x, dy = from.y - to.y;
    if (std::isfinite(dx) && std::isfinite(dy) && (dx * dx + dy * dy) / 2 > GeometryTolerance())
      AddLineByVertices(flat, kPlaneTask, vertex_at(from), vertex_at(to), false);
    from = to;
  }
}

// A drawn field is a hole when its area says so (a copied field may not
// carry the flag itself), or, without an area, by its own flag.
bool IsHoleField(const Object_2D& document, const Skew_field& field) {
  const int a = field.AreaIndex();
  if (a > 0 && a < document.Areas.Count()) return document.Areas.GetItem(a).IsHole != 0;
  return field.IsHole() != 0;
}

// What the layers say about the region around a source seed.
struct SeedCover {
  bool by_area = false;  // some layer has an area (not a hole) there
  long double finest_max_area = 0;  // the smallest maximum triangle area of those areas (> 0)
};

SeedCover CoverOf(Object_2D& document, const SubAreaPoint& seed) {
  SeedCover cover;
  for (int layer = 0; layer < document.LayerCount(); ++layer) {
    const int f = document.Fields.FindFieldAt({seed.X, seed.Y, static_cast<long double>(layer)}, false);
    if (f < 0) continue;
    const Skew_field& field = *document.Fields.GetItem(f);
    if (IsHoleField(document, field)) continue;
    cover.by_area = true;
    const int a = field.AreaIndex();
    if (a <= 0 || a >= document.Areas.Count()) continue;
    const long double max_area = document.Areas.GetItem(a).MaxTriangleArea;
    if (max_area > 0 && (cover.finest_max_area == 0 || max_area < cover.finest_max_area))
      cover.finest_max_area = max_area;
  }
  return cover;
}

}  // namespace

void ChangeSourceAsLayers(Object_2D& document) {
  document.FreeSourceGeometry();
  auto vertices = std::make_unique<Vertex_List>();
  auto edges = std::make_unique<Edge_List>(vertices.get());
  auto areas = std::make_unique<Composite_List>();
  auto fields = std::make_unique<Skew_fields>(vertices.get(), &document.Layers, areas.get(), edges.get());
  {
    // A document of its own to draw into: cutting edges at crossings is the
    // drawing operations' work, and the real drawing must stay as it is.
    Object_2D flat;
    const Vertex_List& real_vertices = document.Vertices;
    // All edges first, then one cut where they cross: cutting each new edge
    // against all drawn before it made the copy quadratic in the edges. A
    // stop request cuts the drawing short; the caller, which looks at the
    // request too, does not use what was built.
    VertexGrid grid(flat.Vertices, GeometryTolerance());
    for (int e = 1; e < document.Edges.Count() && !StopRequested(); ++e)
      if (const EdgeData* edge = std::as_const(document.Edges).GetItem(e))
        DrawFlattenedEdge(flat, grid, real_vertices, *edge);
    SplitEdgesAtIntersections(flat, kPlaneTask);
    flat.Fields.AutoDetectAreas();
    vertices->Assign(flat.Vertices);
    edges->Assign(flat.Edges);
    areas->Assign(flat.Areas);
    CopySkewFields(*fields, flat.Fields);
  }

  bool model_has_holes = false;
  for (int f = 0; f < document.Fields.Count(); ++f)
    if (IsHoleField(document, *document.Fields.GetItem(f))) model_has_holes = true;
  for (int f = 0; f < fields->Count(); ++f) {
    Skew_field& field = *fields->GetItem(f);
    const int a = field.AreaIndex();
    if (a <= 0 || a >= areas->Count()) continue;
    SubAreaPoint& area = areas->GetItem(a);
    const SeedCover cover = CoverOf(document, area);
    // A region is meshed when any layer has material there; the layers
    // where it is a hole lose its triangles later, level by level.
    if (model_has_holes) field.SetHole(cover.by_area ? 0 : 1);
    // The finest mesh any layer asks for there.
    if (cover.finest_max_area > 0) area.MaxTriangleArea = cover.finest_max_area;
  }

  document.SourceVertices = std::move(vertices);
  document.SourceEdges = std::move(edges);
  document.SourceAreas = std::move(areas);
  document.SourceFields = std::move(fields);
  document.HasSourceGeometry = true;
}

ScopedLayeredSource::ScopedLayeredSource(Object_2D& document) : document_(document) {
  had_source_ = document.HasSourceGeometry;
  vertices_ = std::move(document.SourceVertices);
  edges_ = std::move(document.SourceEdges);
  areas_ = std::move(document.SourceAreas);
  fields_ = std::move(document.SourceFields);
  document.HasSourceGeometry = false;
  try {
    ChangeSourceAsLayers(document);
  } catch (...) {
    Restore();
    throw;
  }
}

ScopedLayeredSource::~ScopedLayeredSource() {
  if (!committed_) Restore();
}

void ScopedLayeredSource::Commit() { committed_ = true; }

void ScopedLayeredSource::Restore() {
  // The new lists go first, each before the list it follows.
  document_.SourceFields.reset();
  document_.SourceAreas.reset();
  document_.SourceEdges.reset();
  document_.SourceVertices.reset();
  document_.SourceVertices = std::move(vertices_);
  document_.SourceEdges = std::move(edges_);
  document_.SourceAreas = std::move(areas_);
  document_.SourceFields = std::move(fields_);
  document_.HasSourceGeometry = had_source_;
}

}  // namespace morvis
