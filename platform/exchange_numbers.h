#pragma once
// Fixed-column numbers of the solver exchange files and of the project file.
#include <stdexcept>
#include <string>
#include <string_view>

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

// The wide layout. The exchange files keep their fixed integer fields (I5,
// I6) while every integer fits its field. A file holding an integer that does
// not (a mesh past 99 999 nodes, edges or triangles) is written in the wide
// layout instead: its first line is kWideIntegersMark, and every integer
// field of the whole file is kWideIntegerWidth columns wide, so that no two
// numbers ever run together and no reader splits one. Only the package's own
// readers read such a file; they take the mark and the widths from it.

/// The first line of a file in the wide layout.
inline constexpr std::string_view kWideIntegersMark = "#MORVIS WIDE INTEGERS I12";
/// Columns of every integer field in the wide layout.
inline constexpr int kWideIntegerWidth = 12;

/// True for the mark line (line ends and trailing blanks ignored).
bool IsWideIntegersMark(std::string_view line);

/// The integer field width of a file whose integers lie in [smallest,
/// largest]: `width` while they fit its columns, else kWideIntegerWidth.
int IntegerFieldWidth(long long smallest, long long largest, int width = 5);

}  // namespace morvis
