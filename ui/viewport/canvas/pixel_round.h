#pragma once
// Rounding of a pixel position: to the nearest integer, halves to the even
// neighbour, like every Round of the view ports. A value that does not fit
// 32 bits (a NaN included) is a range error, which the callers either pass on
// or answer with pixel 0.
#include <cstdint>

namespace morvis {

/// std::range_error when the rounded value lies outside the 32-bit range.
std::int32_t RoundPixel(long double value);

}  // namespace morvis
