#pragma once
// The three passes of a field program run (POSTPROC):
//   base pass          strains and field at the Gauss points of every element,
//                      written with the Gauss-point coordinates and the
//                      element node table;
//   element-mask pass  for each code of MASKAE.TXT, the code's quantities at
//                      the Gauss points, written as EL_ files;
//   nodal pass         for each code of MASKAU.TXT, the same quantities fitted
//                      linearly over each element (SISTEM), evaluated at its
//                      six nodes and averaged at every node over the elements
//                      holding it, written as UZ_ files.
// Both later passes start from the base values as written. Elements of an
// acoustic region hold no solid: their EL_ values are 0 and they take no part
// in the nodal averages (a node of fluid elements only gets 0).
#include <filesystem>
#include <vector>

#include "postprocessors/field/field_files.h"
#include "postprocessors/field/field_input.h"
#include "postprocessors/field/field_names.h"

namespace morvis::field {

/// What the base pass leaves for the others (NEL elements).
struct BaseFields {
  ModelGeometry geometry = ModelGeometry::kAxisymmetric;
  solvers::Table2<double> points;  ///< NEL x 6: r1, z1, r2, z2, r3, z3 of the Gauss points, as written
  solvers::Table2<int> nodes;      ///< NEL x 6: the element's nodes in local order
  std::vector<GaussArray> base;    ///< the code 0 group (strains with tensor shear, field), as written
  std::vector<char> solid;         ///< per element (index J - 1): 1 when its region is solid
};

/// Computes the base fields. Refuses (SolverInputError, DATA23.TXT line) an
/// axisymmetric element whose Gauss points do not lie at r > 0.
BaseFields BasePass(const FieldInput& input, ModelGeometry geometry);
void WriteBaseFiles(const std::filesystem::path& folder, const BaseFields& fields);

/// The quantities of `code` (0..5) at Gauss point I of element J, in group
/// order, from the base values there. SolverNumericError when one has no
/// finite value.
void CodeQuantities(int code, const FieldInput& input, const BaseFields& fields, int J, int I, double q[kMaxGroupSize]);

void ElementMaskPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields& fields);
void NodalPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields& fields);

/// The distinct known codes of a mask list, in their first order: a code
/// listed twice would only write the same files again.
std::vector<int> DistinctCodes(const std::vector<int>& codes, int first, int last);

}  // namespace morvis::field
