/*
 * Collects the geometry edge number of each mesh edge into a vector indexed like the mesh edge
 * list, refusing numbers outside the geometry.
 */
#include "kernel/exchange/edge_markers.h"

#include <algorithm>
#include <string>

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/solver_input_error.h"

namespace morvis {

std::vector<std::int32_t> MeshEdgeMarkers(const Object_2D& document) {
  const Edge_List& mesh = document.MeshEdges;
  const long long geometry_edges = document.Edges.Count() - 1;
  // At least one entry is made, so entry 0 exists even for an empty mesh list.
  std::vector<std::int32_t> markers(static_cast<size_t>(std::max(mesh.Count(), 1)), 0);
  for (int e = 1; e < mesh.Count(); ++e) {
    const EdgeData* edge = mesh.GetItem(e);
    // An empty record keeps marker 0 here; Data12Text refuses it later through MeshEdge.
    if (!edge) continue;
    const long long marker = edge->Conditions.Marker;
    // With 5 items in Edges, placeholder included, markers 0 to 4 pass and 5 is refused.
    if (marker < 0 || marker > geometry_edges)
      throw SolverInputRefusal("ребро сетки " + std::to_string(e) + ": маркер " + std::to_string(marker) +
                               " не является номером ребра модели (1.." + std::to_string(geometry_edges) +
                               "); перестройте сетку");
    markers[static_cast<size_t>(e)] = static_cast<std::int32_t>(marker);
  }
  return markers;
}

}  // namespace morvis
