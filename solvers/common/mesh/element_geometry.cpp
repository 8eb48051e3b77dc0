/*
 * Derives a triangle's corner order, its edge normals and its area coordinates from the mesh
 * tables. The local nodes come first: the normal of a mesh edge needs them to find the corner
 * opposite that edge. All results go to the caller and the mesh is only read.
 */
#include "solvers/common/mesh/element_geometry.h"

#include <cmath>
#include <utility>

namespace morvis::solvers {

ElementNodes LocalElementNodes(const SolverMesh& mesh, int t) {
  const int e1 = mesh.ITRI(t, 1);
  const int P = mesh.IEDGE(e1, 1), Q = mesh.IEDGE(e1, 2);
  // The edge among 2 and 3 that holds P, and the remaining one.
  int eP = mesh.ITRI(t, 2), eQR = mesh.ITRI(t, 3);
  // Edges 2 and 3 may be stored in either order and direction, so P is looked for at both ends.
  if (mesh.IEDGE(eP, 1) != P && mesh.IEDGE(eP, 2) != P) std::swap(eP, eQR);
  const int R = mesh.IEDGE(eP, 1) == P ? mesh.IEDGE(eP, 2) : mesh.IEDGE(eP, 1);
  // Twice the signed area of P, Q, R, positive when they turn counter-clockwise.
  const double cross = (mesh.COORD(Q, 1) - mesh.COORD(P, 1)) * (mesh.COORD(R, 2) - mesh.COORD(P, 2)) -
                       (mesh.COORD(R, 1) - mesh.COORD(P, 1)) * (mesh.COORD(Q, 2) - mesh.COORD(P, 2));
  ElementNodes k{};
  if (cross > 0) {
    const int order[7] = {0, P, Q, R, mesh.IEDGE(e1, 3), mesh.IEDGE(eQR, 3), mesh.IEDGE(eP, 3)};
    for (int i = 1; i <= 6; ++i) k.node[i] = order[i];
  } else {
    // Swapping Q and R also reverses the sides, so the mid-edge nodes of eP and e1 trade places
    // while that of eQR stays in the middle.
    const int order[7] = {0, P, R, Q, mesh.IEDGE(eP, 3), mesh.IEDGE(eQR, 3), mesh.IEDGE(e1, 3)};
    for (int i = 1; i <= 6; ++i) k.node[i] = order[i];
  }
  for (int i = 1; i <= 6; ++i) {
    k.x[i] = mesh.COORD(k.node[i], 1);
    k.y[i] = mesh.COORD(k.node[i], 2);
  }
  return k;
}

void OutwardNormal(double x1, double y1, double x2, double y2, double x3, double y3, double& nx, double& ny,
                   double& length) {
  length = std::hypot(x2 - x1, y2 - y1);
  // The two ends must differ, as the length divides here.
  nx = -(y2 - y1) / length;
  ny = (x2 - x1) / length;
  // Twice the vector from the third corner to the edge's midpoint must point along the normal. For
  // (0,0), (1,0) and third corner (0,1) the product is -2, so (0,1) becomes (0,-1).
  if ((x1 + x2 - 2 * x3) * nx + (y1 + y2 - 2 * y3) * ny < 0) {
    nx = -nx;
    ny = -ny;
  }
}

void EdgeOutwardNormal(const SolverMesh& mesh, const ElementNodes& local, int e, double& nx, double& ny,
                       double& length) {
  const int P1 = mesh.IEDGE(e, 1), P2 = mesh.IEDGE(e, 2);
  int P3 = local.node[1];
  for (int k = 1; k <= 3; ++k)
    if (local.node[k] != P1 && local.node[k] != P2) P3 = local.node[k];
  OutwardNormal(mesh.COORD(P1, 1), mesh.COORD(P1, 2), mesh.COORD(P2, 1), mesh.COORD(P2, 2), mesh.COORD(P3, 1),
                mesh.COORD(P3, 2), nx, ny, length);
}

void AreaCoordinates(const double xe[7], const double ye[7], double x, double y, double& L1, double& L2) {
  // L_i = (a_i + b_i x + c_i y) / (2 area).
  const double a1 = xe[2] * ye[3] - xe[3] * ye[2], b1 = ye[2] - ye[3], c1 = xe[3] - xe[2];
  const double a2 = xe[3] * ye[1] - xe[1] * ye[3], b2 = ye[3] - ye[1], c2 = xe[1] - xe[3];
  // Clockwise corners change the sign here and in the numerators, so the quotients hold.
  const double twice_area = c2 * b1 - c1 * b2;
  L1 = (a1 + b1 * x + c1 * y) / twice_area;
  L2 = (a2 + b2 * x + c2 * y) / twice_area;
}

}  // namespace morvis::solvers
