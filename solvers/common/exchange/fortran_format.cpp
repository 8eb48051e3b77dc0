/*
 * Turns Fortran format texts into flat lists of edit descriptors, and single fields into values
 * and back. The FortranFormat constructor runs the recursive parser, then unrolls repeats and
 * groups into the first-pass list and the reversion list. A FormatCursor walks these lists: the
 * caller tests AtEndOfPass before each Next, and calls Revert to go on once a pass is used up. The
 * writing functions throw on reals they cannot show, while the reading functions return
 * std::nullopt and leave the error report to the caller.
 */
#include "solvers/common/exchange/fortran_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace morvis::solvers {
namespace {

// A parsed item of a format: one descriptor or a group, each with a repeat count.
struct FormatItem {
  // Stays 1 for quoted text, "/" and "nX". A written 0, as in "0I5", makes Flatten emit nothing
  // for the item.
  int repeat = 1;
  EditDescriptor descriptor;
  std::vector<FormatItem> group;
  bool is_group = false;
};

class FormatParser {
 public:
  explicit FormatParser(std::string_view text) : text_(text) {}

  std::vector<FormatItem> ParseOuter() {
    SkipBlanks();
    Expect('(');
    std::vector<FormatItem> items = ParseList();
    Expect(')');
    SkipBlanks();
    if (pos_ != text_.size()) Fail("text after the closing parenthesis");
    return items;
  }

 private:
  std::vector<FormatItem> ParseList() {
    std::vector<FormatItem> items;
    for (;;) {
      SkipBlanks();
      // The closing parenthesis is left for the caller to consume. At the end of the text Peek
      // gives '\0', which ParseItem refuses as an unknown descriptor, so an unclosed group cannot
      // loop forever.
      if (Peek() == ')') return items;
      // Commas are merely stepped over, so "(I5 I6)" parses like "(I5,I6)".
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == '/') {
        ++pos_;
        FormatItem item;
        item.descriptor.kind = EditDescriptor::Kind::kNewRecord;
        items.push_back(item);
        continue;
      }
      items.push_back(ParseItem());
    }
  }

