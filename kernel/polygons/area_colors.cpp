/*
 * Draws area colours from one generator, randomly seeded on first use and shared by all calls.
 */
#include "kernel/polygons/area_colors.h"

#include <random>

namespace morvis {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

}  // namespace

std::int32_t RandomAreaColor() {
  std::uniform_int_distribution<int> channel(0, 254);
  // Separate statements fix the draw order, so a seed repeats its colours.
  const int red = channel(Generator());
  const int green = channel(Generator());
  const int blue = channel(Generator());
  return RgbColor(red, green, blue);
}

void SeedAreaColors(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace morvis
