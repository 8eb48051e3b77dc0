/*
 * Supplies the points and weights for integrating over a 6-node triangle, and the shape functions
 * and their directional derivatives at given area coordinates.
 */
#include "solvers/common/model/quadrature.h"

namespace morvis::solvers {

void INTEGR(TriangleRule& rule) {
  const double a = 0.3333333333333;
  const double b1 = 0.05971587, b2 = 0.47014206;
  const double c1 = 0.79742699, c2 = 0.10128651;
  // Position k in the four tables is one point: the centroid, then two triples that permute one
  // coordinate set and share a weight.
  const double l1[7] = {a, b1, b2, b2, c1, c2, c2};
  const double l2[7] = {a, b2, b1, b2, c2, c1, c2};
  const double l3[7] = {a, b2, b2, b1, c2, c2, c1};
  const double w[7] = {0.225, 0.13239415, 0.13239415, 0.13239415, 0.12593918, 0.12593918, 0.12593918};
  for (int k = 0; k < 7; ++k) {
    rule.L1[k] = l1[k];
    rule.L2[k] = l2[k];
    rule.L3[k] = l3[k];
    rule.W[k] = w[k];
  }
}

void ShapeFunctions(double L1, double L2, double L3, double N[7]) {
  N[0] = 0.0;
  N[1] = L1 * (2 * L1 - 1);
  N[2] = L2 * (2 * L2 - 1);
  N[3] = L3 * (2 * L3 - 1);
  N[4] = 4 * L1 * L2;
  N[5] = 4 * L2 * L3;
  N[6] = 4 * L1 * L3;
}

void ShapeDerivatives(double L1, double L2, double L3, double dL1, double dL2, double dN[7]) {
  dN[0] = 0.0;
  dN[1] = (4 * L1 - 1) * dL1;
  dN[2] = (4 * L2 - 1) * dL2;
  // L3 = 1 - L1 - L2 gives dL3 = -(dL1 + dL2), which turns (4 L3 - 1) dL3 into this form; at
  // corner 3 it is -3 (dL1 + dL2).
  dN[3] = (1 - 4 * L3) * (dL1 + dL2);
  dN[4] = 4 * L2 * dL1 + 4 * L1 * dL2;
  dN[5] = -4 * L2 * dL1 + 4 * (L3 - L2) * dL2;
  dN[6] = 4 * (L3 - L1) * dL1 - 4 * L1 * dL2;
}

}  // namespace morvis::solvers
