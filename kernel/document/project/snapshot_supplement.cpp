#include "kernel/document/project/snapshot_supplement.h"

#include <map>
#include <utility>

#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/material_lookup.h"
#include "kernel/materials/material_rules.h"

namespace morvis {
namespace {

std::map<std::string, SnapshotCompanionMaker>& CompanionMakers() {
  static std::map<std::string, SnapshotCompanionMaker> makers;
  return makers;
}

// Anything of a mesh at all, the flattened drawing of a layered task too.
bool HasMeshPart(const Object_2D& document) {
  return document.Meshed || document.Solved || document.MeshVertices.Count() > 1 ||
         document.MeshElements.Count() > 1 || document.MeshFields.Count() > 0 || document.HasSourceGeometry;
}

std::vector<IntervalData> Intervals(const TIntervalList* list) {
  std::vector<IntervalData> all;
  for (int i = 0; list != nullptr && i < list->Count(); ++i) all.push_back(list->GetItem(i));
  return all;
}

void CopyIntervalsInto(const std::vector<IntervalData>& kept, TIntervalList* list) {
  if (list == nullptr || list->Count() != static_cast<int>(kept.size())) return;
  for (int i = 0; i < list->Count(); ++i) list->GetItem(i) = kept[static_cast<size_t>(i)];
}

// Whether the records of a list read back are those kept, item for item,
// by `same` (the file gives no empty items, and its own order).
template <class List, class Record, class Same>
bool SameItems(const List& list, const std::vector<std::optional<Record>>& kept, Same same) {
  if (list.Count() != static_cast<int>(kept.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    const Record* read = list.GetItem(i);
    const std::optional<Record>& was = kept[static_cast<size_t>(i)];
    if ((read == nullptr) != !was.has_value() || (read != nullptr && !same(*read, *was))) return false;
  }
  return true;
}

}  // namespace

const char* const kMeshNotKeptNote =
    "Сетка и решение этого шага не сохранены для отмены (не хватило памяти): постройте сетку снова (MESH)";

void SetSnapshotCompanion(const std::string& name, SnapshotCompanionMaker maker) {
  if (maker)
    CompanionMakers()[name] = std::move(maker);
  else
    CompanionMakers().erase(name);
}

std::shared_ptr<SnapshotSupplement> SnapshotSupplement::Take(const Object_2D& document,
                                                             const SnapshotSupplement* previous) {
  auto kept = std::make_shared<SnapshotSupplement>();
  if (HasMeshPart(document)) {
    // Most commands leave the mesh alone: one copy serves every snapshot
    // taken while it stays the same.
    const MeshCopy* before = previous != nullptr ? previous->mesh_.get() : nullptr;
    if (before != nullptr && (before->TakenOfUnchanged(document) || before->SameAs(document)))
      kept->mesh_ = previous->mesh_;
    else
      kept->mesh_ = std::make_shared<const MeshCopy>(document);
  }
  for (int i = 0; i < document.Vertices.Count(); ++i) {
    const VertexData* vertex = document.Vertices.GetItem(i);
    kept->vertices_.push_back(vertex != nullptr ? std::optional(*vertex) : std::nullopt);
  }
  for (int i = 0; i < document.Edges.Count(); ++i) {
    const EdgeData* edge = document.Edges.GetItem(i);
    kept->edges_.push_back(edge != nullptr ? std::optional(*edge) : std::nullopt);
  }
  for (int i = 0; i < document.Areas.Count(); ++i) kept->areas_.push_back(document.Areas.GetItem(i));
  kept->time_intervals_ = Intervals(document.TimeIntervals.get());
  kept->omega_intervals_ = Intervals(document.OmegaIntervals.get());
  if (document.Coefficients) {
    kept->coefficients_ = std::make_unique<TCoeffList>();
    kept->coefficients_->Assign(*document.Coefficients);
  }
  kept->current_time_interval_ = document.CurrentTimeInterval;
  kept->current_omega_interval_ = document.CurrentOmegaInterval;
  for (const auto& [name, maker] : CompanionMakers())
    if (std::shared_ptr<const SnapshotCompanion> companion = maker(document)) kept->companions_.push_back(companion);
  return kept;
}

void SnapshotSupplement::DropMesh() {
  if (!mesh_) return;
  mesh_.reset();
  mesh_dropped_ = true;
}

std::string SnapshotSupplement::PutBack(Object_2D& document) const {
  PutBackGeometry(document);
  PutBackAreas(document);
  PutBackIntervals(document);
  if (mesh_) mesh_->PutInto(document);
  document.CurrentTimeInterval = current_time_interval_;
  document.CurrentOmegaInterval = current_omega_interval_;
  for (const auto& companion : companions_) companion->PutBack(document);
  return mesh_dropped_ ? kMeshNotKeptNote : std::string();
}

void SnapshotSupplement::PutBackGeometry(Object_2D& document) const {
  // The file gave the same points and lines with their reals cut to 15
  // digits: the records as they were replace them.
  if (SameItems(document.Vertices, vertices_, [](const VertexData&, const VertexData&) { return true; }))
    for (int i = 0; i < document.Vertices.Count(); ++i)
      if (VertexData* vertex = document.Vertices.GetItem(i)) *vertex = *vertices_[static_cast<size_t>(i)];
  // The edges name their time functions by the coefficient records' numbers:
  // the two come back together.
  const auto same_ends = [](const EdgeData& a, const EdgeData& b) { return a.V1 == b.V1 && a.V2 == b.V2; };
  if (!SameItems(document.Edges, edges_, same_ends)) return;
  for (int i = 0; i < document.Edges.Count(); ++i)
    if (EdgeData* edge = document.Edges.GetItem(i)) *edge = *edges_[static_cast<size_t>(i)];
  if (coefficients_) {
    if (!document.Coefficients) document.Coefficients = std::make_unique<TCoeffList>();
    document.Coefficients->Assign(*coefficients_);
  }
}

void SnapshotSupplement::PutBackAreas(Object_2D& document) const {
  if (static_cast<int>(areas_.size()) != document.Areas.Count()) {
    RelinkAreaMaterials(GlobalMaterialBase(), document.Areas);
    return;
  }
  // The base is no part of the undo: an area linked then takes its material
  // as the base holds it now; one that had none keeps what it had.
  MaterialObject* base = GlobalMaterialBase();
  for (int i = 0; i < document.Areas.Count(); ++i) {
    SubAreaPoint& area = document.Areas.GetItem(i);
    area = areas_[static_cast<size_t>(i)];
    if (i == 0 || area.MaterialIndex < 0) continue;
    area.MaterialIndex = -1;
    if (std::optional<FoundMaterial> found = FindMaterialByName(base, MaterialLookupName(area.MaterialName))) {
      area.MaterialIndex = found->Index;
      area.MaterialName = found->Record.Name;
      area.Material = std::move(found->Record);
      area.Material.Name = LimitMaterialName(area.MaterialName);
    }
  }
}

void SnapshotSupplement::PutBackIntervals(Object_2D& document) const {
  CopyIntervalsInto(time_intervals_, document.TimeIntervals.get());
  CopyIntervalsInto(omega_intervals_, document.OmegaIntervals.get());
}

void PutBackWithoutSupplement(Object_2D& document) { RelinkAreaMaterials(GlobalMaterialBase(), document.Areas); }

}  // namespace morvis
