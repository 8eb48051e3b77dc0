/*
 * Formats and checks the numbers written to solver exchange files and project files. Reals pass
 * through one scientific format with 14 decimals and a sign column, and range checks read the
 * exponent back from that text. Solver files take two exponent digits, project files four. The
 * integer helpers pad to a width but never cut digits off.
 */
#include "platform/exchange_numbers.h"

#include <cmath>
#include <cstdlib>

#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

// "d.ddddddddddddddE+eeee" for a finite value with 14 decimals; the sign
// position is a blank for zero and positive values.
std::string SignedScientific(long double value, int exponent_digits) {
  // Negative zero compares equal to 0, so this assignment drops its sign.
  if (value == 0) value = 0;  // a negative zero writes as zero
  std::string text = FormatScientific(value, 14, exponent_digits);
  if (text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

// Expects text that contains an 'E'; atoi takes the sign and leading zeros, so "E-0007" gives -7.
int ExponentOf(const std::string& scientific) {
  return std::atoi(scientific.c_str() + scientific.find('E') + 1);
}

}  // namespace

std::string FormatSolverReal(long double value) {
  if (!std::isfinite(value))
    throw ExchangeNumberError("Cannot write " + FloatToStr(value) + " to a solver exchange file");
  std::string text = SignedScientific(value, 2);
  // The exponent comes from the rounded text, not the value: 9.999999999999999E+99 rounds up to
  // 1E+100 at 14 decimals and is refused.
  const int exponent = ExponentOf(text);
  // Values too small for two exponent digits, such as 1E-120, are written as zero instead of
  // failing.
  if (exponent < -99) return SignedScientific(0, 2);
  if (exponent > 99)
    throw ExchangeNumberError("The value " + FloatToStr(value) +
                              " is too large for a solver exchange file (at most 9.99999999999999E+99)");
  return text;
}

// Stricter than ExchangeWritable: 1E-120 is refused here because it would not survive as a nonzero
// number.
bool FitsExchangeFiles(long double value) {
  if (value == 0) return true;
  if (!std::isfinite(value)) return false;
  const int exponent = ExponentOf(SignedScientific(value, 4));
  return exponent >= -99 && exponent <= 99;
}

// Tells beforehand whether FormatSolverReal would throw; tiny values pass, as they are written as
// zero.
bool ExchangeWritable(long double value) {
  if (value == 0) return true;
  if (!std::isfinite(value)) return false;
  return ExponentOf(SignedScientific(value, 4)) <= 99;
}

std::string ExchangeRangeRefusal(std::string_view name, std::string_view given) {
  return FormatText("Недопустимое значение %s=%s: нужен 0 или число от 1E-99 до 1E+99 по модулю",
                    {std::string(name), std::string(given)});
}

std::string ExchangeDerivedRefusal(std::string_view name, std::string_view given, std::string_view what,
                                   long double derived) {
  return FormatText(
      "Недопустимое значение %s=%s: из него следует %s=%s, а нужно конечное число меньше 1E+100 по модулю",
      {std::string(name), std::string(given), std::string(what), FloatToStr(derived)});
}

std::string FormatSdoReal(long double value) {
  if (!std::isfinite(value))
    throw ExchangeNumberError("Cannot write " + FloatToStr(value) + " to a project file");
  return SignedScientific(value, 4);
}

// Pads on the right: 42 at width 5 is followed by three blanks. A longer number keeps its full
// length.
std::string IntToStrPadded(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.append(width - text.size(), ' ');
  return text;
}

std::string IntToStrRight(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

bool IsWideIntegersMark(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  return line == kWideIntegersMark;
}

// Both ends are tested because a minus sign takes a column: at width 4, 1000 fits but -1000 does
// not, and the wide width is returned.
int IntegerFieldWidth(long long smallest, long long largest, int width) {
  const auto fits = [width](long long value) { return static_cast<int>(std::to_string(value).size()) <= width; };
  return fits(smallest) && fits(largest) ? width : kWideIntegerWidth;
}

// Zero-filled to eight characters, 42 giving "00000042"; longer numbers stay whole.
std::string IntToStr8(long long value) {
  std::string text = std::to_string(value);
  if (text.size() < 8) text.insert(0, 8 - text.size(), '0');
  return text;
}

std::string FormatSolverFlag(bool value) { return value ? " T" : " F"; }

}  // namespace morvis
