/*
 * Evaluates the element matrices at a Gauss point from the straight-sided corner geometry. MATRIXV
 * runs MATRIX first, because its Laplacian needs the gradient and radius left in the point.
 */
#include "postprocessors/field/six_node_kinematics.h"

#include "solvers/common/model/element_matrices.h"

namespace morvis::field {
namespace {

// Second derivatives of N1..N6 in the area coordinates (L3 = 1 - L1 - L2):
// along L1 twice, along L2 twice, along L1 and L2.
constexpr double kH11[7] = {0, 4, 0, 4, 0, 0, -8};
// Node 5 has N5 = 4 L2 (1 - L1 - L2), hence -8 here and -4 in the mixed table.
constexpr double kH22[7] = {0, 0, 4, 4, 0, -8, 0};
constexpr double kH12[7] = {0, 0, 0, 4, 4, -4, -4};

}  // namespace

void MATRIX(int I, const solvers::ElementNodes& k, ModelGeometry geometry, PointKinematics& point) {
  const solvers::CornerGeometry corners = solvers::TriangleCornerGeometry(k.x, k.y);
  solvers::StrainMatricesAt(k.x, k.y, corners, GaussPoints::L1[I], GaussPoints::L2[I], GaussPoints::L3[I],
                            geometry == ModelGeometry::kAxisymmetric, point.B, point.G, point.r, point.z, point.N);
}

void MATRIXV(int I, const solvers::ElementNodes& k, PointKinematics& point, double LAP[7]) {
  MATRIX(I, k, ModelGeometry::kAxisymmetric, point);
  const solvers::CornerGeometry g = solvers::TriangleCornerGeometry(k.x, k.y);
  for (int n = 1; n <= 6; ++n) {
    const double d2r = kH11[n] * g.L1x * g.L1x + 2 * kH12[n] * g.L1x * g.L2x + kH22[n] * g.L2x * g.L2x;
    const double d2z = kH11[n] * g.L1y * g.L1y + 2 * kH12[n] * g.L1y * g.L2y + kH22[n] * g.L2y * g.L2y;
    // For the triangle (1, 0), (2, 0), (1, 1) at point 1, node 4 has G = 2, r = 7/6, d2r = -8 and
    // d2z = 0, so LAP = 12/7 - 8 = -44/7.
    LAP[n] = point.G(1, n) / point.r + d2r + d2z;
  }
}

}  // namespace morvis::field
