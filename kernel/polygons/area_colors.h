#pragma once
// Random colours of the areas the layered build makes: red, green and blue
// each drawn from 0..254. One program-wide generator, seedable so that a run
// (and a test) can be repeated.
#include <cstdint>

namespace morvis {

std::int32_t RandomAreaColor();
void SeedAreaColors(std::uint32_t seed);

/// The colour value of red, green and blue (0..255 each).
inline std::int32_t RgbColor(int red, int green, int blue) {
  return static_cast<std::int32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

}  // namespace morvis
