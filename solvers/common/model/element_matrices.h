#pragma once
// Element matrices of the 6-node piezoelectric triangle (MATSTR), in a plane
// build (strains xx, yy, xy) and an axisymmetric build (strains rr, hoop, zz,
// rz; every quadrature term times the radius of its point, no factor 2 pi).
//
// Element DOF order: node by node, within a node u, v (p = 2) or u, v, fi
// (p = 3). KE = [[Kuu, Kuf], [Kuf^T, -Kff]] with
//   Kuu = sum f B^T C B,  Kuf = sum f B^T e^T Bf,  Kff = sum f Bf^T eps Bf,
// and ME = sum fm N^T N on the displacements (no mass on fi), f = |area| w
// (times r), fm = rho f. B is the strain matrix, Bf the gradient matrix of the
// six shape functions, N the displacement interpolation.
#include "solvers/common/model/material_constants.h"
#include "solvers/common/model/quadrature.h"
#include "solvers/common/model/small_matrix.h"

namespace morvis::solvers {

/// Element routine: node coordinates xe, ye (1..6, local order), the region's
/// constants, p DOFs per node (2 or 3) -> ME, KE (6p x 6p).
using ElementRoutine = void (*)(const double xe[7], const double ye[7], const TriangleRule& rule,
                                const RegionConstants& region, int p, SmallMatrix& ME, SmallMatrix& KE);

/// Corner geometry of a triangle with straight sides (corners 1..3 of xe,
/// ye; the mid-edge nodes do not enter): signed area, positive for
/// counter-clockwise corners, and the derivatives of L1 and L2 along x and y
/// (L3 = 1 - L1 - L2).
struct CornerGeometry {
  double area;
  double L1x, L2x, L1y, L2y;
};
CornerGeometry TriangleCornerGeometry(const double xe[7], const double ye[7]);

/// At the point of area coordinates (L1, L2, L3): its coordinates (xg, yg),
/// the shape functions N[1..6], the strain matrix B (3 x 12 plane: xx, yy,
/// xy; 4 x 12 axisymmetric: rr, hoop = u/r, zz, rz; engineering shear;
/// columns u1, v1, ..., u6, v6) and the gradient matrix Bf (2 x 6: d/dx,
/// d/dy of each shape function). The hoop row divides by xg: the point must
/// lie off the axis.
void StrainMatricesAt(const double xe[7], const double ye[7], const CornerGeometry& g, double L1, double L2, double L3,
                      bool axisymmetric, SmallMatrix& B, SmallMatrix& Bf, double& xg, double& yg, double N[7]);

/// The density at a point: the value itself (the family's hook for a density
/// that would vary over the body).
inline double R0(double value, double /*x*/, double /*y*/) { return value; }

namespace plane_build {
void MATSTR(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& region, int p,
            SmallMatrix& ME, SmallMatrix& KE);
}

namespace axisymmetric_build {
void MATSTR(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& region, int p,
            SmallMatrix& ME, SmallMatrix& KE);
}

}  // namespace morvis::solvers
