#pragma once
// The rules a material record obeys, without any user interface: which
// matrices its type keeps, how an acoustic medium's damping follows from its
// constants, the isotropic stiffness, and how names are compared.
#include <array>
#include <string>

#include "kernel/lists/material_record.h"

namespace morvis {

using StiffnessMatrix = std::array<std::array<double, 6>, 6>;

/// Clears what the type does not use and recomputes what it derives:
///  - isotropic and anisotropic: EM := 0 (no piezoelectric coupling);
///  - acoustic medium: ALPHA := DENS², ZETA := 0, BETA := VISC / (VEL²·DENS),
///    or 0 when |VEL²·DENS| <= 1e-8;
///  - piezoelectric and piezoceramic: unchanged.
/// Returns false when BETA could not be computed (the caller tells the user).
bool NormalizeMaterialValues(MaterialRecord& record);

/// True when every CM and EM entry, every off-diagonal EPSM entry, DENS, E
/// and NU are 0 (the diagonal of EPSM is not looked at): a record that only
/// carries a name.
bool IsMaterialRecordEmpty(const MaterialRecord& record);

/// DENS is not 0.
bool MaterialHasDensity(const MaterialRecord& record);

/// (1 + NU)(1 − 2NU) = 0, i.e. NU = 0.5 or NU = −1: the isotropic stiffness
/// has no finite value.
bool IsotropicStiffnessUndefined(double nu);

/// The isotropic stiffness in Voigt order (11, 22, 33, 23, 13, 12): with
/// k = E / ((1 + NU)(1 − 2NU)), (1 − NU)k on the normal diagonal, NU·k off it,
/// (1 − 2NU)/2·k on the shear diagonal, 0 elsewhere. Callers refuse
/// IsotropicStiffnessUndefined(nu) first.
StiffnessMatrix IsotropicStiffness(double e, double nu);

/// The first 200 characters of a name: what a record can hold.
std::string LimitMaterialName(const std::string& name);

/// How MPROP and the area commands compare material names: trimmed, ASCII
/// letters upper-cased (the call line reached them upper-cased the same way;
/// other letters compare exactly).
std::string MaterialNameKey(const std::string& name);

}  // namespace morvis
