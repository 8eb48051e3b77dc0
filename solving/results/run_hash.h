#pragma once
// The hash the run identity names a mesh and a run's inputs by: FNV-style, a
// word at a time, the high bits of each product folded into the low ones.
// Not for secrets: it tells apart what differs by accident, another mesh or
// another model.
#include <cstdint>
#include <string>

namespace morvis {

class RunHash {
 public:
  explicit RunHash(std::uint64_t seed = 0xCBF29CE484222325ULL) : hash_(seed) {}
  void Add(std::uint64_t word) {
    hash_ ^= word;
    hash_ *= 0x100000001B3ULL;
    hash_ ^= hash_ >> 29;  // the high bits of a word reach the low ones
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_;
};

/// `value` as 16 lower-case hexadecimal digits.
inline std::string HashText(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t digit = 16; digit-- > 0; value >>= 4) text[digit] = kDigits[value & 0xF];
  return text;
}

}  // namespace morvis
