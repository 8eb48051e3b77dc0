#pragma once
// Kinematics of the 6-node triangle at its three interior Gauss points, where
// the field programs evaluate every derived quantity (no weights: values at
// points, not integrals).
//
// Gauss point I has the area coordinate 2/3 at corner I and 1/6 at the other
// two. Local nodes: corners 1, 2, 3 counter-clockwise, then the mid-edge nodes
// of sides 1-2, 2-3, 3-1 (element_geometry.h). The element is mapped with
// straight sides from its corners.
//
// Vectors, with their layout:
//   displacement  u[1..12] = (u1, v1, ..., u6, v6), u along r (x), v along z (y)
//   potential     phi[1..6]
//   strain        S[1..N], engineering shear: axisymmetric (rr, hoop, zz, rz),
//                 plane (xx, yy, xy); N = 4 or 3
//   field         E[1..2] = -grad phi, components (r, z) or (x, y)
// The strain and field are templates over the scalar, so that a complex
// nodal solution (real and imaginary parts of a harmonic one) goes through the
// same code as a real one.
#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/model/material_constants.h"
#include "solvers/common/model/small_matrix.h"

namespace morvis::field {

using solvers::ModelGeometry;

/// Area coordinates of Gauss points 1..3 (index 0 unused).
struct GaussPoints {
  static constexpr double L1[4] = {0, 2.0 / 3.0, 1.0 / 6.0, 1.0 / 6.0};
  static constexpr double L2[4] = {0, 1.0 / 6.0, 2.0 / 3.0, 1.0 / 6.0};
  static constexpr double L3[4] = {0, 1.0 / 6.0, 1.0 / 6.0, 2.0 / 3.0};
};

/// What MATRIX gives at one Gauss point.
struct PointKinematics {
  double r = 0, z = 0;     ///< the point (plane: x, y)
  solvers::SmallMatrix B;  ///< N x 12 strain matrix
  solvers::SmallMatrix G;  ///< 2 x 6 gradient matrix
  double N[7] = {};        ///< the shape functions at the point (1..6)
};

/// Strain and gradient matrices at Gauss point I (1..3) of the element whose
/// six nodes (local order) are `k`. The axisymmetric hoop row divides by the
/// point's radius, which the caller keeps positive.
void MATRIX(int I, const solvers::ElementNodes& k, ModelGeometry geometry, PointKinematics& point);

/// The same point of an element of an acoustic medium in a body of
/// revolution, and LAP[1..6], the axisymmetric Laplacian of each shape
/// function there:
///   LAP_k = (1/r) dN_k/dr + d2N_k/dr2 + d2N_k/dz2,
/// the second derivatives constant over the straight-sided element: with
/// H11, H12, H22 the second derivatives of N_k in the area coordinates L1, L2,
///   d2N_k/dr2 = H11 (dL1/dr)^2 + 2 H12 (dL1/dr)(dL2/dr) + H22 (dL2/dr)^2
/// and d2N_k/dz2 alike.
void MATRIXV(int I, const solvers::ElementNodes& k, PointKinematics& point, double LAP[7]);

/// sum_k N_k f_k and the like: a row of coefficients applied to the six
/// nodal values of an element.
template <class T>
T Combine(const double coefficient[7], const T f[7]) {
  T sum{};
  for (int k = 1; k <= 6; ++k) sum += coefficient[k] * f[k];
  return sum;
}

/// S = B u.
template <class T>
void StrainAt(const PointKinematics& p, const T u[13], T S[5]) {
  for (int i = 1; i <= p.B.rows(); ++i) {
    T sum{};
    for (int j = 1; j <= 12; ++j) sum += p.B(i, j) * u[j];
    S[i] = sum;
  }
}

/// E = -G phi.
template <class T>
void FieldAt(const PointKinematics& p, const T phi[7], T E[3]) {
  for (int i = 1; i <= 2; ++i) {
    T sum{};
    for (int j = 1; j <= 6; ++j) sum += p.G(i, j) * phi[j];
    E[i] = -sum;
  }
}

}  // namespace morvis::field
