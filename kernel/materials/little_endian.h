#pragma once
// Little-endian numbers inside byte buffers of the material files, assembled
// byte by byte so that the files read and write the same on any host.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace morvis::little_endian {

inline std::uint64_t GetU64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline void PutU64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i, v >>= 8) p[i] = static_cast<std::uint8_t>(v & 0xFF);
}

inline std::int32_t GetI32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<std::int32_t>(v);
}

inline void PutI32(std::uint8_t* p, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i, v >>= 8) p[i] = static_cast<std::uint8_t>(v & 0xFF);
}

/// IEEE 754 binary64.
inline double GetDouble(const std::uint8_t* p) { return std::bit_cast<double>(GetU64(p)); }
inline void PutDouble(std::uint8_t* p, double v) { PutU64(p, std::bit_cast<std::uint64_t>(v)); }

}  // namespace morvis::little_endian
