#pragma once
// What an undo snapshot's project file does not hold, kept in memory beside
// it for the rest of the session: the mesh with its results and solved state
// (MeshCopy); the model's records to the last bit, with the vertices'
// normals and the areas' material links (ModelRecords); the current time and
// frequency intervals; and what other parts of the program keep of the
// solution shown (companions: the result lists, the run read, registered
// from outside the kernel). Undo reads the snapshot file and then puts the
// supplement back, so that the model is the one it was at that step, mesh
// and solution included, whichever road the Undo came by.
//
// A snapshot this session did not take (one named by a project's undo log
// from an earlier session) has no supplement: its areas are matched with
// the material base without a question, and it comes back without a mesh.
// Copies equal to those of the snapshot before are shared with it; the
// undo object gives the oldest up when they take too much memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/document/project/mesh_copy.h"
#include "kernel/document/project/model_records.h"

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
  /// before, or nullptr) lends its copies where they are the same. A new
  /// copy of a mesh larger than `budget` bytes is not made at all: it would
  /// take that memory first and be given up after.
  static std::shared_ptr<SnapshotSupplement> Take(const Object_2D& document, const SnapshotSupplement* previous,
                                                  std::size_t budget);

  /// Puts the supplement back into `document`, just read from the snapshot's
  /// file. Returns a note for the user when a copy had been given up for
  /// memory (what the file gave stands for it), else empty.
  std::string PutBack(Object_2D& document) const;

  /// The copies, each shared with the supplements of other snapshots of the
  /// same state; nullptr when there is none (no mesh) or it was given up.
  const std::shared_ptr<const MeshCopy>& Mesh() const { return mesh_; }
  const std::shared_ptr<const ModelRecords>& Records() const { return records_; }
  /// Give a copy up (memory); PutBack then says so.
  void DropMesh();
  void DropRecords();

 private:
  std::shared_ptr<const MeshCopy> mesh_;
  std::shared_ptr<const ModelRecords> records_;
  bool mesh_dropped_ = false;
  bool records_dropped_ = false;
  std::int32_t current_time_interval_ = 0;
  std::int32_t current_omega_interval_ = 0;
  std::vector<std::shared_ptr<const SnapshotCompanion>> companions_;
};

/// For a snapshot without a supplement: its areas matched with the base
/// without a question (RelinkAreaMaterials).
void PutBackWithoutSupplement(Object_2D& document);

/// The notes PutBack gives for a copy given up.
extern const char* const kMeshNotKeptNote;
extern const char* const kRecordsNotKeptNote;

}  // namespace morvis
