#pragma once
// 80-bit x87 extended reals, as the oldest material bases store their numbers.
#include <cstdint>
#include <span>

namespace morvis {

inline constexpr std::size_t kExtendedRealSize = 10;

/// The value of a 10-byte extended real (little-endian: 64-bit significand
/// with an explicit integer bit, then the sign bit and a 15-bit exponent with
/// bias 16383), rounded to the nearest double, ties to even. Overflow gives
/// an infinity, underflow a subnormal or zero; infinities and NaNs carry over.
/// Encodings that the x87 refuses as operands (unnormals, pseudo-infinities,
/// pseudo-NaNs) give a quiet NaN.
double ExtendedToDouble(std::span<const std::uint8_t, kExtendedRealSize> bytes);

}  // namespace morvis
