#pragma once
// The Triangle route of MESH: the model goes to the mesher as "a_poly.pol"
// in the "solvers" folder, the helper program tri_main meshes it with the
// switches of triangle.ini there, and the node, edge and element files come
// back into the document's mesh lists.
#include <string_view>

#include "preprocessing/meshing/mesh_outcome.h"
#include "preprocessing/triangle/tri_main_runner.h"

namespace morvis {

class Object_2D;

inline constexpr std::string_view kMeshBaseName = "a_poly";

/// Meshes the document (load false) or, with load true, reads the mesher
/// files already in "solvers" without running the mesher; the .pol file is
/// written in both cases. Any failure (switches refused by the check, area
/// bounds asking for a mesh that the mesher, or morvis after it, cannot hold
/// in `run_options.memory_limit` (mesh_size_bound.h), the .pol file not
/// written, the mesher failing, crashing, running too long or out of memory
/// (said with the cause: the area bounds, the angle or the geometry),
/// output files missing or wrong) gives status 2 with the reason and leaves
/// the document as it was. On success the mesh lists hold the new 3-node
/// mesh, the document is meshed and not solved, and areas whose maximum
/// triangle area was 0 take the "a" value of triangle.ini. Status 1 carries
/// remarks: switches of triangle.ini that were not passed to the mesher, and
/// triangles that fell in no area.
MeshOutcome RunTriangleMesher(Object_2D& document, bool load, std::string_view base = kMeshBaseName,
                              const MesherRunOptions& run_options = {});

}  // namespace morvis
