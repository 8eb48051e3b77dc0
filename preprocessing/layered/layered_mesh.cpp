// The layered mesh: source polygons per level, the 2-D mesh copied onto
// every level and cut to that level's areas, and one mesh area polygon per
// element.
#include "preprocessing/layered/layered_mesh.h"

#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/command/execution/command_stop.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/global/internal_error.h"
#include "platform/stop_request.h"

namespace morvis {
namespace {

// The builds go element by element over every level: a stop request
// (SIGTERM or Ctrl+C, which need no window events) ends them between two.
void StopWhenRequested() {
  if (StopRequested()) throw LayeredMeshStopped();
}

Skew_fields& SourcePolygons(Object_2D& document) {
  if (!document.HasSourceGeometry || !document.SourceFields || !document.SourceAreas)
    throw std::runtime_error("Нет исходной геометрии слоёв: сетка слоистой задачи строится после MESH");
  return *document.SourceFields;
}

// Hole flag of a drawn field, from its area when it has one.
std::uint8_t RealHoleFlag(const Object_2D& document, const Skew_field& real) {
  const int a = real.AreaIndex();
  if (a > 0 && a < document.Areas.Count()) return document.Areas.GetItem(a).IsHole;
  return real.IsHole();
}

// The record of the real area under `real` (a field of the drawing); a bare
// area or hole record when the field has no area.
SubAreaPoint RealAreaRecord(const Object_2D& document, const Skew_field& real) {
  const int a = real.AreaIndex();
  if (a >= 0 && a < document.Areas.Count()) return document.Areas.GetItem(a);
  SubAreaPoint bare;
  bare.IsHole = RealHoleFlag(document, real);
  return bare;
}

// Vertex k's copy at level n in the layered lists, made on first use.
class LevelVertices {
 public:
  LevelVertices(const Vertex_List& plane, Vertex_List& layered, int levels)
      : plane_(plane), layered_(layered), levels_(levels),
        index_(static_cast<size_t>(plane.Count()) * static_cast<size_t>(levels), -1) {}

  std::int32_t At(std::int32_t vertex, int level) {
    std::int32_t& slot = index_.at(static_cast<size_t>(vertex) * static_cast<size_t>(levels_) + static_cast<size_t>(level));
    if (slot == -1) {
      const Point3 p = plane_.GetPoint(vertex);
      slot = layered_.AddVertex(p.x, p.y, static_cast<long double>(level));
    }
    return slot;
  }

