#pragma once
// The meshed cross-section of a LAYERS task extruded into the layered (prism)
// model that the 3-D view and the layered solver files read: the mesh's
// walls, tops and prisms over the layer stack, the 6-node mesh, and the mesh
// vertices' element links.
//
// The extrusion rewrites the mesh in place (the layer index each vertex holds
// in z becomes a height, the 3-node triangles become 6-node ones), so a mesh
// is extruded once: extruding it again would stack a second model over the
// first and list every vertex's elements twice. A new MESH gives a mesh that
// can be extruded, with the layers as they are then.
namespace morvis {

class Object_2D;

enum class MeshExtrusion {
  kExtruded,          // done
  kNoLayeredMesh,     // not a LAYERS task, or no mesh
  kAlreadyExtruded,   // the mesh is the layered model already
  kAlreadyQuadratic,  // the mesh is 6-node without being extruded
  kRefusedByLayers,   // the layer build refused (it showed why); nothing changed
};

/// Extrudes the document's mesh; on any outcome but kExtruded the document
/// is unchanged.
MeshExtrusion ExtrudeLayeredMesh(Object_2D& document);

/// Why the mesh was not extruded, as the window tells it (UTF-8); nullptr
/// for kExtruded and for kRefusedByLayers, whose reason was shown already.
const char* MeshExtrusionRefusal(MeshExtrusion outcome);

}  // namespace morvis
