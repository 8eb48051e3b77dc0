/*
 * Takes a copy of the stored material records, lets saved records into it one by one, and writes
 * the copy back on demand; Take must succeed before Keep or Restore does anything.
 */
#include "ui/windows/materials/material_snapshot.h"

#include <optional>

#include "kernel/materials/material_object.h"

namespace morvis {

bool MaterialSnapshot::Take(MaterialObject& base) {
  taken_ = false;
  std::optional<std::vector<MaterialRecord>> records = base.ReadAllStored();
  if (!records) return false;
  records_ = std::move(*records);
  taken_ = true;
  return true;
}

void MaterialSnapshot::Keep(MaterialObject& base, int index) {
  if (!taken_ || index < 0) return;
  const std::optional<std::vector<MaterialRecord>> now = base.ReadAllStored();
  const auto at = static_cast<size_t>(index);
  if (!now || at >= now->size()) return;
  // With 3 records held and index 5, copies of 3, 4 and 5 are added as deleted; the stored record
  // 5 then replaces the last.
  while (records_.size() <= at) {
    MaterialRecord unsaved = (*now)[records_.size()];
    unsaved.Deleted = 1;
    records_.push_back(unsaved);
  }
  records_[at] = (*now)[at];
}

bool MaterialSnapshot::Restore(MaterialObject& base) const {
  bool changed = false;
  return taken_ && base.PutBackRecords(records_, changed) && changed;
}

}  // namespace morvis
