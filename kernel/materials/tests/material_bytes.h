#pragma once
// Test helpers that look at material files byte by byte, independently of the
// codec under test: values are taken from the host's own representation,
// which the checks below require to be little-endian IEEE.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace morvis::testing {

static_assert(std::endian::native == std::endian::little, "the byte-level tests assume a little-endian host");

inline double DoubleAt(std::string_view bytes, std::size_t offset) {
  double v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

inline std::int32_t Int32At(std::string_view bytes, std::size_t offset) {
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

inline void PutDoubleAt(std::string& bytes, std::size_t offset, double v) { std::memcpy(&bytes[offset], &v, sizeof v); }
inline void PutInt32At(std::string& bytes, std::size_t offset, std::int32_t v) {
  std::memcpy(&bytes[offset], &v, sizeof v);
}

/// A double as an 80-bit extended real (exact: every double is one), built
/// from its bits: sign and exponent re-biased from 1023 to 16383, the
/// fraction moved under an explicit integer bit. Zero and normal doubles only.
inline std::string ExtendedBytes(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const unsigned sign = static_cast<unsigned>(bits >> 63);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t mantissa = 0;
  unsigned top = sign << 15;
  if (exponent != 0) {
    mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    top |= static_cast<unsigned>(exponent - 1023 + 16383);
  }
  std::string out(10, '\0');
  for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((mantissa >> (8 * i)) & 0xFF);
  out[8] = static_cast<char>(top & 0xFF);
  out[9] = static_cast<char>(top >> 8);
  return out;
}

}  // namespace morvis::testing
