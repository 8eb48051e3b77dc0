#pragma once
// The command MPROP: sets one property of a material of the base by name,
// creating the material when the base lacks it, and gives every area of that
// material a copy of the result.
#include <string>

#include "kernel/command/registry/command_parameters.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/materials/material_object.h"

namespace morvis {

inline constexpr const char* kMpropDeclaration = "MPROP,NAME,PROP,VALUE,INDEX1=#,INDEX2=#;UNDO";

/// MPROP over `base` and the document's area list `areas` (items 1 and up).
///  - PROP: "TYPE", "DENS", "E", "NU", "ALPHA", "BETA", "ZETA", "VISC", "V",
///    "VEL", "CM", "EM", "EPSM" (exactly); VALUE a type name for TYPE, else a
///    real; INDEX1/INDEX2 (1-based row, column) for the three matrices.
///  - NAME finds its record by the one rule of material_rules.h: the first
///    live record of that name; without one, a deleted record of the name
///    comes back to life; only then is a default record named NAME appended.
///    So MPROP never makes a second record of a name. A NAME with a
///    character the base's code page lacks is refused.
///  - E and NU rebuild CM as the isotropic stiffness.
///  - Values no material can have are refused with a message naming the
///    property: any value that is not finite, DENS, E or VEL not above 0, NU
///    outside -1 < NU < 0.5, and CM or EPSM entries that leave a matrix no
///    completion can make positive definite (KeepsPositiveDefinitePossible).
///  - The search and the write run under the base's lock (material_object.h).
/// Returns 0, or 2 with the reason in `message` (bad parameters, no base, a
/// file failure); a refusal leaves the base as it was. The refresh flags,
/// undo text and result are not touched.
int Cmd_MPROP(MaterialObject* base, Composite_List& areas, tCommandParametersList& parameters,
              std::string& message);

}  // namespace morvis
