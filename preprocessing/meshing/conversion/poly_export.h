#pragma once
// The model as the mesher's planar straight-line graph ("a_poly.pol"): the
// key points, the edges (a curved edge cut into straight pieces), the seed
// points of the holes and of the areas with their maximum triangle areas.
//
// Numbering the mesh read back relies on:
//   - the boundary marker of every segment is the number of the geometry edge
//     it comes from, so a curved edge cut into n pieces does not shift the
//     numbers of the edges after it;
//   - the regional attribute of area r is its position among the areas that
//     are not holes, counted from 1 in list order.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "kernel/global/point3.h"
#include "preprocessing/triangle/poly_writer.h"

namespace morvis {

class Vertex_List;
class Edge_List;
class Composite_List;

/// A model that cannot be written as a graph (an edge naming a vertex that
/// does not exist); the text is for the user.
class PolyExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The point of the cubic Bezier curve p0, c1, c2, p3 at parameter t:
/// p0·u³ + 3·c1·t·u² + 3·c2·t²·u + p3·t³ with u = 1 − t (x and y; z of p0).
Point3 BezierPoint(const Point3& p0, const Point3& c1, const Point3& c2, const Point3& p3, long double t);

/// The graph of the model. Points: every vertex from 1 that has a record, in
/// list order, then the inner points of the curved edges in edge order. A
/// straight edge from a vertex to itself bounds nothing and is left out. An
/// area whose maximum triangle area is 0 gets `default_max_area`.
/// Throws PolyExportError.
PlanarGraph BuildPolyGraph(const Vertex_List& vertices, const Edge_List& edges, const Composite_List& areas,
                           long double default_max_area);

/// Writes the graph of the model to `file` (23-column reals, CR LF). False
/// with `error` when the model or the file cannot be written; a file that
/// could not be written whole is removed, so no stale or partial graph is
/// left to be meshed.
bool Save_POLY(const std::filesystem::path& file, const Vertex_List& vertices, const Edge_List& edges,
               const Composite_List& areas, long double default_max_area, std::string& error);

}  // namespace morvis
