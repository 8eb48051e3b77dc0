#pragma once
// What a material may not hold, in one place for MPROP and the material
// editor: a value no property can have, a matrix entry that leaves no way to
// a positive definite matrix, a derived value the solver input files cannot
// carry. Each refusal is one message that names the property as MPROP does
// ("DENS", "NU", "CM(1,1)") with the value as the user gave it, so the same
// mistake reads the same from a command file and from the editor.
#include <array>
#include <string>
#include <vector>

#include "kernel/lists/records/material_record.h"

namespace morvis {

/// MPROP's property names, in the order a record's changes are judged.
inline constexpr std::array<const char*, 13> kMaterialPropertyNames = {
    "TYPE", "DENS", "E", "NU", "ALPHA", "BETA", "ZETA", "VISC", "V", "VEL", "CM", "EM", "EPSM"};
/// MPROP's names of the material types, TYPE 0..4.
inline constexpr std::array<const char*, 5> kMaterialTypeKeywords = {"ISOTROPIC", "ANISOTROPIC", "PIEZOELECTRIC",
                                                                     "PIEZOCERAMICS", "ACOUSTIC"};

/// One property set on a material, as MPROP sets it.
struct MaterialPropertyChange {
  std::string prop;        ///< "TYPE", "DENS", "E", "NU", ..., "CM", "EM", "EPSM"
  int row = -1, col = -1;  ///< 1-based entry of CM, EM or EPSM; -1 otherwise
  double value = 0;        ///< TYPE: the type number
  std::string text;        ///< the value as given, for the message
};

/// Why `change.value` is no value of its property, whatever the record it
/// goes into: not finite; not 0 and outside 1E-99..1E+99 in magnitude; NU
/// outside -1 < NU < 0.5; DENS, E or VEL not above 0; VISC below 0. Empty
/// when it may be given (TYPE is never refused here: its name was checked).
std::string MaterialValueRefusal(const MaterialPropertyChange& change);

/// Why `record`, which holds the change, has values no material can have
/// through it: E set beside a stored NU that has no isotropic stiffness, or
/// a CM or EPSM entry after which no completion of the matrix can be
/// positive definite (KeepsPositiveDefinitePossible). Empty when none.
std::string MaterialRecordRefusal(const MaterialPropertyChange& change, const MaterialRecord& record);

/// Why a value that `normalised` (the record after the change, normalised)
/// derives cannot be given to the solvers: the isotropic stiffness that E
/// and NU build, or an acoustic medium's ALPHA and BETA, beyond 1E+100 or
/// not finite. Empty when every one can.
std::string MaterialDerivedRefusal(const MaterialPropertyChange& change, const MaterialRecord& normalised);

/// The properties in which `edited` differs from `stored`, named and ordered
/// as MPROP lists them (TYPE, DENS, E, NU, ALPHA, BETA, ZETA, VISC, V, VEL,
/// then the entries of CM, EM, EPSM by rows), each with its new value as text.
std::vector<MaterialPropertyChange> MaterialChanges(const MaterialRecord& stored, const MaterialRecord& edited);

/// Why `edited` may not replace `stored` (a whole record saved at once, as
/// the material editor saves it): every changed property is checked as MPROP
/// checks it when that property alone is set; the first refusal is the
/// answer, together with the property it names (`refused`, may be null).
/// Values left as they were are not judged, but for the density of a new
/// record (`stored` empty): it needs one (> 0), as MPROP does. Empty when the
/// record may be written.
std::string MaterialEditRefusal(const MaterialRecord& stored, const MaterialRecord& edited,
                                MaterialPropertyChange* refused = nullptr);

}  // namespace morvis
