#pragma once
// The source lists of a LAYERS task: the edges of every layer drawn into one
// plane (z = 0) and cut where they cross, with one source area per closed
// region. MESH meshes these instead of the drawing, so that the one 2-D mesh
// follows the outline of every layer.
#include <memory>

namespace morvis {

class Object_2D;
class Vertex_List;
class Edge_List;
class Composite_List;
class Skew_fields;

/// Replaces the document's source lists (SourceVertices, SourceEdges,
/// SourceAreas, SourceFields) by the flattened drawing. When the drawing has
/// hole polygons, a source area is a hole unless some layer covers its seed
/// with an area (a hole of one layer only is cut from that level later, by
/// the layered mesh). A source area takes the smallest maximum triangle area
/// of the areas over it. The drawing is not changed.
void ChangeSourceAsLayers(Object_2D& document);

/// ChangeSourceAsLayers for one meshing run: the new source lists stand in
/// the document while the run lasts, and the old ones come back unless the
/// run commits, so a failed run leaves a layered mesh with the source lists
/// it was built from.
class ScopedLayeredSource {
 public:
  explicit ScopedLayeredSource(Object_2D& document);
  ~ScopedLayeredSource();
  ScopedLayeredSource(const ScopedLayeredSource&) = delete;
  ScopedLayeredSource& operator=(const ScopedLayeredSource&) = delete;

  /// Keeps the new source lists.
  void Commit();

 private:
  void Restore();

  Object_2D& document_;
  bool committed_ = false;
  bool had_source_ = false;
  // The old lists, in the order the document declares them.
  std::unique_ptr<Vertex_List> vertices_;
  std::unique_ptr<Edge_List> edges_;
  std::unique_ptr<Composite_List> areas_;
  std::unique_ptr<Skew_fields> fields_;
};

}  // namespace morvis
