/*
 * Builds fixed-width number fields as text; both formatters pass through one padding helper, which
 * never cuts, so a value too wide for its field lengthens the record.
 */
#include "solvers/modal/fortran_fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace morvis::solvers::modal {
namespace {

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

std::string FortranInteger(long long value, int width) { return RightAligned(std::to_string(value), width); }

std::string FortranExponent(double value, int width, int decimals, char letter) {
  if (std::isnan(value)) return RightAligned("NaN", width);
  if (std::isinf(value)) return RightAligned(value < 0 ? "-Infinity" : "Infinity", width);

  // printf rounds correctly to decimals significant digits as d.ddd...e±x;
  // the Fortran form is 0.dddd... with the exponent one higher.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", decimals - 1, std::fabs(value));
  const std::string text(buffer);
  const size_t e = text.find('e');
  // printf puts one digit before the point, so the point moves left one place: 12.5 with 3
  // decimals prints as 1.25e+01 and gives the digits 125 and the exponent 2, hence 0.125E+02.
  int exponent = std::atoi(text.c_str() + e + 1) + 1;
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  bool negative = value < 0;
  if (value == 0 || exponent < -99) {  // 0.1E-99 is the smallest two-digit form
    digits.assign(static_cast<size_t>(decimals), '0');
    exponent = 0;
    negative = false;
  }

  std::string field = negative ? "-0." : " 0.";
  field += digits;
  const char sign = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  char tail[16];
  // Dropping the letter keeps the tail at four characters: exponent 101 gives +101, as wide as
  // E+02.
  if (magnitude > 99)
    std::snprintf(tail, sizeof tail, "%c%03d", sign, magnitude);
  else
    std::snprintf(tail, sizeof tail, "%c%c%02d", letter, sign, magnitude);
  field += tail;
  return RightAligned(field, width);
}

}  // namespace morvis::solvers::modal
