#pragma once
// PackedExtended: an 80-bit extended real held in its ten significant bytes.
// A long double takes 16 bytes in a record (six of them padding on x86-64);
// the edge records of a mesh of 10^6 unknowns hold 15 million such values,
// and the padding alone would be 90 MB. The value reads and writes as a long
// double, bit for bit: nothing is rounded on the way in or out.
// Where long double is not the x87 format the whole value is kept.
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <limits>

namespace morvis {

class PackedExtended {
 public:
  PackedExtended() = default;                                   // +0
  PackedExtended(long double value) noexcept { Store(value); }  // NOLINT: implicit on purpose
  PackedExtended& operator=(long double value) noexcept {
    Store(value);
    return *this;
  }
  operator long double() const noexcept {  // NOLINT: implicit on purpose
    long double value = 0;
    std::memcpy(&value, bytes_, kBytes);
    return value;
  }
  /// The same bits: a value written again unchanged compares equal, a NaN
  /// too. Only between two packed values (a template, so no conversion makes
  /// it a rival of comparing a packed value with a long double as numbers).
  template <class T>
  requires std::same_as<T, PackedExtended>
  friend bool operator==(const T& a, const T& b) noexcept { return std::memcmp(a.bytes_, b.bytes_, kBytes) == 0; }

 private:
  // x87 extended on a little-endian machine: sign, exponent and the 64-bit
  // mantissa lie in the first ten bytes of the sixteen.
  static constexpr bool kTenBytes = std::numeric_limits<long double>::digits == 64 &&
                                    std::numeric_limits<long double>::max_exponent == 16384 &&
                                    std::endian::native == std::endian::little;
  static constexpr std::size_t kBytes = kTenBytes ? 10 : sizeof(long double);

  void Store(long double value) noexcept { std::memcpy(bytes_, &value, kBytes); }

  unsigned char bytes_[kBytes] = {};
};

}  // namespace morvis
