#pragma once
// Element matrices of the acoustic medium in the coupled harmonic solvers.
// The medium is described by its velocity potential psi (velocity = grad psi,
// pressure p = -i w rho psi); a region's constants are its density rho, sound
// speed c and viscosity eta (RegionConstants::acoustic_values).
//
//   KPPOW   AK(i, j) = rho  * int grad N_i . grad N_j dA      (6 x 6, psi)
//   MPPOW   AM(i, j) = rho / c^2 * int N_i N_j dA             (6 x 6, psi)
//   MPPGWI  G(i, j)  = int N_i N_j ds along one side          (6 x 6, psi)
//   RUPSIGR the coupling of a solid's displacements with the potential of
//           the medium along a shared side:
//           C1(u_a, psi_b) = rho * int NS_a n_x NF_b ds,  C1(v_a, psi_b) the
//           same with n_y; C2 = eta / c^2 * (the same integrals); n the unit
//           normal out of the medium (into the solid).
//
// Element nodes in local order (corners counter-clockwise, then the mid-side
// nodes of sides 1-2, 2-3, 3-1; element_geometry.h), 1-based arrays xe, ye.
// Area integrals use the 7-point rule (INTEGR), side integrals the 6-point
// Gauss-Legendre rule of the edge loads; the axisymmetric builds multiply
// every integrand by the radius x of the point (no factor 2 pi). Sides are
// straight: only the corners enter the geometry. Nothing is checked here
// (the mesh reader refuses triangles without area).
#include "solvers/common/model/material_constants.h"
#include "solvers/common/model/quadrature.h"
#include "solvers/common/model/small_matrix.h"

namespace morvis::solvers {

/// Stiffness of the potential: AK (6 x 6).
void KPPOW(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& medium,
           ModelGeometry geometry, SmallMatrix& AK);

/// Mass of the potential: AM (6 x 6).
void MPPOW(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& medium,
           ModelGeometry geometry, SmallMatrix& AM);

/// Boundary matrix of the element side from (xa, ya) to (xb, yb): G (6 x 6,
/// zero in the rows and columns of the three nodes off the side).
void MPPGWI(double xa, double ya, double xb, double yb, const double xe[7], const double ye[7],
            ModelGeometry geometry, SmallMatrix& G);

/// One side shared by a fluid element (local nodes `fluid`, coordinates xf,
/// yf) and a solid element (`solid`, xs, ys): `side` holds the side's first
/// end, second end and middle node, each of which both elements hold. C1 and
/// C2 (9 x 9) over (u, v, psi) of side node 1, then 2, then 3.
void RUPSIGR(const int side[3], const int fluid[7], const double xf[7], const double yf[7], const int solid[7],
             const double xs[7], const double ys[7], const RegionConstants& medium, ModelGeometry geometry,
             SmallMatrix& C1, SmallMatrix& C2);

}  // namespace morvis::solvers
