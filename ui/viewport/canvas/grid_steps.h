#pragma once
// The background grid's step table. The minor step is a power of ten world
// units chosen so that a minor cell is at least 4 pixels wide and a major cell
// (ten minor steps) at most 300 pixels wide, starting from the view's scale.
//
// With s the scale divided by the minor step: while Round(1/s) <= 3 the step
// grows tenfold (s/10); then while Round(10/s) > 300 it shrinks tenfold (s·10).
// A minor cell is Round(1/s) pixels, a major cell Round(10/s).
#include <cstdint>

namespace morvis {

struct GridSteps {
  long double S = 0;             // ScaleX / 10^Exponent: world units per pixel per minor step
  int Exponent = 0;              // the minor step is 10^Exponent world units
  std::int32_t MinorPixels = 0;  // Round(1/S)
  std::int32_t MajorPixels = 0;  // Round(10/S)
};

/// std::range_error for a scale that is not a positive finite number (no
/// step table exists for it) and when a cell width does not fit 32 bits.
GridSteps ComputeGridSteps(long double scale);

}  // namespace morvis
