#pragma once
// Drawings for the export tests, built straight into a document.
#include <string>

#include "kernel/document/project/object_2d.h"

namespace morvis::testing {

/// A closed rectangle of four new vertices and edges at height z.
inline void AddRectangle(Object_2D& document, long double x0, long double y0, long double x1, long double y1,
                         long double z) {
  const int a = document.Vertices.AddVertex(x0, y0, z);
  const int b = document.Vertices.AddVertex(x1, y0, z);
  const int c = document.Vertices.AddVertex(x1, y1, z);
  const int d = document.Vertices.AddVertex(x0, y1, z);
  document.Edges.AddEdge(a, b);
  document.Edges.AddEdge(b, c);
  document.Edges.AddEdge(c, d);
  document.Edges.AddEdge(d, a);
}

/// An area (or hole) with its polygon at the seed point; the area's index.
inline int AddAreaAt(Object_2D& document, long double x, long double y, long double z, bool hole) {
  const int field = document.Fields.AddFieldAtPoint({x, y, z});
  if (field < 0) return -1;
  const int area = document.Areas.AddAreaPoint(hole, hole ? "" : "Область", x, y, z);
  Skew_field* polygon = document.Fields.GetItem(field);
  polygon->SetAreaIndex(area);
  polygon->SetHole(hole ? 1 : 0);
  return area;
}

}  // namespace morvis::testing
