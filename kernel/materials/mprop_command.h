#pragma once
// The command MPROP: sets one property of a material of the base by name,
// creating the material when the base lacks it, and gives every area of that
// material a copy of the result.
#include <string>

#include "kernel/command/registry/command_parameters.h"
#include "kernel/lists/composite_list.h"
#include "kernel/materials/material_object.h"

namespace morvis {

inline constexpr const char* kMpropDeclaration = "MPROP,NAME,PROP,VALUE,INDEX1=#,INDEX2=#;UNDO";

/// MPROP over `base` and the document's area list `areas` (items 1 and up).
///  - PROP: "TYPE", "DENS", "E", "NU", "ALPHA", "BETA", "ZETA", "VISC", "V",
///    "VEL", "CM", "EM", "EPSM" (exactly); VALUE a type name for TYPE, else a
///    real; INDEX1/INDEX2 (1-based row, column) for the three matrices.
///  - NAME finds the first record, deleted ones included (which come back to
///    life), whose trimmed, ASCII-upper-cased name equals it; otherwise a
///    default record named NAME is appended.
///  - E and NU rebuild CM as the isotropic stiffness; an NU of 0.5 or -1,
///    for which it has no value, is refused.
/// Returns 0, or 2 with the reason in `message` (bad parameters, no base, a
/// file failure). The refresh flags, undo text and result are not touched.
int Cmd_MPROP(MaterialObject* base, Composite_List& areas, tCommandParametersList& parameters,
              std::string& message);

}  // namespace morvis
