/*
 * Supplies the starting values of a new material; the loop touches just the diagonal of EPSM.
 */
#include "kernel/lists/records/material_record.h"

namespace morvis {

MaterialRecord DefaultMaterialRecord() {
  MaterialRecord record;
  record.Name = "< ? >";
  for (int i = 0; i < 3; ++i) record.EPSM[static_cast<size_t>(i)][static_cast<size_t>(i)] = 1;
  record.VISC = 1;
  record.VEL = 1;
  return record;
}

}  // namespace morvis
