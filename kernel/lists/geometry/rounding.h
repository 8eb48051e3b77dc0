#pragma once
// The program's rounding to an integer: to the nearest, halves to the even
// neighbour (as the original Round did; Delphi's Round is banker's rounding).
#include <cmath>
#include <cstdint>

namespace morvis {

inline std::int64_t RoundHalfEven(long double value) {
  const long double r = std::nearbyint(value);  // default rounding mode: ties to even
  return static_cast<std::int64_t>(r);
}

}  // namespace morvis
