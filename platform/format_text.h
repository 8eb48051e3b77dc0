#pragma once
// The program's message formatting: the "%s", "%d", "%f" directives of its
// message texts, locale-free ("%f" writes two decimals, the separator is ".").
//
// Directive: "%" ["-"] [width] ["." precision] type, with types
//   d  integer (precision = minimum digits)      s  text (precision = maximum length)
//   f  fixed (precision default 2)               e  scientific, 3-digit exponent
//   g  general (precision default 15)            n  fixed with thousands separators
//   x  upper-case hexadecimal                    %% a percent sign
// A directive that does not fit its argument, or too few arguments, throws
// FormatTextError: a message that cannot be built must not read as a good one.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace morvis {

class FormatTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<long long>(v)) {}
  FormatArg(long v) : value_(static_cast<long long>(v)) {}
  FormatArg(long long v) : value_(v) {}
  FormatArg(unsigned v) : value_(static_cast<long long>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<long long>(v)) {}
  FormatArg(double v) : value_(static_cast<long double>(v)) {}
  FormatArg(long double v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const std::string& v) : value_(v) {}

  const std::variant<long long, long double, std::string>& value() const { return value_; }

 private:
  std::variant<long long, long double, std::string> value_;
};

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace morvis
