#pragma once
// Fixed-column numbers of the solver exchange files and of the project file.
#include <stdexcept>
#include <string>

namespace morvis {

/// A value that the fixed-column form cannot hold (too large, infinite, NaN).
/// Writing anything else would leave a file the readers misread.
class ExchangeNumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// 21 columns: sign or blank, one digit, ".", 14 digits, "E", sign, two exponent
/// digits; the mantissa rounded to 15 significant digits. Magnitudes below 1e-99
/// (after rounding) are written as zero; 1e100 and more, infinities and NaNs
/// throw ExchangeNumberError.
std::string FormatSolverReal(long double value);

/// 23 columns, the project-file real: as FormatSolverReal with four exponent
/// digits (" 1.00000000000000E+0000"). Infinities and NaNs throw.
std::string FormatSdoReal(long double value);

/// Decimal text followed by blanks up to `width` (never cut).
std::string IntToStrPadded(long long value, int width);

/// Decimal text right-aligned in `width` columns (Fortran "I5"; never cut).
std::string IntToStrRight(long long value, int width = 5);

/// Decimal text with leading zeros up to 8 characters (step-file numbers).
std::string IntToStr8(long long value);

/// A logical of the exchange files: " T" or " F".
std::string FormatSolverFlag(bool value);

}  // namespace morvis
