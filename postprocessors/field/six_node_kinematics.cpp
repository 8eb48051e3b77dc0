#include "postprocessors/field/six_node_kinematics.h"

#include "solvers/common/element_matrices.h"

namespace morvis::field {

void MATRIX(int I, const solvers::ElementNodes& k, ModelGeometry geometry, PointKinematics& point) {
  const solvers::CornerGeometry corners = solvers::TriangleCornerGeometry(k.x, k.y);
  double N[7];
  solvers::StrainMatricesAt(k.x, k.y, corners, GaussPoints::L1[I], GaussPoints::L2[I], GaussPoints::L3[I],
                            geometry == ModelGeometry::kAxisymmetric, point.B, point.G, point.r, point.z, N);
}

}  // namespace morvis::field
