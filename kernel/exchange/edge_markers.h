#pragma once
// Which geometry edge every mesh edge lies on: the boundary marker of
// data12.txt, which the solvers take as the row of gr.txt whose conditions
// the mesh edge carries. Meshing stores the full geometry edge number in the
// mesh edge's `Marker` (0 inside an area); it is written whole, never cut to
// a byte, so edge k + 256 does not take the conditions of edge k.
#include <cstdint>
#include <vector>

namespace morvis {

class Object_2D;

/// Entry k (k = 1..mesh edges) is the geometry edge under mesh edge k, 0 for
/// an edge inside an area; entry 0 is unused. Raises SolverInputRefusal for a
/// marker that names no geometry edge (a mesh older than the geometry).
std::vector<std::int32_t> MeshEdgeMarkers(const Object_2D& document);

}  // namespace morvis
