/*
 * Computes principal values and intensities for real tensors: the in-plane pair comes from
 * PrincipalPair, and the axisymmetric form adds the hoop value and sorts before taking
 * differences.
 */
#include "postprocessors/field/principal_values.h"

#include <utility>

namespace morvis::field {

void MAXZN(double x[3]) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    // Each swap restarts the scan at the first pair: 1, 2, 3 becomes 2, 1, 3, then 2, 3, 1, then
    // 3, 2, 1.
    for (int i = 0; i < 2 && !swapped; ++i)
      if (x[i + 1] > x[i]) {
        std::swap(x[i], x[i + 1]);
        swapped = true;
      }
  }
}

void AxisymmetricPrincipalValues(double a, double b, double d, double hoop, double out[5]) {
  double x[3];
  PrincipalPair(a, b, d, x[0], x[1]);
  x[2] = hoop;
  MAXZN(x);
  const double d12 = x[0] - x[1], d23 = x[1] - x[2], d13 = x[0] - x[2];
  out[0] = x[0];
  out[1] = x[1];
  out[2] = x[2];
  out[3] = d13;
  out[4] = std::sqrt((d12 * d12 + d23 * d23 + d13 * d13) / 2);
}

void PlanePrincipalValues(double a, double b, double d, double out[4]) {
  PrincipalPair(a, b, d, out[0], out[1]);
  const double d12 = out[0] - out[1];
  out[2] = d12;
  out[3] = std::sqrt(d12 * d12 / 2);
}

}  // namespace morvis::field
