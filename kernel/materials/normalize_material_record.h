#pragma once
// Normalisation of a record as the material base applies it on every read and
// write, telling the user when an acoustic medium's β cannot be computed.
#include "kernel/lists/records/material_record.h"

namespace morvis {

/// NormalizeMaterialValues (material_rules.h); when an acoustic medium has no
/// usable density or sound velocity, BETA := 0 and the box "Не могу
/// пересчитать коэффициент beta - неправильные параметры среды" (caption
/// "MORVIS material").
void NormalizeMaterialRecord(MaterialRecord& record);

}  // namespace morvis
