#pragma once
// Locale-free reading and writing of numbers. The decimal separator is always
// "."; nothing here looks at the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace morvis {

/// Fixed-point text with `decimals` digits after the point ("%f" is 2).
std::string FormatFixed(long double value, int decimals);

/// Scientific text with `decimals` digits after the point, exponent as "E+dd"
/// with at least `exponent_digits` digits.
std::string FormatScientific(long double value, int decimals, int exponent_digits);

/// The general form of the program's messages and variables: at most
/// `precision` significant digits, trailing zeros dropped, fixed notation when
/// the value is at least 1e-5 and has at most `precision` integer digits,
/// otherwise scientific with the shortest exponent ("1E20", "1.5E-7").
std::string FloatToStr(long double value, int precision = 15);

/// Whole text (blanks around it allowed) as a real: optional sign, digits with
/// an optional ".", optional exponent. No infinities, NaNs or hexadecimal.
std::optional<long double> ParseReal(std::string_view text);

/// The text is a real in ParseReal's syntax whose value lies beyond what a
/// long double holds (too large, or too small to be told from 0), so that
/// ParseReal gives nothing for it: "1E5000", "-1E-5000".
bool IsRealBeyondRange(std::string_view text);

/// Whole text (blanks around it allowed) as an integer: optional sign and
/// decimal digits, or "$" and hexadecimal digits. Out of range gives nothing.
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace morvis
