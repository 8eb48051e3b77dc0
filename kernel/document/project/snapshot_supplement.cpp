/*
 * Takes a supplement of the document as it stands and later writes it back after the snapshot's
 * file has been read. Take compares the document with the previous supplement and shares its mesh
 * and record copies where they still match, otherwise it makes new ones. Dropping a copy leaves a
 * flag behind, which PutBack turns into the note for the user. The companion makers sit in one
 * registry shared by the whole process, and Take runs them for each supplement.
 */
#include "kernel/document/project/snapshot_supplement.h"

#include <map>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"

namespace morvis {
namespace {

// Built on the first call, so a maker registered during another file's static initialisation still
// finds a constructed map.
std::map<std::string, SnapshotCompanionMaker>& CompanionMakers() {
  static std::map<std::string, SnapshotCompanionMaker> makers;
  return makers;
}

// Anything of a mesh at all, the flattened drawing of a layered task too.
bool HasMeshPart(const Object_2D& document) {
  // A vertex or element count of 1 is not enough to make a mesh, while a single field is.
  return document.Meshed || document.Solved || document.MeshVertices.Count() > 1 || document.MeshElements.Count() > 1 ||
         document.MeshFields.Count() > 0 || document.HasSourceGeometry;
}

}  // namespace

const char* const kMeshNotKeptNote =
    "Сетка и решение этого шага не сохранены для отмены (не хватило памяти): постройте сетку снова (MESH)";
const char* const kRecordsNotKeptNote =
    "Точные значения этого шага не сохранены для отмены (не хватило памяти): числа взяты из файла автосохранения "
    "(15 знаков), нормали вершин и выделение не восстановлены";

void SetSnapshotCompanion(const std::string& name, SnapshotCompanionMaker maker) {
  if (maker)
    CompanionMakers()[name] = std::move(maker);
  else
    CompanionMakers().erase(name);
}

std::shared_ptr<SnapshotSupplement> SnapshotSupplement::Take(const Object_2D& document,
                                                             const SnapshotSupplement* previous, std::size_t budget) {
  auto kept = std::make_shared<SnapshotSupplement>();
  // Most commands leave the mesh alone, and many the records: one copy
  // serves every snapshot taken while it stays the same.
  if (HasMeshPart(document)) {
    // The budget limits new copies only: a mesh shared with the previous supplement is kept
    // whatever its size. If the previous one gave its mesh up, the pointer is null and a new copy
    // is considered again.
    const MeshCopy* before = previous != nullptr ? previous->mesh_.get() : nullptr;
    if (before != nullptr && (before->TakenOfUnchanged(document) || before->SameAs(document)))
      kept->mesh_ = previous->mesh_;
    else if (MeshCopy::BytesOf(document) > budget)
      kept->mesh_dropped_ = true;
    else
      kept->mesh_ = std::make_shared<const MeshCopy>(document);
  }
  const ModelRecords* records = previous != nullptr ? previous->records_.get() : nullptr;
  if (records != nullptr && records->SameAs(document))
    kept->records_ = previous->records_;
  else
    kept->records_ = std::make_shared<const ModelRecords>(document);
  kept->current_time_interval_ = document.CurrentTimeInterval;
  kept->current_omega_interval_ = document.CurrentOmegaInterval;
  // A maker may return null when it has nothing to keep; no companion is stored then.
  for (const auto& [name, maker] : CompanionMakers())
    if (std::shared_ptr<const SnapshotCompanion> companion = maker(document)) kept->companions_.push_back(companion);
  return kept;
}

void SnapshotSupplement::DropMesh() {
  // Without this return, a snapshot that never had a mesh would be flagged as having lost one, and
  // PutBack would report it.
  if (!mesh_) return;
  // Releases this supplement's share only; the memory is freed when the last supplement holding
  // the copy lets go.
  mesh_.reset();
  mesh_dropped_ = true;
}

void SnapshotSupplement::DropRecords() {
  if (!records_) return;
  records_.reset();
  records_dropped_ = true;
}

std::string SnapshotSupplement::PutBack(Object_2D& document) const {
  // Without records the model stays as read from the file, and only its area materials are linked
  // again.
  if (records_)
    records_->PutInto(document);
  else
    PutBackWithoutSupplement(document);
  if (mesh_) mesh_->PutInto(document);
  document.CurrentTimeInterval = current_time_interval_;
  document.CurrentOmegaInterval = current_omega_interval_;
  for (const auto& companion : companions_) companion->PutBack(document);
  std::string note = mesh_dropped_ ? kMeshNotKeptNote : "";
  if (records_dropped_) note += (note.empty() ? "" : "\r\n") + std::string(kRecordsNotKeptNote);
  return note;
}

void PutBackWithoutSupplement(Object_2D& document) { RelinkAreaMaterials(GlobalMaterialBase(), document.Areas); }

}  // namespace morvis
