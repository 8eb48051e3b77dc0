#pragma once
// A document for view tests: the lists a view port reads, with the
// placeholders at index 0 as the project document holds them, and helpers
// that build a drawing, its areas and a mesh by hand.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/layers.h"
#include "kernel/polygons/skew_fields.h"
#include "ui/viewport/document/view_document.h"

namespace morvis::testing {

class ViewTestDocument : public ViewDocument {
 public:
  ViewTestDocument() {
    vertices.AddVertex(0, 0, 0);
    vertices.SetPlanarFlag(1);
    edges.AddEdge(0, 0);
    areas.AddAreaPoint(true, "", 0, 0, 0);
    layers.Add(1);
    mesh_vertices.AddVertex(0, 0, 0);
    mesh_vertices.SetPlanarFlag(1);
    mesh_edges.AddEdge(0, 0);
    mesh_elements.Add();
    mesh_areas.AddAreaPoint(true, "", 0, 0, 0);
    mesh_layers.Add(1);
  }

  int Vertex(long double x, long double y, long double z = 0) { return vertices.AddVertex(x, y, z); }
  int Edge(int a, int b) { return edges.AddEdge(a, b); }

  /// A closed loop through new vertices, edges in order.
  std::vector<int> Loop(std::initializer_list<std::pair<long double, long double>> points, long double z = 0) {
    std::vector<int> v;
    for (const auto& [x, y] : points) v.push_back(Vertex(x, y, z));
    for (size_t k = 0; k < v.size(); ++k) Edge(v[k], v[(k + 1) % v.size()]);
    return v;
  }

  /// The area polygon around (x, y) with a new area record of that name and
  /// colour; the field's index.
  int Area(long double x, long double y, const std::string& name, std::int32_t colour) {
    const int field = fields.AddFieldAtPoint({x, y, 0});
    const int area = areas.AddAreaPoint(false, name, x, y, 0);
    areas.GetItem(area).Color = colour;
    areas.GetItem(area).MaterialName = "Материал не задан";
    fields.GetItem(field)->SetAreaIndex(area);
    return field;
  }

  /// A mesh node; its index.
  int Node(long double x, long double y) { return mesh_vertices.AddVertex(x, y, 0); }

  Vertex_List& Vertices() override { return vertices; }
  Edge_List& Edges() override { return edges; }
  Composite_List& Areas() override { return areas; }
  Skew_fields& Fields() override { return fields; }
  Vertex_List& MeshVertices() override { return mesh_vertices; }
  Edge_List& MeshEdges() override { return mesh_edges; }
  Element_List_Old& MeshElements() override { return mesh_elements; }
  Skew_fields& MeshFields() override { return mesh_fields; }
  Skew_fields* SourceFields() override { return source_fields; }
  std::uint8_t TaskClass() const override { return task_class; }
  std::int32_t CurrentLayer() const override { return current_layer; }
  bool Meshed() const override { return meshed; }
  bool HasResults() const override { return has_results; }
  long double LengthUnitFactor() const override { return length_unit_factor; }

  Vertex_List vertices;
  Edge_List edges{&vertices};
  Composite_List areas;
  TMV_Layers layers;
  Skew_fields fields{&vertices, &layers, &areas, &edges};

  MeshVertex_List mesh_vertices{vertices};
  Edge_List mesh_edges{&mesh_vertices};
  Element_List_Old mesh_elements;
  Composite_List mesh_areas;
  TMV_Layers mesh_layers;
  Skew_fields mesh_fields{&mesh_vertices, &mesh_layers, &mesh_areas, &mesh_edges};

  Skew_fields* source_fields = nullptr;
  std::uint8_t task_class = 0;
  std::int32_t current_layer = 0;
  bool meshed = false;
  bool has_results = false;
  long double length_unit_factor = 1.0L;
};

}  // namespace morvis::testing
