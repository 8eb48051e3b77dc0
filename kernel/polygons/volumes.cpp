/*
 * Keeps volumes, each a list of surface indexes, in step with the surface list they refer to. The
 * constructor links the sink to that list, whose index mappings then reach CallEvent, which
 * renumbers entries or drops whole volumes. Changes to this list's own numbering go out through
 * container_ once items_ is already updated.
 */
#include "kernel/polygons/volumes.h"

#include <algorithm>
#include <string>

#include "kernel/global/internal_error.h"
#include "kernel/polygons/surfaces.h"
#include "kernel/services/user_services.h"

namespace morvis {

int tVolume::Add(std::int32_t surface) {
  entries_.push_back(surface);
  return Count() - 1;
}

bool tVolume::Contains(std::int32_t surface) const {
  return std::find(entries_.begin(), entries_.end(), surface) != entries_.end();
}

void tVolume::Replace(std::int32_t old_index, std::int32_t new_index) {
  std::replace(entries_.begin(), entries_.end(), old_index, new_index);
}

Volume_List_BREP::Volume_List_BREP(tSurface_List& surfaces) : surfaces_(&surfaces) {
  sink_.LinkTo(surfaces.LinkSource());
}

Volume_List_BREP::~Volume_List_BREP() {
  // Unlinked first, so no surface notice arrives while the volumes are being freed.
  sink_.UnlinkAll();
  try {
    Clear();
  } catch (...) {
  }
}

void Volume_List_BREP::Check(int i) const {
  MORVIS_CHECK(i >= 0 && i < Count(), "Неверный индекс объема " + std::to_string(i));
}

tVolume* Volume_List_BREP::GetItem(int i) const {
  Check(i);
  return items_[static_cast<size_t>(i)].get();
}

void Volume_List_BREP::SetItem(int i, std::unique_ptr<tVolume> volume) {
  Check(i);
  items_[static_cast<size_t>(i)] = std::move(volume);
}

int Volume_List_BREP::Add(std::unique_ptr<tVolume> volume) {
  items_.push_back(std::move(volume));
  container_.NotifyAdded(Count() - 1);
  return Count() - 1;
}

void Volume_List_BREP::Delete(int i) {
  Check(i);
  items_.erase(items_.begin() + i);
  // The count sent is the one after removal: deleting volume 1 of 3 sends (1, 2).
  container_.NotifyDeleted(i, Count());
}

void Volume_List_BREP::Clear() {
  const int before = Count();
  while (!items_.empty()) items_.pop_back();
  container_.NotifyCleared(before);
}

void Volume_List_BREP::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kMappingEvent) return;
  const MappingLookup lookup(mapping);
  if (!lookup.ChangesIndexes()) return;
  std::vector<char> remove(items_.size(), 0);
  bool any_removed = false;
  for (size_t v = 0; v < items_.size(); ++v) {
    tVolume* volume = items_[v].get();
    if (volume == nullptr) continue;
    // New indexes are gathered by position, not through Replace: with 1->2 and 2->3, successive
    // replacing would turn entry 1 into 3. A volume that loses a surface is left unmodified until
    // its removal below.
    std::vector<std::int32_t> renumbered;
    bool lost = false;
    for (std::int32_t surface : volume->Surfaces()) {
      const std::int32_t to = lookup.Resolve(surface);
      lost = lost || to == -1;
      renumbered.push_back(to);
    }
    if (lost) {
      remove[v] = 1;
      any_removed = true;
      continue;
    }
    for (size_t k = 0; k < renumbered.size(); ++k) volume->SetItem(static_cast<int>(k), renumbered[k]);
  }
  // Renumbering surfaces moves no volume, so listeners hear nothing unless one was removed.
  if (!any_removed) return;
  const tMappingList removed = RemoveFlaggedItems(items_, remove);
  container_.NotifyMapping(removed);
}

void Volume_List_BREP::LoseLink() {
  surfaces_ = nullptr;
  Services().MessageBox("Внимание! Объект Surfaces был удален раньше чем Volumes", "Баг", MessageButtons::Ok,
                        MessageKind::Warning);
}

}  // namespace morvis
