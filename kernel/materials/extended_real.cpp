#include "kernel/materials/extended_real.h"

#include <bit>
#include <cmath>
#include <limits>

namespace morvis {

double ExtendedToDouble(std::span<const std::uint8_t, kExtendedRealSize> bytes) {
  std::uint64_t m = 0;  // significand, integer bit at 63
  for (int i = 7; i >= 0; --i) m = (m << 8) | bytes[static_cast<std::size_t>(i)];
  const unsigned top = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = static_cast<int>(top & 0x7FFFu);
  const bool integer_bit = (m >> 63) != 0;
  const double sign = negative ? -1.0 : 1.0;

  if (exponent == 0x7FFF) {
    if (!integer_bit) return std::numeric_limits<double>::quiet_NaN();  // pseudo-infinity / pseudo-NaN
    if ((m << 1) == 0) return sign * std::numeric_limits<double>::infinity();
    return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
  }
  if (exponent != 0 && !integer_bit) return std::numeric_limits<double>::quiet_NaN();  // unnormal
  if (m == 0) return sign * 0.0;

  // value = m · 2^scale; denormals (and pseudo-denormals) use exponent 1.
  const int scale = (exponent == 0 ? 1 : exponent) - 16383 - 63;
  const int msb = 63 - std::countl_zero(m);
  // Keep 53 significant bits, fewer where the result is a double subnormal
  // (whose last bit is worth 2^-1074).
  int drop = msb - 52;
  if (scale + drop < -1074) drop = -1074 - scale;
  if (drop <= 0) return sign * std::ldexp(static_cast<double>(m), scale);  // exact

  std::uint64_t kept = 0;
  bool above_half = false, exactly_half = false;
  if (drop >= 65) {
    // below a quarter of the smallest subnormal: rounds to zero
  } else {
    const int d = drop;  // 1..64
    kept = d == 64 ? 0 : m >> d;
    const std::uint64_t rest = d == 64 ? m : m & ((std::uint64_t{1} << d) - 1);
    const std::uint64_t half = std::uint64_t{1} << (d - 1);
    above_half = rest > half;
    exactly_half = rest == half;
  }
  if (above_half || (exactly_half && (kept & 1) != 0)) ++kept;  // nearest, ties to even
  // kept < 2^54 here; ldexp is exact or overflows to infinity.
  return sign * std::ldexp(static_cast<double>(kept), scale + drop);
}

}  // namespace morvis
