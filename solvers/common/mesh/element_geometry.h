#pragma once
// Local node order of a triangle and the outward normal of its edges, shared
// by the element loop and the boundary conditions.
#include "solvers/common/exchange/solver_mesh.h"

namespace morvis::solvers {

/// The six local nodes of a triangle (index 1..6; 0 unused): corners 1, 2, 3
/// counter-clockwise, then the mid-edge nodes of sides 1-2, 2-3, 3-1, with
/// their first two coordinates.
struct ElementNodes {
  int node[7];
  double x[7];
  double y[7];
};

/// Local nodes of triangle t: corners P, Q from edge 1, R the far end of the
/// first of edges 2, 3 that holds P; (P, Q, R) when they turn counter-clockwise,
/// else (P, R, Q). Valid after MTRINC.
ElementNodes LocalElementNodes(const SolverMesh& mesh, int t);

/// Outward unit normal (nx, ny) and length of the edge from (x1, y1) to
/// (x2, y2) of a triangle whose third corner is (x3, y3).
void OutwardNormal(double x1, double y1, double x2, double y2, double x3, double y3, double& nx, double& ny,
                   double& length);

/// The same for mesh edge e of a triangle whose local nodes are `local`: from
/// the edge's first end to its second, pointing away from the third corner.
void EdgeOutwardNormal(const SolverMesh& mesh, const ElementNodes& local, int e, double& nx, double& ny,
                       double& length);

/// Area coordinates L1, L2 of the point (x, y) in the triangle of corners
/// xe, ye (1..3); L3 = 1 - L1 - L2.
void AreaCoordinates(const double xe[7], const double ye[7], double x, double y, double& L1, double& L2);

}  // namespace morvis::solvers
