#pragma once
// What the material editor's Cancel returns to: the base as it was when the
// editor was opened, with what OK saved since. It holds every record as
// stored and each area's material index, and puts back what deleting and
// adding changed: a deleted record lives again and the areas that lost it
// get it back; a record added and never saved is deleted.
#include <vector>

#include "kernel/lists/material_record.h"

namespace morvis {

class Composite_List;
class MaterialObject;

class MaterialSnapshot {
 public:
  /// The base (and the areas' material indexes, `areas` may be null) as
  /// they stand; false, holding nothing, when the base cannot be read.
  bool Take(MaterialObject& base, const Composite_List* areas);
  /// Record `index` as now stored becomes part of the snapshot (OK saved
  /// it); records added before it and never saved stay out (deleted).
  void Keep(MaterialObject& base, int index);
  /// The base and the areas' lost materials back as the snapshot holds
  /// them, in one update under the base's lock. Returns whether the base
  /// changed; `areas_changed` says whether an area got its material back.
  bool Restore(MaterialObject& base, Composite_List* areas, bool& areas_changed) const;

 private:
  std::vector<MaterialRecord> records_;
  std::vector<int> area_indexes_;  // areas 0 .. n - 1
  bool taken_ = false;
};

}  // namespace morvis
