#pragma once
// Writers of the field files, in the layouts morvis reads:
//   Gauss-point file  one line per element, its values at Gauss points 1..3,
//                     "(3(E21.14,1X))"
//   EL_rz.txt / EL_xy.txt  one line per element, r and z (x and y) of its
//                     three Gauss points, "(6(E21.14,1X))"
//   EL_UZ.txt         one line per element, its six nodes in local order,
//                     "(6(I5,1X))"
//   nodal file        one line per node, "(E21.14)"
// An existing file of the same name in any case is replaced.
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/common/one_based.h"

namespace morvis::field {

/// Values of one quantity at the Gauss points: NEL x 3, element J's point I
/// at (J, I).
using GaussArray = solvers::Table2<double>;

/// Magnitudes from here on have no "E21.14" form (two exponent digits).
inline constexpr double kLargestFieldValue = 1e99;

/// x as the Gauss-point files hold it: rounded to the 14 digits of "E21.14".
/// Every pass after the first works on the values as written, so that the
/// files agree with each other whichever of them a reader starts from.
double AsWritten(double x);

void WriteGaussFile(const std::filesystem::path& folder, const std::string& name, const GaussArray& values);
void WriteGaussCoordinates(const std::filesystem::path& folder, const std::string& name,
                           const solvers::Table2<double>& points);
void WriteElementNodes(const std::filesystem::path& folder, const solvers::Table2<int>& nodes);
void WriteNodalFile(const std::filesystem::path& folder, const std::string& name, const std::vector<double>& values);

}  // namespace morvis::field
