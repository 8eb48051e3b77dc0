#pragma once
// The geometry lists of the 3-D boundary model seen as one scene, and the
// three selections over it that SEL changes and the views show: vertices
// ("V"), edges ("E") and surfaces ("S").
#include "kernel/lists/sets/geo_union.h"
#include "kernel/polygons/surfaces.h"

namespace morvis {

class Vertex_List;
class Edge_List;
class Triangle_List;
class Volume_List_BREP;

/// References to the document's geometry lists (not owned).
class tScene_Geometry_BREP {
 public:
  Edge_List* Edges = nullptr;
  Triangle_List* Triangles = nullptr;
  Vertex_List* Vertices = nullptr;
  tSurface_List* Surfaces = nullptr;
  Volume_List_BREP* Volumes = nullptr;
};

/// The vertex, edge and surface selections of a scene; owns them. The scene
/// must hold its vertex, edge and surface lists when this is made.
class tSceneSelection {
 public:
  explicit tSceneSelection(tScene_Geometry_BREP& scene);

  tScene_Geometry_BREP& Scene() const { return *scene_; }
  /// Empties the surface, edge and vertex selections, in that order.
  void Clear();

  TEdgeSelection EdgeSelection;
  TVertexSelection VertexSelection;
  tSurfaceSelection SurfaceSelection;

 private:
  tScene_Geometry_BREP* scene_;
};

}  // namespace morvis
