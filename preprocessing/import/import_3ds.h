#pragma once
// IMPORT of 3DS files: the mesh objects become vertices, triangles and the
// visible edges of the triangles, appended to the document. Imported vertices
// are never merged with existing ones.
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "preprocessing/import/tds_file_reader.h"

namespace morvis {

class Object_2D;

/// The lists one import builds before anything reaches the document: vertices
/// numbered from 0 (no placeholder), edges and triangles over them.
struct Import3DSLists {
  Vertex_List vertices;
  Edge_List edges{&vertices};
  Triangle_List triangles{&vertices};
};

/// Converts the objects into `lists`. False with the reason as the last
/// warning (code -1): a face naming a vertex its object does not have, a
/// face repeating an earlier one (a double-sided model), or any other fault.
bool Convert3DSMeshes(const std::vector<MeshObject3DS>& objects, Import3DSLists& lists);

/// Reads the file and converts it; false with the reason as the last warning.
bool Load3DSLists(const std::filesystem::path& file, Import3DSLists& lists);

/// Appends what the file holds to the document (vertices, then edges, then
/// triangles); false with the reason as the last warning, the document
/// untouched. An import whose vertices would lie on triangles of the document
/// is refused: the triangle list deletes a triangle a new vertex lies on.
bool Import3DS(const std::filesystem::path& file, Object_2D& document);

}  // namespace morvis
