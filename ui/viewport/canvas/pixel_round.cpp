#include "ui/viewport/canvas/pixel_round.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kernel/lists/geometry/rounding.h"

namespace morvis {

std::int32_t RoundPixel(long double value) {
  constexpr long double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHigh = std::numeric_limits<std::int32_t>::max();
  // Test before converting: casting an out-of-range value is undefined.
  const long double rounded = std::isfinite(value) ? std::nearbyint(value) : value;
  if (!(rounded >= kLow && rounded <= kHigh)) throw std::range_error("Range check error");
  return static_cast<std::int32_t>(RoundHalfEven(value));
}

}  // namespace morvis
