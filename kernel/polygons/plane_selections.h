#pragma once
// Geometric selections that the flat-face triangulation relies on: the
// vertices and edges in one plane, their coordinates in that plane, the part
// of a plane inside a contour, and a standalone copy of a selection.
#include <memory>

#include "kernel/global/point3.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/sets/geo_union.h"
#include "kernel/lists/notices/mapping_list.h"
#include "kernel/lists/containers/vertex_list.h"

namespace morvis {

/// The plane through P1, P2, P3 with n = (P3 − P1) × (P2 − P1) (not
/// normalised): vertices with |(v − P1)·n| below the tolerance ("VERTEX_PLANE",
/// the placeholder too) and the edges with both ends among them
/// ("EDGE_PLANE"). The measure scales with |n|. False, and no selections, for
/// collinear points.
bool SelectCoplanar(Vertex_List& vertices, Edge_List& edges, const Point3& p1, long double tolerance,
                    std::unique_ptr<TEdgeSelection>& edge_selection,
                    std::unique_ptr<TVertexSelection>& vertex_selection, const Point3& p2, const Point3& p3);

/// Coordinates (α, β) of every selected vertex in the basis u = c1 − c0,
/// w = c2 − c0 of its first three members: vertex k of `projected` is
/// (α, β, 0) for member k, and `mapping` gets (model index, k). False (no
/// outputs) with fewer than 3 members or 4 vertex records, and when the first
/// three members do not span a plane.
bool ProjectToPlane(const Vertex_List& vertices, const TVertexSelection& selection,
                    std::unique_ptr<Vertex_List>& projected, tMappingList& mapping);

/// The coplanar vertices inside (or on) the contour whose vertices are
/// `contour`, in the plane of P1, P2, P3 ("INAREA_VERTEXES"), and the edges
/// between them ("INAREA_EDGES"). A contour vertex off the plane gives false
/// and the last warning "Точки выделения не лежат на одной плоскости" (code -1).
bool RefineAreaSelection(Vertex_List& vertices, Edge_List& edges, const Point3& p1,
                         std::unique_ptr<TEdgeSelection>& edge_selection,
                         std::unique_ptr<TVertexSelection>& vertex_selection, const TVertexSelection& contour,
                         const Point3& p2, const Point3& p3);

/// A standalone copy of selected vertices and edges. The edge list follows
/// the vertex list, so it is declared after it and goes first.
struct CopiedGeometry {
  std::unique_ptr<Vertex_List> vertices;
  std::unique_ptr<Edge_List> edges;
  tMappingList vertex_mapping;  // (model index, copy index)
  tMappingList edge_mapping;
};

/// Copies the selected vertices (as points) and the selected edges whose
/// ends were both copied; false when an edge had to be left out.
bool CopySelectedGeometry(const Vertex_List& vertices, const Edge_List& edges,
                          const TVertexSelection& vertex_selection, const TEdgeSelection& edge_selection,
                          CopiedGeometry& copy);

}  // namespace morvis
