/*
 * Ties three selections to one scene's lists and empties them together.
 */
#include "kernel/document/selection/scene_selection.h"

namespace morvis {

// Triangles and Volumes may still be null; the scene must outlive this object.
tSceneSelection::tSceneSelection(tScene_Geometry_BREP& scene)
    : EdgeSelection(*scene.Edges, "E"),
      VertexSelection(*scene.Vertices, "V"),
      SurfaceSelection(*scene.Surfaces, "S"),
      scene_(&scene) {}

void tSceneSelection::Clear() {
  SurfaceSelection.Clear();
  EdgeSelection.Clear();
  VertexSelection.Clear();
}

}  // namespace morvis
