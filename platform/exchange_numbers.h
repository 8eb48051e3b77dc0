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

/// The reals the model keeps, the one rule for every value typed into it or
/// read from a project: 0, or a finite value that FormatSolverReal writes as
/// itself, i.e. whose magnitude, rounded to 15 significant digits, lies from
/// 1E-99 to 9.99999999999999E+99. Anything else would reach the solvers as 0
/// or not at all.
bool FitsExchangeFiles(long double value);
/// A value that FormatSolverReal writes without failing: finite, and below
/// 1E+100 in magnitude once rounded (tiny values are written as 0). What a
/// value computed from others (a moved key point, an isotropic stiffness)
/// must be; a typed one must also FitsExchangeFiles.
bool ExchangeWritable(long double value);

/// The refusal of `given`, the text typed for `name`, that is no value
/// FitsExchangeFiles: "Недопустимое значение X=1E400: нужен 0 или число от
/// 1E-99 до 1E+99 по модулю". One form wherever a number is typed.
std::string ExchangeRangeRefusal(std::string_view name, std::string_view given);
/// The refusal of `given` for `name` because what follows from it, `what`
/// (`derived`), is not ExchangeWritable: "Недопустимое значение DX=9E99: из
/// него следует X=1.8E100, а нужно конечное число меньше 1E+100 по модулю".
std::string ExchangeDerivedRefusal(std::string_view name, std::string_view given, std::string_view what,
                                   long double derived);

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
