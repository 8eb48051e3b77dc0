#pragma once
// Extrusion of a surface: every plane patch of the surface is copied along a
// direction and the copy filled as a new plane patch. Only the far faces are
// made; no side faces and no edges between the old and new vertices.
#include <memory>

#include "kernel/global/point3.h"
#include "kernel/polygons/volumes.h"

namespace morvis {

/// Extrudes surface `surface_index` of the surface list under `volumes` (its
/// triangles, edges and vertices are the model's) by `height` along
/// `direction` ((0, 0, 0): each patch along its own normal). Each new patch
/// is filed as a surface of its own and its index entered into `volume`
/// (made here, not added to the volume list). A surface index outside the
/// list raises the internal error. False when the move is zero, a boundary
/// edge is not a model edge, or a new patch cannot be built; the last
/// patch's success is the result.
bool ExtrudeSurface(int surface_index, Volume_List_BREP& volumes, std::unique_ptr<tVolume>& volume,
                    const Point3& direction, long double height);

}  // namespace morvis
