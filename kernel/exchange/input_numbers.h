#pragma once
// The number forms of the solver input files, by their marks in the file
// layouts: R a real in 21 columns, I5 an integer right-aligned in 5 columns,
// I an integer without padding, W6 an integer left-aligned in 6 columns, B a
// logical as "1" or "0" in 5 columns, L a logical as " T" or " F". None cuts a
// number that needs more columns.
#include <functional>
#include <string>

#include "platform/exchange_numbers.h"

namespace morvis::input_numbers {

/// The integer fields of one file. In the classic layout an integer stands
/// right-aligned in its field (5 columns unless said otherwise, counts
/// unpadded); in the wide layout (platform/exchange_numbers.h) every integer
/// field is kWideIntegerWidth columns. A number that does not fit its field
/// in the classic layout raises Overflow, and the file is made again wide
/// (WithIntegerFields).
class IntegerField {
 public:
  struct Overflow {};

  explicit IntegerField(bool wide) : wide_(wide) {}
  bool wide() const { return wide_; }

  /// An integer in `width` columns (I5, I6).
  std::string operator()(long long value, int width = 5) const {
    if (wide_) return IntToStrRight(value, kWideIntegerWidth);
    std::string text = IntToStrRight(value, width);
    if (static_cast<int>(text.size()) > width) throw Overflow{};
    return text;
  }
  /// A count without padding (its line holds nothing else).
  std::string Count(long long value) const {
    return wide_ ? IntToStrRight(value, kWideIntegerWidth) : std::to_string(value);
  }
  /// A logical as 1 or 0 in 5 columns.
  std::string Flag(long long flag) const { return (*this)(flag != 0 ? 1 : 0); }

 private:
  bool wide_;
};

/// The text `make` gives with integer fields in the classic layout, or, when
/// a number does not fit there, made again in the wide layout, its mark on
/// the first line.
inline std::string WithIntegerFields(const std::function<std::string(const IntegerField&)>& make) {
  try {
    return make(IntegerField(false));
  } catch (const IntegerField::Overflow&) {
    return std::string(kWideIntegersMark) + "\r\n" + make(IntegerField(true));
  }
}

inline std::string R(long double value) { return FormatSolverReal(value); }
inline std::string I5(long long value) { return IntToStrRight(value, 5); }
inline std::string I(long long value) { return std::to_string(value); }
inline std::string W6(long long value) { return IntToStrPadded(value, 6); }
inline std::string B(long long flag) { return IntToStrRight(flag != 0 ? 1 : 0, 5); }
/// A degree-of-freedom flag counts as set when greater than 0.
inline std::string L(long long flag) { return FormatSolverFlag(flag > 0); }

}  // namespace morvis::input_numbers
