#pragma once
// The program's rounding to an integer: to the nearest, a half to the even
// neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
#include <cmath>
#include <cstdint>

namespace morvis {

inline std::int64_t RoundHalfEven(long double value) {
  const long double r = std::nearbyint(value);  // default rounding mode: ties to even
  return static_cast<std::int64_t>(r);
}

}  // namespace morvis
