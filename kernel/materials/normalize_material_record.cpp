/*
 * Normalises a record in place and warns the user in a box when NormalizeMaterialValues returns
 * false; the caller itself gets no sign of that failure.
 */
#include "kernel/materials/normalize_material_record.h"

#include "kernel/materials/material_messages.h"
#include "kernel/materials/material_rules.h"
#include "kernel/services/user_services.h"

namespace morvis {

void NormalizeMaterialRecord(MaterialRecord& record) {
  if (!NormalizeMaterialValues(record))
    Services().MessageBox("Не могу пересчитать коэффициент beta - неправильные параметры среды", kMaterialCaption,
                          MessageButtons::Ok, MessageKind::Warning);
}

}  // namespace morvis
