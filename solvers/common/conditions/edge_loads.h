#pragma once
// Distributed edge loads (PRAV): F(j) = integral of q(s) N_j(s) ds over the
// straight segment P1-P2 for the six shape functions N_j of the element with
// node coordinates xe, ye (local order), q varying linearly from q1 at P1 to
// q2 at P2; the 6-point Gauss-Legendre rule of the family. The axisymmetric
// build integrates q N_j r ds (no factor 2 pi).
namespace morvis::solvers {

/// Edge-load routine of one build; F[1..6] is overwritten (F[0] unused).
using EdgeLoadRoutine = void (*)(double x1, double y1, double x2, double y2, double length, const double xe[7],
                                 const double ye[7], double q1, double q2, double F[7]);

namespace plane_build {
void PRAV(double x1, double y1, double x2, double y2, double length, const double xe[7], const double ye[7],
          double q1, double q2, double F[7]);
}

namespace axisymmetric_build {
void PRAV(double x1, double y1, double x2, double y2, double length, const double xe[7], const double ye[7],
          double q1, double q2, double F[7]);
}

}  // namespace morvis::solvers
