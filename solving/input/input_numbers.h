#pragma once
// The number forms of the solver input files, by their marks in the file
// layouts: R a real in 21 columns, I5 an integer right-aligned in 5 columns,
// I an integer without padding, W6 an integer left-aligned in 6 columns, B a
// logical as "1" or "0" in 5 columns, L a logical as " T" or " F". None cuts a
// number that needs more columns.
#include <string>

#include "platform/exchange_numbers.h"

namespace morvis::input_numbers {

inline std::string R(long double value) { return FormatSolverReal(value); }
inline std::string I5(long long value) { return IntToStrRight(value, 5); }
inline std::string I(long long value) { return std::to_string(value); }
inline std::string W6(long long value) { return IntToStrPadded(value, 6); }
inline std::string B(long long flag) { return IntToStrRight(flag != 0 ? 1 : 0, 5); }
/// A degree-of-freedom flag counts as set when greater than 0.
inline std::string L(long long flag) { return FormatSolverFlag(flag > 0); }

}  // namespace morvis::input_numbers
