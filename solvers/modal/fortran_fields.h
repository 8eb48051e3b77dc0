#pragma once
// Number fields of the modal solver's record files, as the Fortran run time
// writes them: "I5" integers and "E21.14" / "D21.14" reals. Other files of the
// family format their records elsewhere; these few are all the eigen stage and
// the mode output need.
#include <string>

namespace morvis::solvers::modal {

/// "Iw": the integer right-aligned in `width` columns. A number that needs more
/// columns gets them instead of the run time's asterisks, so a large model
/// keeps its node numbers and counts.
std::string FortranInteger(long long value, int width);

/// "Ew.d" (letter 'E') or "Dw.d" (letter 'D'): a blank or "-", "0.", `decimals`
/// digits, the letter, the exponent's sign and two digits, right-aligned in
/// `width` columns (width >= decimals + 7). Zero, and magnitudes that round
/// below 0.1E-99, are written as zero; an exponent above 99 takes three digits
/// in place of the letter, as the run time writes it; infinities and NaNs are
/// written as "Infinity", "-Infinity", "NaN".
std::string FortranExponent(double value, int width, int decimals, char letter);

/// The record end of every file the console solvers write.
inline constexpr const char* kRecordEnd = "\r\n";

}  // namespace morvis::solvers::modal
