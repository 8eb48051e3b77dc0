#include "ui/viewport/canvas/grid_steps.h"

#include <cmath>
#include <stdexcept>

#include "ui/viewport/canvas/pixel_round.h"

namespace morvis {

GridSteps ComputeGridSteps(long double scale) {
  // A zero, negative or infinite scale would never leave the first loop.
  if (!(scale > 0) || !std::isfinite(scale)) throw std::range_error("Range check error");
  GridSteps steps;
  steps.S = scale;
  while (RoundPixel(1 / steps.S) <= 3) {
    steps.S /= 10;
    ++steps.Exponent;
  }
  while (RoundPixel(10 / steps.S) > 300) {
    steps.S *= 10;
    --steps.Exponent;
  }
  steps.MinorPixels = RoundPixel(1 / steps.S);
  steps.MajorPixels = RoundPixel(10 / steps.S);
  return steps;
}

}  // namespace morvis
