#pragma once
// Quadrature rules and shape functions of the 6-node triangle.
//
// Local nodes: corners 1, 2, 3 counter-clockwise, then the mid-edge nodes of
// sides 1-2, 2-3 and 3-1. Shape functions in the area coordinates L1, L2, L3
// of the corners: N1 = L1(2L1-1), N2 = L2(2L2-1), N3 = L3(2L3-1),
// N4 = 4L1L2, N5 = 4L2L3, N6 = 4L1L3.
//
// The rule constants are the family's own, with eight digits (the centroid is
// 0.3333333333333 and the weights sum to 0.99999999): every program of the
// package integrates with exactly these values, so results agree between them.
namespace morvis::solvers {

/// The 7-point rule of degree 5 on the triangle: an integral over a triangle
/// is |area| * sum W[k] f(point k).
struct TriangleRule {
  static constexpr int kPoints = 7;
  double L1[kPoints];
  double L2[kPoints];
  double L3[kPoints];
  double W[kPoints];
};

/// Fills the 7-point rule (INTEGR).
void INTEGR(TriangleRule& rule);

/// The 6-point Gauss-Legendre rule on [-1, 1] of the edge loads.
struct EdgeRule {
  static constexpr int kPoints = 6;
  static constexpr double kXi[kPoints] = {-0.93246951, -0.66120939, -0.23861919, 0.23861919, 0.66120939, 0.93246951};
  static constexpr double kWeight[kPoints] = {0.1713245, 0.36076158, 0.46791394, 0.46791394, 0.36076158, 0.1713245};
};

/// N(1..6) at the area coordinates (index 0 unused).
void ShapeFunctions(double L1, double L2, double L3, double N[7]);

/// dN(1..6) along one direction, from L1, L2, L3 and the derivatives of L1
/// and L2 along it (L3 = 1 - L1 - L2).
void ShapeDerivatives(double L1, double L2, double L3, double dL1, double dL2, double dN[7]);

}  // namespace morvis::solvers
