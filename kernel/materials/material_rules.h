#pragma once
// The rules a material record obeys, without any user interface: which
// matrices its type keeps, how an acoustic medium's damping follows from its
// constants, the isotropic stiffness, and how names are compared.
#include <array>
#include <string>

#include "kernel/lists/records/material_record.h"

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

/// −1 < NU < 0.5: the isotropic stiffness of a positive E is then positive
/// definite; outside (at 0.5 and −1 it has no finite value) no material has it.
bool PoissonRatioPossible(double nu);

/// (1 + NU)(1 − 2NU) = 0, i.e. NU = 0.5 or NU = −1: the isotropic stiffness
/// has no finite value (an editor that shows it keeps its grid then).
bool IsotropicStiffnessUndefined(double nu);

/// The isotropic stiffness in Voigt order (11, 22, 33, 23, 13, 12): with
/// k = E / ((1 + NU)(1 − 2NU)), (1 − NU)k on the normal diagonal, NU·k off it,
/// (1 − 2NU)/2·k on the shear diagonal, 0 elsewhere. Callers refuse
/// IsotropicStiffnessUndefined(nu) first (MPROP all of !PoissonRatioPossible).
StiffnessMatrix IsotropicStiffness(double e, double nu);

/// The magnitudes a material constant can have: those of every number the
/// model keeps (FitsExchangeFiles: 0, or from 1E-99 up to 1E+100 once
/// rounded to the 15 digits the solver input files carry). Smaller ones
/// would reach the solvers as 0 (a density of 1E-320 is no density), larger
/// ones not at all.
bool MaterialMagnitudeSound(double value);

/// The symmetric part of the 6×6 stiffness or 3×3 permittivity `matrix` is
/// positive definite: its Cholesky factorisation meets only pivots above a
/// rounding-sized fraction (1E-14) of the largest diagonal entry, as the
/// solvers require of every region's material.
template <std::size_t N>
bool IsPositiveDefinite(const std::array<std::array<double, N>, N>& matrix);

/// The first 200 characters of a name: what a record can hold.
std::string LimitMaterialName(const std::string& name);

/// The one rule by which material names are compared, everywhere (the area
/// commands, MPROP, loading a project, the base's check for twins): trimmed,
/// without regard to case (ASCII and Cyrillic letters). Names with equal keys
/// are one name.
std::string MaterialNameKey(const std::string& name);
bool SameMaterialName(const std::string& a, const std::string& b);

/// The name holds only characters the base's code page (Windows-1251) has.
bool MaterialNameFitsBase(const std::string& name);

/// Why setting `value` at (row, col) (1-based) of the 6×6 stiffness or 3×3
/// permittivity `matrix` would leave a matrix that no completion can make
/// positive definite: empty when it need not. Looked at: the diagonal must
/// be positive, and every 2×2 principal block whose two diagonal entries are
/// set (not 0) must have a positive determinant, its off-diagonal taken as
/// the mean of the two entries. Entries still 0 are taken as not yet set, so
/// a matrix can be entered entry by entry.
template <std::size_t N>
bool KeepsPositiveDefinitePossible(const std::array<std::array<double, N>, N>& matrix, int row, int col);

}  // namespace morvis
