/*
 * Reads one token in several ways at once and stores the text, integer, real and boolean results
 * side by side. ParseValue picks ReadLeadingReal or ReadLeadingInteger by the presence of a point.
 * Both accept a numeric front part and report through `whole` whether anything was left over, so
 * "12abc" stores 12 without counting as a number. The boolean test runs afterwards on its own, so
 * "1" is both an integer and true.
 */
#include "kernel/document/format/abstract_data.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Expects a character that IsHexDigit has accepted. Lower case is tested first because 'a' lies
// above 'A' in ASCII; 'b' gives 11.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a') return c - 'a' + 10;
  return c - 'A' + 10;
}

size_t SkipBlanks(std::string_view t) {
  size_t p = 0;
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
  return p;
}

// A number read from the front of a token: its value (none when the leading
// part overflows or there is no leading number) and whether it took the
// whole token.
struct LeadingNumber {
  std::optional<long double> value;
  bool whole = false;
  bool hexadecimal = false;
};

// Rebuilds the number in a regular form for ParseReal: a plus sign is dropped, ".5" becomes "0.5"
// and "5." becomes "5".
LeadingNumber ReadLeadingReal(std::string_view t) {
  size_t p = SkipBlanks(t);
  std::string text;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
    if (t[p] == '-') text += '-';
    ++p;
  }
  std::string whole_digits, fraction;
  while (p < t.size() && IsDigit(t[p])) whole_digits += t[p++];
  // `end` marks how far the token is accepted and moves on only when a further part proves
  // complete.
  size_t end = p;
  if (p < t.size() && t[p] == '.') {
    size_t q = p + 1;
    while (q < t.size() && IsDigit(t[q])) fraction += t[q++];
    if (!whole_digits.empty() || !fraction.empty()) end = q;
  }
  if (whole_digits.empty() && fraction.empty()) return {};
  text += whole_digits.empty() ? "0" : whole_digits;
  if (!fraction.empty()) text += "." + fraction;
  if (end < t.size() && (t[end] == 'E' || t[end] == 'e')) {
    size_t q = end + 1;
    std::string exponent = "E";
    if (q < t.size() && (t[q] == '+' || t[q] == '-')) exponent += t[q++];
    const size_t digits_from = q;
    while (q < t.size() && IsDigit(t[q])) exponent += t[q++];
    // An exponent needs at least one digit. "1.5E+" therefore reads as 1.5, with `end` left at the
    // E and `whole` false.
    if (q > digits_from) {
      text += exponent;
      end = q;
    }
  }
  LeadingNumber out;
  out.whole = end == t.size();
  out.value = ParseReal(text);
  if (out.value && !std::isfinite(*out.value)) out.value.reset();
  return out;
}

LeadingNumber ReadLeadingInteger(std::string_view t) {
  size_t p = SkipBlanks(t);
  bool negative = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
  bool hex = false;
  if (p < t.size() && (t[p] == '$' || t[p] == 'x' || t[p] == 'X')) {
    hex = true;
    ++p;
  } else if (p + 1 < t.size() && t[p] == '0' && (t[p + 1] == 'x' || t[p + 1] == 'X') && p + 2 < t.size() &&
             IsHexDigit(t[p + 2])) {
    // The prefix counts only with a hex digit behind it; "0x" alone reads as decimal 0 with the x
    // left over.
    hex = true;
    p += 2;
  }
  const size_t from = p;
  unsigned long long magnitude = 0;
  bool overflow = false;
  // The decimal limit is one above the largest 32-bit integer so that -2147483648 can pass; the
  // same magnitude without a minus is turned away further down.
  const unsigned long long limit = hex ? 0xFFFFFFFFULL : 2147483648ULL;
  while (p < t.size() && (hex ? IsHexDigit(t[p]) : IsDigit(t[p]))) {
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned long long>(hex ? HexValue(t[p]) : t[p] - '0');
    if (magnitude > limit) overflow = true;
    // The loop still runs over the remaining digits, so `whole` comes out right for a number that
    // is too large.
    if (overflow) magnitude = limit + 1;  // keeps the product bounded
    ++p;
  }
  if (p == from) return {};
  LeadingNumber out;
  out.whole = p == t.size();
  out.hexadecimal = hex;
  // Without a value ParseValue ignores the other fields, so the token stays text only.
  if (overflow) return out;
  long long value = 0;
  if (hex) {
    // Hexadecimal is a 32-bit pattern: $FFFFFFFF is -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  } else {
    value = static_cast<long long>(magnitude);
    if (!negative && value > 2147483647LL) return out;
  }
  out.value = static_cast<long double>(negative ? -value : value);
  return out;
}

constexpr std::array<const char*, 12> kBooleanWords = {"YES", "NO", "ON", "OFF", "TRUE", "FALSE",
                                                      "1",   "0",  "Y",  "N",   "T",    "F"};
// Looked up only after a match in kBooleanWords, so a word added here must be added there too.
constexpr std::array<const char*, 6> kTrueWords = {"YES", "Y", "TRUE", "T", "ON", "1"};

}  // namespace

void ParseValue(AbstractData& value, std::string_view token) {
  // The code below sets only the fields that apply, so readings of an earlier token have to be
  // cleared first.
  value = AbstractData{};
  if (!token.empty() && token.front() == '\'') {
    // Only the leading quote is dropped: "'12" gives the text 12 and no number, and a closing
    // quote would stay in the text.
    value.Text = std::string(token.substr(1));
    return;
  }
  value.Text = std::string(token);

  // A point alone selects the real reader. "1E5" goes to the integer reader, which stops at the E
  // and stores 1 with IsNumber false.
  if (token.find('.') != std::string_view::npos) {
    const LeadingNumber real = ReadLeadingReal(token);
    if (real.value) {
      value.RealValue = *real.value;
      // IsInteger is not set on this path, so "12.0" is a number but not an integer.
      value.IsNumber = real.whole;
    }
  } else {
    const LeadingNumber integer = ReadLeadingInteger(token);
    if (integer.value) {
      value.IntValue = static_cast<std::int32_t>(*integer.value);
      value.RealValue = *integer.value;
      value.IsInteger = value.IsNumber = integer.whole;
      value.IsHexadecimal = integer.hexadecimal;
    }
  }

  // The whole token has to match, in either case: "yes" is boolean, "yes1" is not.
  const std::string upper = AsciiUpper(token);
  for (const char* word : kBooleanWords)
    if (upper == word) value.IsBoolean = true;
  if (value.IsBoolean)
    for (const char* word : kTrueWords)
      if (upper == word) value.BoolValue = true;
}

}  // namespace morvis