 private:
  const Vertex_List& plane_;
  Vertex_List& layered_;
  int levels_;
  std::vector<std::int32_t> index_;
};

// The edge (a, b) of `edges`, added with `marker` when new.
std::int32_t FindOrAddMarkedEdge(Edge_List& edges, std::int32_t a, std::int32_t b, std::int32_t marker) {
  const int found = edges.FindEdge(a, b, false);
  if (found != -1) return found;
  EdgeConditions block = DefaultEdgeConditions();
  block.Marker = marker;
  return edges.AddEdgeWithAttributes(a, b, block);
}

std::int32_t MarkerOf(const Edge_List& edges, std::int32_t e) {
  if (e < 0 || e >= edges.Count()) return 0;
  const EdgeData* d = edges.GetItem(e);
  return d ? d->Conditions.Marker : 0;
}

void RaiseUse(Vertex_List& vertices, std::int32_t v) {
  if (VertexData* d = vertices.GetItem(v)) ++d->UseCount;
}

// Counted without a writable record, which would cost FindEdge its look-up
// and make every later search a scan of all edges.
void RaiseUse(Edge_List& edges, std::int32_t e) { edges.CountUse(e); }

}  // namespace

LayeredMeshStopped::LayeredMeshStopped()
    : std::runtime_error(std::string("Слоистая сетка не построена: ") + kStoppedMessage) {}

void BuildLayerAreaPolygons(Object_2D& document) {
  Skew_fields& source = SourcePolygons(document);
  Vertex_List& vertices = *document.SourceVertices;
  Edge_List& edges = *document.SourceEdges;
  Composite_List& areas = *document.SourceAreas;
  const int flat_count = source.Count();  // the polygons of the flattened drawing, Layer 0

  for (int level = document.LayerCount() - 1; level >= 1; --level) {
    for (int q = 0; q < flat_count; ++q) {
      StopWhenRequested();
      if (source.GetItem(q)->Layer() != 0) continue;
      const Point3 seed = source.GetItem(q)->SeedPoint();
      const Point3 at{seed.x, seed.y, static_cast<long double>(level)};
      const int r = document.Fields.FindFieldAt(at, false);
      if (r < 0) continue;  // nothing of this level over the region
      const Skew_field& real = *document.Fields.GetItem(r);

      std::vector<std::int32_t> chain;
      for (const SimpleVertex& corner : source.GetItem(q)->Vertices().Items()) {
        const Point3 p = vertices.GetPoint(corner.VertexIndex);
        chain.push_back(vertices.FindNearestVertex(true, 0, p.x, p.y, at.z, 0));
      }
      for (size_t k = 0; k < chain.size(); ++k) edges.FindEdge(chain[k], chain[(k + 1) % chain.size()], true);
      const int copy = source.AddPolygonFromVertices(chain, false, false, false, at);
      if (copy < 0) continue;

      SubAreaPoint record = RealAreaRecord(document, real);
      record.X = at.x;
      record.Y = at.y;
      record.Z = at.z;
      const int area = areas.Add(std::make_unique<SubAreaPoint>(std::move(record)));
      Skew_field& polygon = *source.GetItem(copy);
      polygon.SetAreaIndex(area);
      polygon.SetMeshField(real.MeshField());
      polygon.SetLevel(real.Level());
      polygon.SetHole(RealHoleFlag(document, real));
      polygon.SetParentIndex(r);
      polygon.SetLayer(level);
    }
  }

  // Level 0: the flattened polygons themselves, where layer 0 has something.
  for (int q = flat_count - 1; q >= 0; --q) {
    Skew_field& polygon = *source.GetItem(q);
    if (polygon.Layer() != 0) continue;
    const Point3 seed = polygon.SeedPoint();
    const int r = document.Fields.FindFieldAt({seed.x, seed.y, 0}, false);
    if (r < 0) {
      source.DeleteWithArea(q);
      continue;
    }
    const Skew_field& real = *document.Fields.GetItem(r);
    const int a = polygon.AreaIndex();
    if (a >= 0 && a < areas.Count()) {
      SubAreaPoint record = RealAreaRecord(document, real);
      record.X = areas.GetItem(a).X;
      record.Y = areas.GetItem(a).Y;
      record.Z = areas.GetItem(a).Z;
      areas.GetItem(a) = std::move(record);
    }
    polygon.SetHole(RealHoleFlag(document, real));
    polygon.SetLevel(real.Level());
    polygon.SetParentIndex(r);
    polygon.SetLayer(0);
  }
}

void BuildLayeredMesh(Object_2D& document) {
  Skew_fields& source = SourcePolygons(document);
  const int levels = document.LayerCount();
  const Vertex_List& plane_vertices = document.MeshVertices;
  const Edge_List& plane_edges = document.MeshEdges;
  const Element_List_Old& plane = document.MeshElements;
  const int count = plane.Count();  // placeholder included

  Vertex_List vertices;
  vertices.AddVertex(0, 0, 0);
  Edge_List edges(&vertices);
  edges.AddEdge(0, 0);
  Element_List_Old elements;  // (element e, level n) at (e - 1)·levels + n
  LevelVertices level_vertex(plane_vertices, vertices, levels);

  for (int e = 1; e < count; ++e) {
    StopWhenRequested();
    const ElementData* t = plane.GetItem(e);
    if (t == nullptr) throw std::runtime_error("Пустой элемент сетки " + std::to_string(e));
    const Point3 p1 = plane_vertices.GetPoint(t->N1);
    const Point3 p2 = plane_vertices.GetPoint(t->N2);
    const Point3 p3 = plane_vertices.GetPoint(t->N3);
    for (int n = 0; n < levels; ++n) {
      const Point3 centroid{(p1.x + p2.x + p3.x) / 3, (p1.y + p2.y + p3.y) / 3, static_cast<long double>(n)};
      const int p = source.FindFieldAt(centroid, false);
      const std::int32_t region = p >= 0 && !source.GetItem(p)->IsHole() ? t->Region : -1;

      const std::int32_t a = level_vertex.At(t->N1, n);
      const std::int32_t b = level_vertex.At(t->N2, n);
      const std::int32_t c = level_vertex.At(t->N3, n);
      const std::int32_t ab = FindOrAddMarkedEdge(edges, a, b, MarkerOf(plane_edges, t->E1));
      const std::int32_t bc = FindOrAddMarkedEdge(edges, b, c, MarkerOf(plane_edges, t->E2));
      const std::int32_t ca = FindOrAddMarkedEdge(edges, c, a, MarkerOf(plane_edges, t->E3));
      for (std::int32_t v : {a, b, c}) RaiseUse(vertices, v);
      for (std::int32_t g : {ab, bc, ca}) RaiseUse(edges, g);
      elements.AddElement(a, b, c, ab, bc, ca, region, 1);
    }
  }

  // A triangle standing on an in-area triangle of the level below is no
  // layer boundary (every level, the top one too).
  for (int k = 0; k < elements.Count(); ++k) {
    if (k % levels == 0) continue;
    ElementData* here = elements.GetItem(k);
    if (here->Region >= 0 && elements.GetItem(k - 1)->Region >= 0) here->Type = 0;
  }

  // Out-of-area copies go with the compaction, which rebuilds vertices and
  // edges from the kept elements, so no element ever names a freed vertex.
  CompactLayeredMesh(vertices, edges, elements);

  Element_List_Old with_placeholder;
  with_placeholder.SetCapacity(elements.Count() + 1);
  with_placeholder.AddElement(0, 0, 0, 0, 0, 0, 0, 0);
  for (int k = 0; k < elements.Count(); ++k)
    with_placeholder.Add(std::make_unique<ElementData>(*elements.GetItem(k)));

  document.MeshEdges.Clear();  // before its vertices, which it follows
  document.MeshVertices.Assign(vertices);
  document.MeshEdges.Assign(edges);
  document.MeshElements.Assign(with_placeholder);
}

void CompactLayeredMesh(Vertex_List& vertices, Edge_List& edges, Element_List_Old& elements) {
  Vertex_List new_vertices;
  new_vertices.AddVertex(0, 0, 0);
  Edge_List new_edges(&new_vertices);
  new_edges.AddEdge(0, 0);
  Element_List_Old new_elements;

  // The lists share vertices by index; one place, one vertex.
  std::unordered_map<std::int32_t, std::int32_t> by_index;
  std::map<std::tuple<long double, long double, long double>, std::int32_t> by_place;  // z first
  const auto vertex_for = [&](std::int32_t old) {
    const auto known = by_index.find(old);
    if (known != by_index.end()) return known->second;
    const Point3 p = vertices.GetPoint(old);
    const auto key = std::make_tuple(p.z, p.x, p.y);
    auto placed = by_place.find(key);
    if (placed == by_place.end()) placed = by_place.emplace(key, new_vertices.AddVertex(p.x, p.y, p.z)).first;
    by_index.emplace(old, placed->second);
    return placed->second;
  };

  for (int i = elements.Count() - 1; i >= 0; --i) {
    StopWhenRequested();
    const ElementData* t = elements.GetItem(i);
    if (t == nullptr || t->Region < 0) continue;
    try {
      const std::int32_t a = vertex_for(t->N1);
      const std::int32_t b = vertex_for(t->N2);
      const std::int32_t c = vertex_for(t->N3);
      const std::int32_t ab = FindOrAddMarkedEdge(new_edges, a, b, MarkerOf(edges, t->E1));
      const std::int32_t bc = FindOrAddMarkedEdge(new_edges, b, c, MarkerOf(edges, t->E2));
      const std::int32_t ca = FindOrAddMarkedEdge(new_edges, c, a, MarkerOf(edges, t->E3));
      for (std::int32_t v : {a, b, c}) RaiseUse(new_vertices, v);
      for (std::int32_t g : {ab, bc, ca}) RaiseUse(new_edges, g);
      new_elements.AddElement(a, b, c, ab, bc, ca, t->Region, t->Type);
    } catch (const std::exception& e) {
      ThrowInternalError(std::string(e.what()) + " at loop " + std::to_string(i), __FILE__, __LINE__);
    }
  }

  edges.Clear();  // before its vertices, which it follows
  vertices.Assign(new_vertices);
  edges.Assign(new_edges);
  elements.Assign(new_elements);
}

void BuildMeshAreaFields(Object_2D& document) {
  Skew_fields& source = SourcePolygons(document);
  const Composite_List& source_areas = *document.SourceAreas;
  Skew_fields& fields = document.MeshFields;
  Composite_List& areas = document.MeshAreas;
  fields.Clear();
  areas.Clear();
  for (int e = 1; e < document.MeshElements.Count(); ++e) {
    StopWhenRequested();  // outside the try, which steps over one element's fault
    try {
      const ElementData* t = document.MeshElements.GetItem(e);
      const int f = fields.AddTriangleField(t->N1, t->N2, t->N3);
      if (f < 0) continue;
      Skew_field& polygon = *fields.GetItem(f);
      const int s = source.FindFieldAt(polygon.SeedPoint(), false);
      if (s < 0) {
        fields.Delete(f);  // in no source area: nothing to take a record from
        continue;
      }
      const Skew_field& parent = *source.GetItem(s);
      polygon.SetLayer(parent.Layer());
      polygon.SetMark(t->Type);
      polygon.SetParentIndex(s);
      polygon.SetFactor(1.0L);
      const int a = parent.AreaIndex();
      auto record = std::make_unique<SubAreaPoint>(a >= 0 && a < source_areas.Count() ? source_areas.GetItem(a)
                                                                                      : SubAreaPoint{});
      record->X = polygon.SeedPoint().x;
      record->Y = polygon.SeedPoint().y;
      record->Z = polygon.SeedPoint().z;
      polygon.SetAreaIndex(areas.Add(std::move(record)));
    } catch (const std::exception&) {
      // One element that cannot be described does not stop the others.
    }
  }
}

void BuildLayeredMeshModel(Object_2D& document) {
  BuildLayerAreaPolygons(document);
  BuildLayeredMesh(document);
  BuildMeshAreaFields(document);
}

}  // namespace morvis
