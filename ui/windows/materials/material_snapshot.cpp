#include "ui/windows/materials/material_snapshot.h"

#include <optional>

#include "kernel/lists/composite_list.h"
#include "kernel/materials/material_object.h"

namespace morvis {

bool MaterialSnapshot::Take(MaterialObject& base, const Composite_List* areas) {
  taken_ = false;
  std::optional<std::vector<MaterialRecord>> records = base.ReadAllStored();
  if (!records) return false;
  records_ = std::move(*records);
  area_indexes_.clear();
  if (areas != nullptr)
    for (int i = 0; i < areas->Count(); ++i) area_indexes_.push_back(areas->GetItem(i).MaterialIndex);
  taken_ = true;
  return true;
}

void MaterialSnapshot::Keep(MaterialObject& base, int index) {
  if (!taken_ || index < 0) return;
  const std::optional<std::vector<MaterialRecord>> now = base.ReadAllStored();
  const auto at = static_cast<size_t>(index);
  if (!now || at >= now->size()) return;
  while (records_.size() <= at) {
    MaterialRecord unsaved = (*now)[records_.size()];
    unsaved.Deleted = 1;
    records_.push_back(unsaved);
  }
  records_[at] = (*now)[at];
}

bool MaterialSnapshot::Restore(MaterialObject& base, Composite_List* areas, bool& areas_changed) const {
  areas_changed = false;
  if (!taken_) return false;
  bool changed = false;
  if (!base.PutBackRecords(records_, changed)) return false;
  // Areas whose material a deletion took (their index followed it to -1)
  // get it back.
  if (areas == nullptr) return changed;
  for (int i = 0; i < areas->Count() && static_cast<size_t>(i) < area_indexes_.size(); ++i) {
    SubAreaPoint& area = areas->GetItem(i);
    const int was = area_indexes_[static_cast<size_t>(i)];
    if (was < 0 || area.MaterialIndex != -1 || was >= base.RecordCount()) continue;
    MaterialRecord record;
    base.SetCurrentIndex(was);
    if (!base.ReadCurrent(record) || record.Deleted != 0) continue;
    area.MaterialIndex = was;
    area.Material = record;
    areas_changed = true;
  }
  return changed;
}

}  // namespace morvis
