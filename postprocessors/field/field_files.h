#pragma once
// Writers of the field files, in the layouts morvis reads:
//   Gauss-point file  one line per element, its values at Gauss points 1..3,
//                     "(3(E21.14,1X))"; complex: real and imaginary part at
//                     each point, "(3(2(E21.14,1X)))"
//   EL_rz.txt / EL_xy.txt  one line per element, r and z (x and y) of its
//                     three Gauss points, "(6(E21.14,1X))"
//   EL_UZ.txt         one line per element, its six nodes in local order,
//                     "(6(I5,1X))"; past node 99 999 in the wide layout
//                     (platform/exchange_numbers.h), as the mesh files
//   nodal file        one line per node, "(E21.14)"; complex: real and
//                     imaginary part, "(2(E21.14,1X))" (morvis loads the
//                     first number of a line, the real part)
// An existing file of the same name in any case is replaced.
#include <filesystem>
#include <string>
#include <vector>

#include "postprocessors/field/scalar_values.h"
#include "solvers/common/exchange/one_based.h"

namespace morvis::field {

/// Values of one quantity at the Gauss points: NEL x 3, element J's point I
/// at (J, I).
template <class T>
using GaussValues = solvers::Table2<T>;
using GaussArray = GaussValues<double>;

/// Magnitudes from here on have no "E21.14" form (two exponent digits).
inline constexpr double kLargestFieldValue = 1e99;

/// x as the Gauss-point files hold it: rounded to the 14 digits of "E21.14"
/// (both parts of a complex value). Every pass after the first works on the
/// values as written, so that the files agree with each other whichever of
/// them a reader starts from.
double AsWritten(double x);
Complex AsWritten(const Complex& z);

/// True when every part of x lies below kLargestFieldValue in magnitude.
bool FitsFieldFile(double x);
bool FitsFieldFile(const Complex& z);

/// A value in a message: "1.5", or "(1.5, -2)" for a complex one.
std::string ValueText(double x);
std::string ValueText(const Complex& z);

void WriteGaussFile(const std::filesystem::path& folder, const std::string& name, const GaussValues<double>& values);
void WriteGaussFile(const std::filesystem::path& folder, const std::string& name, const GaussValues<Complex>& values);
void WriteGaussCoordinates(const std::filesystem::path& folder, const std::string& name,
                           const solvers::Table2<double>& points);
void WriteElementNodes(const std::filesystem::path& folder, const solvers::Table2<int>& nodes);
void WriteNodalFile(const std::filesystem::path& folder, const std::string& name, const std::vector<double>& values);
void WriteNodalFile(const std::filesystem::path& folder, const std::string& name, const std::vector<Complex>& values);

}  // namespace morvis::field
