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
//
// The passes are templates over the scalar T (scalar_values.h): double for a
// static or modal solution, Complex for the amplitudes of a harmonic one,
// whose files hold the real and the imaginary part of every value side by
// side (field_files.h). Both are instantiated in the library.
#include <filesystem>
#include <vector>

#include "postprocessors/field/field_files.h"
#include "postprocessors/field/field_input.h"
#include "postprocessors/field/field_names.h"

namespace morvis::field {

/// What the base pass leaves for the others (NEL elements).
template <class T>
struct BaseFields {
  ModelGeometry geometry = ModelGeometry::kAxisymmetric;
  solvers::Table2<double> points;   ///< NEL x 6: r1, z1, r2, z2, r3, z3 of the Gauss points, as written
  solvers::Table2<int> nodes;       ///< NEL x 6: the element's nodes in local order
  std::vector<GaussValues<T>> base;  ///< the code 0 group (strains with tensor shear, field), as written
  std::vector<char> solid;          ///< per element (index J - 1): 1 when its region is solid
};

/// Computes the base fields from `solution` (NFULL rows; columns 1..3 are u,
/// v and the potential of each node). Refuses (SolverInputError, DATA23.TXT
/// line) an axisymmetric element whose Gauss points do not lie at r > 0, and
/// (SolverNumericError) a value the field files cannot hold.
template <class T>
BaseFields<T> BasePass(const FieldInput& input, const solvers::Table2<T>& solution, ModelGeometry geometry);
template <class T>
void WriteBaseFiles(const std::filesystem::path& folder, const BaseFields<T>& fields);

/// The quantities of `code` (0..5) at Gauss point I of element J, in group
/// order, from the base values there. SolverNumericError when one has no
/// finite value.
template <class T>
void CodeQuantities(int code, const FieldInput& input, const BaseFields<T>& fields, int J, int I,
                    T q[kMaxGroupSize]);

/// The group of `code` at every Gauss point of the solid elements (0 at the
/// others), one array per quantity in group order.
template <class T>
std::vector<GaussValues<T>> GroupAtGaussPoints(int code, const FieldInput& input, const BaseFields<T>& fields);

/// Nodal averaging: every array of `values` fitted linearly over each element
/// J that `take[J - 1]` marks, evaluated at its six nodes, summed per node
/// and divided by the number of marked elements holding the node (0 where
/// none does). NFULL values per array.
template <class T>
std::vector<std::vector<T>> NodalAverages(const solvers::SolverMesh& mesh, const BaseFields<T>& fields,
                                          const std::vector<char>& take,
                                          const std::vector<const GaussValues<T>*>& values);

/// The EL_ groups of `codes` (each 1..5), in their order.
template <class T>
void ElementMaskPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields<T>& fields,
                     const std::vector<int>& codes);
/// The UZ_ groups of `codes` (each 0..5), in their order.
template <class T>
void NodalPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields<T>& fields,
               const std::vector<int>& codes);

/// The distinct known codes of a mask list, in their first order: a code
/// listed twice would only write the same files again.
std::vector<int> DistinctCodes(const std::vector<int>& codes, int first, int last);

}  // namespace morvis::field
