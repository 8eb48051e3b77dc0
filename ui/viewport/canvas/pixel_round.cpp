#include "ui/viewport/canvas/pixel_round.h"

#include <limits>
#include <stdexcept>

namespace morvis {

std::int32_t RoundPixel(long double value) {
  // Every corner of every painted triangle passes here: the rounding is done
  // with integer steps rather than the library's (much slower) nearbyint.
  constexpr long double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHigh = std::numeric_limits<std::int32_t>::max();
  // What rounds into the 32-bit range, tested before converting (casting an
  // out-of-range value is undefined); a NaN fails both tests. A value of
  // kLow - 0.5 rounds to kLow (even), one of kHigh + 0.5 beyond kHigh.
  if (!(value >= kLow - 0.5L && value < kHigh + 0.5L)) throw std::range_error("Range check error");
  // Truncated toward zero, the remainder is exact: both lie within one of
  // each other in a format of 64 significant bits.
  const auto whole = static_cast<std::int64_t>(value);
  const long double rest = value - static_cast<long double>(whole);
  std::int64_t rounded = whole;
  if (rest > 0.5L || (rest == 0.5L && (whole & 1) != 0))
    ++rounded;
  else if (rest < -0.5L || (rest == -0.5L && (whole & 1) != 0))
    --rounded;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace morvis
