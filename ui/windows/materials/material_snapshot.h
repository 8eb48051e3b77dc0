#pragma once
// What the material editor's Cancel returns to: the base as it was when the
// editor was opened, with what OK saved since. It holds every record as
// stored and puts back what deleting and adding changed: a deleted record
// lives again (the form binds the areas to it again by name); a record
// added and never saved is deleted.
#include <vector>

#include "kernel/lists/records/material_record.h"

namespace morvis {

class MaterialObject;

class MaterialSnapshot {
 public:
  /// The base as it stands; false, holding nothing, when it cannot be read.
  bool Take(MaterialObject& base);
  /// Record `index` as now stored becomes part of the snapshot (OK saved
  /// it); records added before it and never saved stay out (deleted).
  void Keep(MaterialObject& base, int index);
  /// The base back as the snapshot holds it, in one write under the base's
  /// lock. Returns whether the base changed.
  bool Restore(MaterialObject& base) const;

 private:
  std::vector<MaterialRecord> records_;
  bool taken_ = false;
};

}  // namespace morvis
