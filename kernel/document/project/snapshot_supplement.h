#pragma once
// What an undo snapshot's project file does not hold, kept in memory beside
// it for the rest of the session: the mesh with its results and solved state
// (MeshCopy); the records of the key points, edges, areas, intervals and
// time-function values as they were, to the last bit (the file keeps 15
// digits of each real, and nothing of selections, use counts or the
// material records the areas were given); which areas were linked to the
// material base; the current time and frequency intervals; and what other
// parts of the program keep of the solution shown (companions: the result
// lists, the run read, registered from outside the kernel). Undo reads the
// snapshot file and then puts the supplement back, so that the model is the
// one it was at that step, mesh and solution included, whichever road the
// Undo came by.
//
// A snapshot this session did not take (one named by a project's undo log
// from an earlier session) has no supplement: its areas are matched with
// the material base without a question, and it comes back without a mesh.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/document/project/mesh_copy.h"
#include "kernel/document/values/coeff_list.h"
#include "kernel/document/values/interval_list.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/records/edge_data.h"
#include "kernel/lists/records/vertex_data.h"

namespace morvis {

class Object_2D;

/// State of another part of the program, kept with a snapshot.
class SnapshotCompanion {
 public:
  virtual ~SnapshotCompanion() = default;
  /// Puts the kept state back; called once the document, its materials and
  /// its mesh are back (Solved tells whether a solution came back with them).
  virtual void PutBack(Object_2D& document) const = 0;
};

using SnapshotCompanionMaker = std::function<std::shared_ptr<const SnapshotCompanion>(const Object_2D& document)>;

/// Registers the maker of a companion under `name` (a later one under the
/// same name replaces it; an empty maker removes it).
void SetSnapshotCompanion(const std::string& name, SnapshotCompanionMaker maker);

class SnapshotSupplement {
 public:
  /// Of `document` as it is now. `previous` (the supplement of the snapshot
  /// before, or nullptr) lends its mesh copy when the mesh is the same.
  static std::shared_ptr<SnapshotSupplement> Take(const Object_2D& document, const SnapshotSupplement* previous);

  /// Puts the supplement back into `document`, just read from the snapshot's
  /// file (a list the file gave with another count or other ends keeps what
  /// the file gave). Returns a note for the user when the mesh could not
  /// come back (it was given up for memory), else empty.
  std::string PutBack(Object_2D& document) const;

  /// The mesh copy, shared with the supplements of other snapshots of the
  /// same mesh; nullptr when the document had none or it was given up.
  const std::shared_ptr<const MeshCopy>& Mesh() const { return mesh_; }
  /// Gives the mesh copy up (memory); PutBack then says so.
  void DropMesh();

 private:
  void PutBackGeometry(Object_2D& document) const;
  void PutBackAreas(Object_2D& document) const;
  void PutBackIntervals(Object_2D& document) const;

  std::shared_ptr<const MeshCopy> mesh_;
  bool mesh_dropped_ = false;
  std::vector<std::optional<VertexData>> vertices_;
  std::vector<std::optional<EdgeData>> edges_;
  std::vector<SubAreaPoint> areas_;  // linked when MaterialIndex >= 0
  std::vector<IntervalData> time_intervals_, omega_intervals_;
  std::unique_ptr<TCoeffList> coefficients_;
  std::int32_t current_time_interval_ = 0;
  std::int32_t current_omega_interval_ = 0;
  std::vector<std::shared_ptr<const SnapshotCompanion>> companions_;
};

/// For a snapshot without a supplement: its areas matched with the base
/// without a question (RelinkAreaMaterials).
void PutBackWithoutSupplement(Object_2D& document);

/// "Сетка этого шага ..." : the note PutBack gives when the mesh was given up.
extern const char* const kMeshNotKeptNote;

}  // namespace morvis
