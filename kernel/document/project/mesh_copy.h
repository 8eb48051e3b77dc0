#pragma once
// MeshCopy: the part of a document that its project file does not hold, the
// mesh with the results read into it (nodes, edges, elements, the mesh's area
// polygons and layered model, the flattened source drawing of a layered
// task) and the flags that say what it is (meshed, solved, layered), copied
// so that it can be put back into the same document later: Undo brings back
// a model with the mesh and the solution it had.
//
// A copy owns lists of its own, built like the document's, so every index in
// it means what it meant in the document.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/layers.h"
#include "kernel/polygons/skew_fields.h"

namespace morvis {

class Object_2D;

class MeshCopy {
 public:
  /// A copy of the mesh part of `document` as it is now.
  explicit MeshCopy(const Object_2D& document);
  ~MeshCopy();
  MeshCopy(const MeshCopy&) = delete;
  MeshCopy& operator=(const MeshCopy&) = delete;

  /// Replaces the mesh part of `document` by this copy (the mesh is new to
  /// whoever held node numbers of the one it replaces).
  void PutInto(Object_2D& document) const;

  /// Whether `document` holds the same mesh part, record for record.
  bool SameAs(const Object_2D& document) const;

  /// Whether the document's mesh lists are still those this copy was taken
  /// of, by their change stamps alone (no record is compared).
  bool TakenOfUnchanged(const Object_2D& document) const;

  /// About how much memory the copy holds, in bytes.
  std::size_t Bytes() const { return bytes_; }
  /// About how much a copy of `document`'s mesh would hold, without making it.
  static std::size_t BytesOf(const Object_2D& document);

  bool Meshed() const { return meshed_; }

 private:
  struct Source;  // the flattened drawing of a layered task

  std::size_t CountBytes() const;

  bool meshed_ = false;
  bool solved_ = false;
  bool source_as_layers_ = false;
  std::uint64_t generation_ = 0;  // the document's mesh when taken
  std::uint64_t vertex_revision_ = 0;
  std::uint64_t element_revision_ = 0;

  Vertex_List vertices_;
  Edge_List edges_{&vertices_};
  Element_List_Old elements_;
  Composite_List areas_;
  TMV_Layers layers_;
  Skew_fields fields_{&vertices_, &layers_, &areas_, &edges_};
  std::int32_t vertex_base_count_ = 0;
  std::int32_t edge_base_count_ = 0;
  std::uint8_t vertex_planar_ = 0;
  std::unique_ptr<Source> source_;
  std::size_t bytes_ = 0;
};

}  // namespace morvis
