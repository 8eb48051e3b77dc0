/*
 * Turns a load varying linearly along a segment into six nodal loads of a triangle, by numerical
 * integration of load times shape function. Both PRAV variants share one routine and differ only
 * in the radius weight.
 */
#include "solvers/common/edge_loads.h"

#include "solvers/common/quadrature.h"

namespace morvis::solvers {
namespace {

void Prav(double x1, double y1, double x2, double y2, double length, const double xe[7], const double ye[7],
          double q1, double q2, bool axisymmetric, double F[7]) {
  // Area coordinates L_i = (a_i + b_i x + c_i y) / (2 area) of the corners.
  const double a1 = xe[2] * ye[3] - xe[3] * ye[2], b1 = ye[2] - ye[3], c1 = xe[3] - xe[2];
  const double a2 = xe[3] * ye[1] - xe[1] * ye[3], b2 = ye[3] - ye[1], c2 = xe[1] - xe[3];
  // Must not be zero. A reversed corner order flips its sign along with the coefficients', so L1
  // and L2 are unchanged. Corners (0,0), (1,0), (0,1) give 1, L1 = 1 - x - y and L2 = x.
  const double twice_area = c2 * b1 - c1 * b2;
  for (int j = 0; j <= 6; ++j) F[j] = 0.0;
  for (int k = 0; k < EdgeRule::kPoints; ++k) {
    const double t = (EdgeRule::kXi[k] + 1) / 2;
    const double x = x1 + t * (x2 - x1);
    const double y = y1 + t * (y2 - y1);
    const double q = q1 + t * (q2 - q1);
    const double L1 = (a1 + b1 * x + c1 * y) / twice_area;
    const double L2 = (a2 + b2 * x + c2 * y) / twice_area;
    double N[7];
    ShapeFunctions(L1, L2, 1 - L1 - L2, N);
    const double radius = axisymmetric ? x : 1.0;
    // The half comes from mapping the rule's interval -1 to 1 onto the length. No factor 2 pi
    // enters the axisymmetric load.
    for (int j = 1; j <= 6; ++j) F[j] += q * (length * N[j] * EdgeRule::kWeight[k]) / 2 * radius;
  }
}

}  // namespace

namespace plane_build {
void PRAV(double x1, double y1, double x2, double y2, double length, const double xe[7], const double ye[7],
          double q1, double q2, double F[7]) {
  Prav(x1, y1, x2, y2, length, xe, ye, q1, q2, false, F);
}
}  // namespace plane_build

namespace axisymmetric_build {
void PRAV(double x1, double y1, double x2, double y2, double length, const double xe[7], const double ye[7],
          double q1, double q2, double F[7]) {
  Prav(x1, y1, x2, y2, length, xe, ye, q1, q2, true, F);
}
}  // namespace axisymmetric_build

}  // namespace morvis::solvers
