#pragma once
// The document's 3-node mesh turned into the 6-node mesh the solvers compute
// on, numbered as the solvers number their refined mesh: with c mesh vertices
// and E mesh edges before the conversion (both counting the placeholder), the
// mid-edge node of edge g is vertex c − 1 + g and the second half of edge g
// is edge E − 1 + g. The base counts of the two lists (c and E) mark where
// the added items start; they are 0 on a mesh that was never converted.
namespace morvis {

class Object_2D;

/// True when the mesh lists already hold the 6-node mesh.
bool IsQuadraticMesh(const Object_2D& document);

/// Converts the mesh in place: a mid node at the mean of each edge's ends
/// (x, y and z), each edge (V1, V2) cut into (V1, M), which keeps its
/// condition block, and a new (M, V2) with the default block; every
/// element's mid nodes and second-half edges; every mesh area polygon's
/// chains through the mid nodes and half edges. Runs once per mesh: on a
/// mesh that is already 6-node it changes nothing and returns false (a
/// second conversion would cut the halves again and break the numbering).
bool BuildQuadraticMesh(Object_2D& document);

/// For a layered mesh: records in every mesh vertex the layered elements
/// (prisms, counted over all mesh layers in order) whose face polygons use it.
void BuildVertexElementLinks(Object_2D& document);

}  // namespace morvis
