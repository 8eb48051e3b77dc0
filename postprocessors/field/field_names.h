#pragma once
// Names of the field files. Every quantity has an element file "EL_<name>.txt"
// (its values at the three Gauss points of every element) and a nodal file
// "UZ_<name>.txt" (its values averaged at the nodes); morvis loads the nodal
// files into the result slots of the same names. The quantities come in
// groups, one per mask code, always written together and in group order.
#include <string>
#include <string_view>
#include <vector>

#include "solvers/common/model/material_constants.h"

namespace morvis::field {

using solvers::ModelGeometry;

/// Mask codes, one per group of quantities (the mask files hold them as
/// numbers).
enum MaskCode : int {
  kBaseCode = 0,              ///< strains and field (the base quantities)
  kStressInductionCode = 1,   ///< stress and induction
  kPrincipalStrainCode = 2,   ///< principal strains
  kPrincipalStressCode = 3,   ///< principal stresses
  kStiffnessEnergyCode = 4,   ///< energies and coupling in stiffness form
  kComplianceEnergyCode = 5,  ///< the same in compliance form
};
inline constexpr int kFirstCode = kBaseCode;
/// The element files hold no base group (its EL_ files are always written).
inline constexpr int kFirstElementCode = kStressInductionCode;
inline constexpr int kLastCode = kComplianceEnergyCode;
/// At most six quantities in a group.
inline constexpr int kMaxGroupSize = 6;

/// The names of code `code`'s quantities in group order: axisymmetric
/// {"Srr", "Soo", "Szz", "Srz", "Er", "Ez"} for code 0, ...
const std::vector<std::string_view>& GroupNames(ModelGeometry geometry, int code);

/// "EL_" + name + ".txt" and "UZ_" + name + ".txt".
std::string ElementFileName(std::string_view name);
std::string NodalFileName(std::string_view name);

/// The Gauss-point coordinates: "EL_rz.txt" (plane "EL_xy.txt").
const char* GaussCoordinateFileName(ModelGeometry geometry);
/// The six nodes of every element in local order.
inline constexpr const char* kElementNodeFileName = "EL_UZ.txt";

/// Strain components: 4 axisymmetric (rr, hoop, zz, rz), 3 plane (xx, yy, xy).
inline int StrainCount(ModelGeometry geometry) { return geometry == ModelGeometry::kAxisymmetric ? 4 : 3; }

}  // namespace morvis::field
