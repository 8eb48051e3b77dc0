#pragma once
// Moving a mesh read from the mesher's files into the document's mesh lists.
// Everything that could stop the move half-way is checked first, so the
// document either takes the whole mesh or keeps the one it had.
#include <filesystem>
#include <string>
#include <string_view>

#include "preprocessing/triangle/triangle_mesh.h"

namespace morvis {

class Object_2D;

/// What the mesh lists cannot hold: an edge given twice (the edge list keeps
/// one edge per pair of nodes). Empty when the mesh can be stored.
std::string CheckMeshForDocument(const TriangleMesh& mesh);

/// Replaces the document's mesh: node k becomes mesh vertex k (at z = 0),
/// edge g mesh edge g with the default condition block and `Marker` = its
/// marker (the geometry edge number), triangle t element t with its corners,
/// its edges N1–N2, N2–N3, N1–N3 (-1 where missing), region = its regional
/// attribute and type 1. The mesh is 3-node afterwards (base counts 0), the
/// document meshed and not solved. The mesh must have passed
/// CheckMeshForDocument.
void StoreMesh(Object_2D& document, const TriangleMesh& mesh);

/// Reads <base>.nod, .edg and .ele from `folder` and stores them. False with
/// `message` when a file is missing, short or wrong; the document is then
/// unchanged.
bool ReadTriangleOutput(Object_2D& document, const std::filesystem::path& folder, std::string_view base,
                        std::string& message);

}  // namespace morvis