  FormatItem ParseItem() {
    FormatItem item;
    if (Peek() == '\'') {
      item.descriptor.kind = EditDescriptor::Kind::kText;
      item.descriptor.text = ParseQuoted();
      return item;
    }
    // -1 tells a missing count from a written 0: "I5" is used once, "0I5" not at all.
    const int count = ParseNumber(-1);
    SkipBlanks();
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(Peek())));
    if (c == '(') {
      ++pos_;
      item.is_group = true;
      item.repeat = count < 0 ? 1 : count;
      item.group = ParseList();
      Expect(')');
      return item;
    }
    ++pos_;
    EditDescriptor& d = item.descriptor;
    switch (c) {
      case 'X':  // "nX" skips n columns; the count is not a repeat
        d.kind = EditDescriptor::Kind::kSkip;
        d.width = count < 0 ? 1 : count;
        return item;
      case 'I':
        d.kind = EditDescriptor::Kind::kInteger;
        d.width = ParseNumber(0);
        break;
      case 'L':
        d.kind = EditDescriptor::Kind::kLogical;
        d.width = ParseNumber(0);
        break;
      case 'E':
      case 'D':
      case 'F':
        d.kind = EditDescriptor::Kind::kReal;
        d.letter = c;
        d.width = ParseNumber(0);
        Expect('.');
        d.decimals = ParseNumber(0);
        break;
      default:
        Fail(std::string("unknown descriptor '") + c + "'");
    }
    // A missing width arrives here as 0, so "I" and "E.14" are refused. "nX" has already returned,
    // because its count may be 0.
    if (d.width <= 0) Fail("field width missing");
    item.repeat = count < 0 ? 1 : count;
    return item;
  }

  std::string ParseQuoted() {
    ++pos_;  // opening quote
    std::string text;
    for (;;) {
      if (pos_ >= text_.size()) Fail("unterminated text");
      const char c = text_[pos_++];
      if (c == '\'') {
        // A doubled quote stands for one quote inside the text: 'it''s' gives it's.
        if (pos_ < text_.size() && text_[pos_] == '\'') {
          text += '\'';
          ++pos_;
          continue;
        }
        return text;
      }
      text += c;
    }
  }

  int ParseNumber(int missing) {
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    if (start == pos_) return missing;
    return std::atoi(std::string(text_.substr(start, pos_ - start)).c_str());
  }

  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  void Expect(char c) {
    SkipBlanks();
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    ++pos_;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument("Format " + std::string(text_) + ": " + what);
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// Appends the items in transfer order, groups unrolled recursively: "2(I5,X)" becomes I5, X, I5,
// X. The output holds no groups, so a cursor needs just one index.
void Flatten(const std::vector<FormatItem>& items, std::vector<EditDescriptor>& out) {
  for (const FormatItem& item : items)
    for (int r = 0; r < item.repeat; ++r) {
      if (item.is_group)
        Flatten(item.group, out);
      else
        out.push_back(item.descriptor);
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The field without blanks (blanks inside numeric fields count as nothing).
std::string WithoutBlanks(std::string_view field) {
  std::string s;
  for (char c : field)
    if (!IsBlank(c)) s += c;
  return s;
}

}  // namespace

FortranFormat::FortranFormat(std::string_view text) : text_(text) {
  const std::vector<FormatItem> items = FormatParser(text).ParseOuter();
  Flatten(items, first_pass_);
  // Reversion point: the last group of the outer level, with its repeat count.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->is_group) {
      // The group goes in as a one-item list so that its own repeat count applies.
      // "(I5,3(E21.14,X))" has seven descriptors in the first pass and six here, the integer being
      // left out.
      Flatten({*it}, reversion_);
      break;
    }
  // Without a group, or with one that unrolls to nothing, the whole format is repeated.
  if (reversion_.empty()) reversion_ = first_pass_;
  bool has_data = false;
  // The test looks at the reversion list alone. Repeating a list without data would start record
  // after record and never transfer a value.
  for (const auto& d : reversion_) has_data = has_data || d.IsData();
  if (!has_data && !first_pass_.empty()) {
    // A format without data descriptors never reverts (nothing to transfer).
    reversion_.clear();
  }
}

bool FormatCursor::AtEndOfPass() const {
  const auto& pass = reverted_ ? format_.reversion() : format_.first_pass();
  return position_ >= pass.size();
}

const EditDescriptor& FormatCursor::Next() {
  const auto& pass = reverted_ ? format_.reversion() : format_.first_pass();
  // There is no bounds check, hence the AtEndOfPass precondition. The reference points into the
  // format, which the cursor does not own and which must outlive it.
  return pass[position_++];
}

void FormatCursor::Revert() {
  // An empty reversion list would leave the cursor at the end of its pass for good, so a caller
  // looping until it finds data would not finish.
  if (format_.reversion().empty()) throw std::invalid_argument("Format " + format_.text() + " has no data descriptor");
  reverted_ = true;
  position_ = 0;
}

std::string FormatFortranInteger(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

char* FormatFortranRealTo(char* out, double value, int width, int decimals, char letter) {
  if (!std::isfinite(value)) throw std::domain_error("a value that is not a finite number");
  // The upper limit keeps the digits within digits[48] and the scientific text within buffer[64].
  if (decimals < 1 || decimals > 40) throw std::invalid_argument("exponent form with an unsupported digit count");
  char digits[48];
  std::fill(digits, digits + decimals, '0');
  int exponent = 0;
  bool negative = false;
  if (value != 0) {
    char buffer[64];
    // One digit stands before the point, so decimals - 1 after it give `decimals` significant
    // digits. Rounding happens here, before the exponent is read: 9.99 with two digits becomes
    // "1.0e+01" and is written 0.10E+02.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                           decimals - 1);  // "d.ddde+xx"
    const char* e = std::find(static_cast<const char*>(buffer), static_cast<const char*>(r.ptr), 'e');
    digits[0] = buffer[0];
    // Skips the leading digit and the point. With a single digit to_chars writes no point, so
    // there is nothing to copy.
    if (decimals > 1) std::copy(static_cast<const char*>(buffer) + 2, e, digits + 1);
    int shown = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, shown);
    // Moving the point one place left raises the exponent by one: 12.5 is 1.25e+01 and becomes
    // 0.125E+02.
    exponent = shown + 1;  // 0.ddd form
    negative = value < 0;
    // 1e-100 has the exponent -99 here and still shows as 0.1E-99; 1e-101 becomes zero. At the
    // other end 1e99 would need the exponent 100 and throws.
    if (exponent < -99) {  // below 0.1E-99: nothing the two-digit form can show
      std::fill(digits, digits + decimals, '0');
      exponent = 0;
      negative = false;
    } else if (exponent > 99) {
      throw std::domain_error("a value too large for the exchange form");
    }
  }
  const int magnitude = std::abs(exponent);
  // Sign, "0.", digits and four exponent characters. E21.14 takes 20 for a positive value, hence
  // one blank, and 21 for a negative one. A field longer than `width` is written in full, without
  // padding.
  const int length = (negative ? 1 : 0) + 2 + decimals + 4;
  for (int k = length; k < width; ++k) *out++ = ' ';
  if (negative) *out++ = '-';
  *out++ = '0';
  *out++ = '.';
  out = std::copy(digits, digits + decimals, out);
  *out++ = letter;
  *out++ = exponent < 0 ? '-' : '+';
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

std::string FormatFortranReal(double value, int width, int decimals, char letter) {
  if (letter != 'F') {
    // Built in place: one field is written for every value of every result
    // file, so no temporary strings.
    char buffer[kMaxRealField];
    // Padding reaches at most 78 characters and an unpadded field at most 47 (40 digits and 7
    // others), so both fit the buffer.
    if (width > kMaxRealField - 50) throw std::invalid_argument("exponent form wider than any field of the family");
    return std::string(buffer, FormatFortranRealTo(buffer, value, width, decimals, letter));
  }
  if (!std::isfinite(value)) throw std::domain_error("a value that is not a finite number");
  // The largest double has 309 digits before the point, which leaves room for 89 decimals beside
  // sign and point.
  char buffer[400];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, r.ptr);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

std::string FormatFortranLogical(bool value, int width) {
  return std::string(static_cast<size_t>(width > 1 ? width - 1 : 0), ' ') + (value ? 'T' : 'F');
}

std::optional<long long> ParseFortranInteger(std::string_view field) {
  const std::string s = WithoutBlanks(field);
  if (s.empty()) return 0;
  // The sign is taken off by hand because from_chars refuses a leading plus.
  size_t start = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  // One sign at most: from_chars would take the second of "--1" and give 1.
  if (start == s.size() || !std::isdigit(static_cast<unsigned char>(s[start]))) return std::nullopt;
  long long value = 0;
  auto r = std::from_chars(s.data() + start, s.data() + s.size(), value);
  // Refuses trailing characters, as in "1.5", and magnitudes beyond long long. The value is still
  // non-negative here, so the negation below cannot overflow.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return s[0] == '-' ? -value : value;
}

std::optional<double> ParseFortranReal(std::string_view field) {
  std::string s = WithoutBlanks(field);
  if (s.empty()) return 0.0;
  // Normalise the exponent: "D" and "Q" become "E", a bare signed exponent
  // ("0.15+01") gets its "E".
  std::string n;
  // `n` collects a spelling that from_chars accepts: "-0.15D+01" becomes "-0.15e+01" and reads as
  // -1.5. The mantissa scan stops at the first character that is neither a digit nor the first
  // point; a second point is then refused as an exponent letter.
  size_t i = 0;
  if (s[0] == '+' || s[0] == '-') n += s[i++];
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      n += c;
    } else if (c == '.' && !point) {
      point = true;
      n += c;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < s.size()) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (c == 'E' || c == 'D' || c == 'Q') {
      ++i;
    } else if (c != '+' && c != '-') {
      return std::nullopt;
    }
    n += 'e';
    size_t exp_start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) n += s[i++];
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
      n += s[i];
    }
    if (i == exp_start) return std::nullopt;
  }
  // from_chars takes a leading minus but not a plus, so a plus is left out.
  const char* begin = n.data() + (n[0] == '+' ? 1 : 0);
  double value = 0;
  auto r = std::from_chars(begin, n.data() + n.size(), value);
  if (r.ec != std::errc() || r.ptr != n.data() + n.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseFortranLogical(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  if (i == field.size()) return false;
  if (field[i] == '.') ++i;
  if (i == field.size()) return std::nullopt;
  // This letter alone decides and the rest of the field is not looked at, so ".TRUE." and "Txyz"
  // both read as true.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(field[i])));
  if (c == 'T') return true;
  if (c == 'F') return false;
  return std::nullopt;
}

}  // namespace morvis::solvers
