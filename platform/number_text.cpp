/*
 * Turns long doubles into text with std::to_chars and text into numbers with std::from_chars,
 * neither of which consults the locale. Scientific text is split into mantissa and exponent, and
 * the exponent then decides the layout or is written again in the program's own style. The two
 * questions asked about a real share one reading, which tells a text refused for its range from
 * one refused for its syntax.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/text_case.h"

namespace morvis {
namespace {

std::string ToChars(long double value, std::chars_format format, int precision) {
  // Fixed notation of a huge value needs thousands of digits: grow until it fits.
  std::string buffer(128, '\0');
  for (;;) {
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    if (result.ec == std::errc()) return std::string(buffer.data(), result.ptr);
    // A value near 1E4932 has 4933 integer digits, so the size goes 128, 512, 2048, 8192.
    buffer.resize(buffer.size() * 4);
  }
}

// "d.dddde-05" -> mantissa "d.dddd", exponent -5
void SplitScientific(const std::string& text, std::string& mantissa, int& exponent) {
  // Callers turn away infinities and NaNs first: "inf" has no 'e' to split at.
  const auto e = text.find('e');
  mantissa = text.substr(0, e);
  exponent = std::atoi(text.c_str() + e + 1);
}

std::string StripTrailingZeros(std::string digits) {
  // Without a point the zeros carry value: "100" must not become "1".
  if (digits.find('.') == std::string::npos) return digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  return digits;
}

}  // namespace

std::string FormatFixed(long double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  std::string text = ToChars(value, std::chars_format::fixed, decimals);
  // Judges the rounded text, not the value: at two decimals -0.004 loses its sign, while -0.006
  // gives "-0.01" and keeps it.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);  // no "-0.00"
  return text;
}

std::string FormatScientific(long double value, int decimals, int exponent_digits) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  std::string mantissa;
  int exponent = 0;
  SplitScientific(ToChars(value, std::chars_format::scientific, decimals), mantissa, exponent);
  std::string digits = std::to_string(std::abs(exponent));
  // Pads only: exponent 5 with three digits asked for gives "E+005", and a longer exponent is not
  // cut.
  if (static_cast<int>(digits.size()) < exponent_digits)
    digits.insert(0, exponent_digits - digits.size(), '0');
  return mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
}

std::string FloatToStr(long double value, int precision) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  if (value == 0) return "0";
  std::string mantissa;
  int exponent = 0;
  // The exponent is taken after rounding: 9.999 at precision 3 becomes 1.00e+01, so it counts as
  // having two integer digits.
  SplitScientific(ToChars(value, std::chars_format::scientific, precision - 1), mantissa, exponent);
  const bool fixed = exponent >= -5 && exponent < precision;
  if (!fixed) {
    return StripTrailingZeros(mantissa) + "E" + (exponent < 0 ? "-" : "") +
           std::to_string(std::abs(exponent));
  }
  // Leaves `precision` significant digits in all: 1234.5 at 15 has exponent 3, so 11 decimals, and
  // stripping the zeros gives "1234.5".
  const int decimals = std::max(0, precision - 1 - exponent);
  return StripTrailingZeros(ToChars(value, std::chars_format::fixed, decimals));
}

namespace {

// ParseReal's reading: the value, or the error from_chars gave (invalid
// argument for anything that is not wholly a real).
std::errc ReadReal(std::string_view text, long double& value) {
  std::string t = Trim(text);
  if (t.empty()) return std::errc::invalid_argument;
  // from_chars takes a leading '-' but no '+', so the plus is stepped over here.
  size_t start = (t[0] == '+') ? 1 : 0;
  if (start < t.size() && t[start] == '-' && start == 1) return std::errc::invalid_argument;  // "+-1"
  // Only digits, sign, point and exponent may appear: refuse "inf", "nan", hex.
  for (size_t i = start; i < t.size(); ++i) {
    const char c = t[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return std::errc::invalid_argument;
  }
  const char* first = t.data() + start;
  const char* last = t.data() + t.size();
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  // On a range error from_chars still points past the number it matched, so "1E5000" is out of
  // range but "1E5000x" is a syntax error.
  if (result.ec != std::errc() && result.ptr == last) return result.ec;
  if (result.ec != std::errc() || result.ptr != last) return std::errc::invalid_argument;
  return std::errc();
}

}  // namespace

std::optional<long double> ParseReal(std::string_view text) {
  long double value = 0;
  if (ReadReal(text, value) != std::errc()) return std::nullopt;
  return value;
}

bool IsRealBeyondRange(std::string_view text) {
  long double value = 0;
  return ReadReal(text, value) == std::errc::result_out_of_range;
}

std::optional<long long> ParseInteger(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  bool negative = false;
  size_t pos = 0;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    pos = 1;
  }
  int base = 10;
  // The sign comes before the "$": "-$10" is -16.
  if (pos < t.size() && t[pos] == '$') {
    base = 16;
    ++pos;
  }
  if (pos >= t.size()) return std::nullopt;
  // Read without a sign, so that the magnitude of the lowest long long fits; a second sign, as in
  // "--5", is refused by from_chars.
  unsigned long long magnitude = 0;
  const char* first = t.data() + pos;
  const char* last = t.data() + t.size();
  auto result = std::from_chars(first, last, magnitude, base);
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  constexpr unsigned long long kMax = 9223372036854775807ULL;
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  // The lowest value is written out, because its magnitude does not fit a long long that could
  // then be negated.
  if (negative) return magnitude == kMax + 1 ? (-9223372036854775807LL - 1) : -static_cast<long long>(magnitude);
  return static_cast<long long>(magnitude);
}

}  // namespace morvis
