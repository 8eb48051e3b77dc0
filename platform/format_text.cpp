/*
 * Builds a message from a format text and a list of typed arguments. FormatText copies plain
 * characters, parses each directive into a Directive and has Render convert the next argument,
 * then pads the result to the width. Arguments are used strictly in order, and surplus ones are
 * ignored. Any mismatch goes through Fail, which throws, so no partly built text is returned.
 * Widths and text precisions count bytes, so a Cyrillic letter in UTF-8 counts as two.
 */
#include "platform/format_text.h"

#include <cstdlib>
#include <vector>

#include "platform/number_text.h"

namespace morvis {
namespace {

struct Directive {
  bool left = false;
  // Here and in the precision, -1 means not given, which differs from an explicit 0.
  int width = -1;
  int precision = -1;
  char type = 0;
};

[[noreturn]] void Fail(std::string_view format) {
  throw FormatTextError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string Hex(long long v) {
  static const char* digits = "0123456789ABCDEF";
  // The unsigned form shows a negative number as its 64-bit pattern, so -1 gives sixteen F digits.
  // The loop runs at least once, so zero gives "0".
  unsigned long long u = static_cast<unsigned long long>(v);
  std::string text;
  do {
    text.insert(text.begin(), digits[u & 15]);
    u >>= 4;
  } while (u);
  return text;
}

std::string WithThousands(const std::string& fixed) {
  const bool negative = !fixed.empty() && fixed[0] == '-';
  const size_t start = negative ? 1 : 0;
  size_t point = fixed.find('.');
  if (point == std::string::npos) point = fixed.size();
  std::string integer = fixed.substr(start, point - start);
  // Commas go in from the right, so the positions still to come stay valid: "1234567" becomes
  // "1234,567" at 4, then "1,234,567" at 1.
  for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(i, ",");
  return (negative ? "-" : "") + integer + fixed.substr(point);
}

std::string Render(const Directive& d, const FormatArg& arg, std::string_view format) {
  const auto& v = arg.value();
  switch (d.type) {
    case 'd': {
      if (!std::holds_alternative<long long>(v)) Fail(format);
      const long long n = std::get<long long>(v);
      // Adding 1 before the negation avoids overflow for the smallest long long: -5 becomes 4,
      // then 5. The sign is added after the zero padding, so precision 3 gives "-005".
      std::string digits = std::to_string(n < 0 ? -(n + 1) + 1ULL : static_cast<unsigned long long>(n));
      if (d.precision > static_cast<int>(digits.size())) digits.insert(0, d.precision - digits.size(), '0');
      return (n < 0 ? "-" : "") + digits;
    }
    case 'x':
      if (!std::holds_alternative<long long>(v)) Fail(format);
      return Hex(std::get<long long>(v));
    case 's': {
      if (!std::holds_alternative<std::string>(v)) Fail(format);
      const std::string& s = std::get<std::string>(v);
      return d.precision >= 0 && d.precision < static_cast<int>(s.size()) ? s.substr(0, d.precision) : s;
    }
    case 'f': case 'e': case 'g': case 'n': {
      long double x;
      // Real directives accept integers too, while d and x refuse reals.
      if (std::holds_alternative<long double>(v)) x = std::get<long double>(v);
      else if (std::holds_alternative<long long>(v)) x = static_cast<long double>(std::get<long long>(v));
      else Fail(format);
      if (d.type == 'f') return FormatFixed(x, d.precision < 0 ? 2 : d.precision);
      if (d.type == 'n') return WithThousands(FormatFixed(x, d.precision < 0 ? 2 : d.precision));
      // One less than the precision is passed on, so the default 15 becomes 14.
      if (d.type == 'e') return FormatScientific(x, (d.precision < 0 ? 15 : d.precision) - 1, 3);
      return FloatToStr(x, d.precision < 0 ? 15 : d.precision);
    }
    default:
      Fail(format);
  }
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<const FormatArg*> list;
  for (const auto& a : args) list.push_back(&a);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (++i >= format.size()) Fail(format);
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    Directive d;
    if (format[i] == '-') { d.left = true; ++i; }
    // Leaves the target alone when no digit follows: the width then stays -1, while "%.f" keeps
    // the 0 set just before and so means no decimals.
    auto read_number = [&](int& target) {
      if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        target = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') target = target * 10 + (format[i++] - '0');
      }
    };
    read_number(d.width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      d.precision = 0;
      read_number(d.precision);
    }
    if (i >= format.size()) Fail(format);
    d.type = static_cast<char>(format[i] | 0x20);  // directive letters are case-insensitive
    if (next >= list.size()) Fail(format);
    std::string text = Render(d, *list[next++], format);
    // The width only pads and never cuts: "%-5s" with "ab" gives "ab" and three blanks. An absent
    // width of -1 never passes this test.
    if (d.width > static_cast<int>(text.size())) {
      const std::string pad(d.width - text.size(), ' ');
      text = d.left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

}  // namespace morvis
