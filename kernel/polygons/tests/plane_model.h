#pragma once
// A drawing for tests: the model lists as the document holds them (the
// placeholders at index 0) and the area polygons over them.
#include <initializer_list>
#include <utility>
#include <vector>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/layers.h"
#include "kernel/polygons/skew_fields.h"

namespace morvis::testing {

struct PlaneModel {
  PlaneModel() {
    vertices.AddVertex(0, 0, 0);
    vertices.SetPlanarFlag(1);
    edges.AddEdge(0, 0);
    areas.AddAreaPoint(true, "", 0, 0, 0);
    layers.Add(1);
  }

  int Vertex(long double x, long double y, long double z = 0) { return vertices.AddVertex(x, y, z); }

  /// A closed loop through the points (new vertices), edges in order.
  std::vector<int> Loop(std::initializer_list<std::pair<long double, long double>> points, long double z = 0) {
    std::vector<int> v;
    for (const auto& [x, y] : points) v.push_back(Vertex(x, y, z));
    for (size_t k = 0; k < v.size(); ++k) edges.AddEdge(v[k], v[(k + 1) % v.size()]);
    return v;
  }

  Vertex_List vertices;
  Edge_List edges{&vertices};
  Composite_List areas;
  TMV_Layers layers;
  Skew_fields fields{&vertices, &layers, &areas, &edges};
};

}  // namespace morvis::testing
