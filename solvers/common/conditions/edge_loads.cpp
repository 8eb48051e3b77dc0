/*
 * Turns a linearly varying load on a straight segment into the loads of an element's six nodes.
 * Both public routines run the same quadrature loop and differ only in whether each point is
 * weighted by its x, the radius.
 */
#include "solvers/common/conditions/edge_loads.h"

#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/model/quadrature.h"

namespace morvis::solvers {
namespace {

void Prav(double x1, double y1, double x2, double y2, double length, const double xe[7], const double ye[7],
          double q1, double q2, bool axisymmetric, double F[7]) {
  for (int j = 0; j <= 6; ++j) F[j] = 0.0;
  for (int k = 0; k < EdgeRule::kPoints; ++k) {
    // Maps the rule's interval [-1, 1] to [0, 1] along the segment: xi = 0 gives t = 0.5, the
    // midpoint.
    const double t = (EdgeRule::kXi[k] + 1) / 2;
    const double x = x1 + t * (x2 - x1);
    const double y = y1 + t * (y2 - y1);
    const double q = q1 + t * (q2 - q1);
    double L1, L2;
    AreaCoordinates(xe, ye, x, y, L1, L2);
    double N[7];
    ShapeFunctions(L1, L2, 1 - L1 - L2, N);
    const double radius = axisymmetric ? x : 1.0;
    // length / 2 is the Jacobian of that mapping. The length comes from the caller and must match
    // the two end points.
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
