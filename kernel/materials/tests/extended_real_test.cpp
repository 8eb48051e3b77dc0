// 80-bit extended reals of the oldest material bases, rounded to doubles.
#include "kernel/materials/extended_real.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kernel/materials/tests/material_bytes.h"

namespace morvis {
namespace {

// Sign-and-exponent word and significand, as the x87 lays them out.
std::array<std::uint8_t, 10> Extended(std::uint16_t top, std::uint64_t mantissa) {
  std::array<std::uint8_t, 10> b{};
  // Least significant byte first: byte i takes bits 8i to 8i+7, so 0x8000000000000000 puts 0x80
  // into b[7] and zeros below it.
  for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  b[8] = static_cast<std::uint8_t>(top);
  b[9] = static_cast<std::uint8_t>(top >> 8);
  return b;
}

// Expected values given as bit patterns leave no doubt about the last bit, which a decimal literal
// would hide.
double Bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct DecodingCase {
  const char* what;
  std::uint16_t top;
  std::uint64_t mantissa;
  double expected;
};

TEST(ExtendedReal, DecodingTable) {
  const double min_subnormal = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  // A normal entry stands for mantissa / 2^63 times 2^(exponent - 16383). For 0xC000 the sign is
  // set and the exponent is 0x4000, giving 2^1, and 0xA000000000000000 is 1.25, so the result is
  // -2.5. A double keeps 53 of the 64 significand bits: 0x800 is its last place in the normal
  // range and 0x400 the tie. Exponent 0x3BCD is 15309, that is 2^-1074, the smallest subnormal.
  const DecodingCase cases[] = {
      {"one", 0x3FFF, 0x8000000000000000, 1.0},
      {"minus two and a half", 0xC000, 0xA000000000000000, -2.5},
      {"zero", 0x0000, 0, 0.0},
      {"one third rounds down", 0x3FFD, 0xAAAAAAAAAAAAAAAB, Bits(0x3FD5555555555555)},
      {"two thirds rounds up", 0x3FFE, 0xAAAAAAAAAAAAAAAB, Bits(0x3FE5555555555555)},
      {"tie stays on even", 0x3FFF, 0x8000000000000400, 1.0},
      {"tie goes up to even", 0x3FFF, 0x8000000000000C00, 1.0 + std::ldexp(1.0, -51)},
      {"just above the tie", 0x3FFF, 0x8000000000000401, 1.0 + std::ldexp(1.0, -52)},
      {"carry into the exponent", 0x3FFF, 0xFFFFFFFFFFFFFFFF, 2.0},
      {"largest double", 0x43FE, 0xFFFFFFFFFFFFF800, std::numeric_limits<double>::max()},
      {"overflow", 0x43FF, 0x8000000000000000, inf},
      {"largest extended", 0x7FFE, 0xFFFFFFFFFFFFFFFF, inf},
      {"infinity", 0x7FFF, 0x8000000000000000, inf},
      {"minus infinity", 0xFFFF, 0x8000000000000000, -inf},
      {"smallest normal double", 0x3C01, 0x8000000000000000, std::numeric_limits<double>::min()},
      {"smallest subnormal double", 0x3BCD, 0x8000000000000000, min_subnormal},
      {"subnormal result rounds", 0x3BCE, 0xC000000000000000, 3 * min_subnormal},
      {"half the smallest subnormal ties to zero", 0x3BCC, 0x8000000000000000, 0.0},
      {"three quarters of it rounds up", 0x3BCC, 0xC000000000000000, min_subnormal},
      {"far below the doubles", 0x0001, 0x8000000000000000, 0.0},
      {"extended denormal", 0x0000, 0x0000000000000001, 0.0},
  };
  for (const DecodingCase& c : cases)
    EXPECT_EQ(ExtendedToDouble(Extended(c.top, c.mantissa)), c.expected) << c.what;

  // The table compares with ==, which takes -0.0 and 0.0 as equal, so the sign of a zero needs its
  // own check.
  EXPECT_TRUE(std::signbit(ExtendedToDouble(Extended(0x8000, 0))));
  EXPECT_TRUE(std::signbit(ExtendedToDouble(Extended(0xBBCC, 0x8000000000000000))));  // -0 after underflow
}

TEST(ExtendedReal, EncodingsTheX87RefusesGiveNaN) {
  const std::pair<std::uint16_t, std::uint64_t> cases[] = {
      {0x7FFF, 0xC000000000000000},  // quiet NaN
      {0x7FFF, 0x8000000000000001},  // signalling NaN
      {0x7FFF, 0x0000000000000000},  // pseudo-infinity
      {0x3FFF, 0x4000000000000000},  // unnormal: no integer bit
  };
  // NaN is unequal even to itself, so an equality check could not pass here.
  for (const auto& [top, mantissa] : cases) EXPECT_TRUE(std::isnan(ExtendedToDouble(Extended(top, mantissa))));
}

TEST(ExtendedReal, EveryDoubleComesBackExactly) {
  // All are normal doubles, as ExtendedBytes requires. Their 53 significant bits fit into 64 with
  // the low 11 zero, so nothing is rounded and the comparison can be exact.
  for (double v : {7800.0, -5.2, 8.8541878128e-12, 2.1e11, 1e-300, -1e300, 0.3, 1.0 / 3.0}) {
    const std::string bytes = testing::ExtendedBytes(v);
    std::array<std::uint8_t, 10> b{};
    // Bytes above 0x7F may be negative as char; the cast wraps modulo 256 and keeps their bits.
    for (std::size_t i = 0; i < 10; ++i) b[i] = static_cast<std::uint8_t>(bytes[i]);
    EXPECT_EQ(ExtendedToDouble(b), v);
  }
}

}  // namespace
}  // namespace morvis
