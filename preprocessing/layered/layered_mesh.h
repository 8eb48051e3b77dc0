#pragma once
// The layered mesh of a LAYERS task. MESH meshes the flattened union of all
// layers once (the source lists, layered_source.h); these builds then turn
// that 2-D mesh into the mesh of the stack: one copy of every triangle per
// level, at height z = level (the level number, not a thickness), kept where
// an area of that level covers it.
//
// Afterwards the document's mesh lists hold only in-area triangles:
//   - element Region: the 2-D element's region (its area among the source
//     areas that are not holes, from 1); Type 1, or 0 when the copy one level
//     down (same 2-D element) lies in an area too;
//   - every copy of a mesh edge keeps the 2-D edge's boundary `Marker`;
//   - one mesh area polygon (a triangle field) and one mesh area record per
//     element, in element order; the polygon's Layer is the level, Mark the
//     element's Type, ParentIndex the source polygon it lies in.
//
// Every build raises on a fault it cannot step over; MESH reports it. Each
// is linear in the elements times the levels, and ends at a stop request.
#include <stdexcept>

namespace morvis {

class Object_2D;
class Vertex_List;
class Edge_List;
class Element_List_Old;

/// What a build throws when a stop request ends it (its text ends with the
/// stop's message, "Выполнение остановлено по запросу").
class LayeredMeshStopped : public std::runtime_error {
 public:
  LayeredMeshStopped();
};

/// Area polygons of the source geometry for every level: each source
/// polygon is copied to every level n >= 1 whose real geometry has an area
/// (or hole) over its seed, with that area's record; level 0 keeps the source
/// polygons that lie in a real area of layer 0 (taking its record) and loses
/// the others together with their source areas.
void BuildLayerAreaPolygons(Object_2D& document);

/// The 2-D mesh copied onto every level and cut to the areas of that level;
/// replaces the document's mesh vertex, edge and element lists.
void BuildLayeredMesh(Object_2D& document);

/// Rebuilds the three lists from the elements whose Region is >= 0 (visited
/// from the last to the first), keeping only the vertices and edges they use
/// (edge markers kept). The element list gets no placeholder.
void CompactLayeredMesh(Vertex_List& vertices, Edge_List& edges, Element_List_Old& elements);

/// One triangular mesh area polygon and one mesh area record per element
/// (the record copied from the source area the element lies in). An element
/// that lies in no source polygon is skipped.
void BuildMeshAreaFields(Object_2D& document);

/// The three builds in order, as MESH runs them after meshing a LAYERS task.
void BuildLayeredMeshModel(Object_2D& document);

}  // namespace morvis
