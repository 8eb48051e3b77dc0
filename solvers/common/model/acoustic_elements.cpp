#include "solvers/common/model/acoustic_elements.h"

#include <cassert>
#include <cmath>

#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/model/element_matrices.h"

namespace morvis::solvers {
namespace {

double RadiusFactor(ModelGeometry geometry, double x) { return geometry == ModelGeometry::kAxisymmetric ? x : 1.0; }

// The x (radius) of the point of area coordinates (L1, L2, 1 - L1 - L2).
double PointX(const double xe[7], double L1, double L2) { return xe[3] + (xe[1] - xe[3]) * L1 + (xe[2] - xe[3]) * L2; }

// acc(i, j) += f a_i b_j over the six nodes (the symmetric products of the
// rules: the lower triangle is formed and mirrored).
void AddSymmetric(double f, const double a[7], const double b[7], SmallMatrix& acc) {
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= i; ++j) {
      acc(i, j) += f * (a[i] * b[j]);
      acc(j, i) = acc(i, j);
    }
}

// The point of parameter s on the segment P1 -P2 of the 6-point rule: its
// weight factor f = length / 2 * w (times the radius).
struct SidePoint {
  double x, y, f;
};
SidePoint SidePointAt(int k, double xa, double ya, double xb, double yb, double length, ModelGeometry geometry) {
  const double s = (EdgeRule::kXi[k] + 1) / 2;
  SidePoint p;
  p.x = xa + (xb - xa) * s;
  p.y = ya + (yb - ya) * s;
  p.f = length / 2 * EdgeRule::kWeight[k] * RadiusFactor(geometry, p.x);
  return p;
}

void ShapeAt(const double xe[7], const double ye[7], double x, double y, double N[7]) {
  double L1, L2;
  AreaCoordinates(xe, ye, x, y, L1, L2);
  ShapeFunctions(L1, L2, 1 - L1 - L2, N);
}

// Position (1..6) of `node` among the local nodes; 0 when absent.
int LocalPosition(const int local[7], int node) {
  for (int i = 1; i <= 6; ++i)
    if (local[i] == node) return i;
  return 0;
}

// acc = sum over the rule's points of f_k * product(k), f_k = w_k |area|
// (times the radius), then result = factor * acc.
template <class Product>
void AreaIntegral(const double xe[7], const double ye[7], const TriangleRule& rule, ModelGeometry geometry,
                  double factor, const Product& product, SmallMatrix& result) {
  const CornerGeometry g = TriangleCornerGeometry(xe, ye);
  SmallMatrix acc(6, 6);
  ZERO(6, 6, acc);
  for (int k = 0; k < TriangleRule::kPoints; ++k) {
    const double L1 = rule.L1[k], L2 = rule.L2[k], L3 = rule.L3[k];
    const double f = rule.W[k] * std::fabs(g.area) * RadiusFactor(geometry, PointX(xe, L1, L2));
    product(g, L1, L2, L3, f, acc);
  }
  result.Resize(6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) result(i, j) = factor * acc(i, j);
}

}  // namespace

void KPPOW(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& medium,
           ModelGeometry geometry, SmallMatrix& AK) {
  const double rho = medium.acoustic_values[0];
  AreaIntegral(xe, ye, rule, geometry, rho,
               [](const CornerGeometry& g, double L1, double L2, double L3, double f, SmallMatrix& acc) {
                 double Nx[7], Ny[7];
                 ShapeDerivatives(L1, L2, L3, g.L1x, g.L2x, Nx);
                 ShapeDerivatives(L1, L2, L3, g.L1y, g.L2y, Ny);
                 for (int i = 1; i <= 6; ++i)
                   for (int j = 1; j <= i; ++j) {
                     acc(i, j) += f * (Nx[i] * Nx[j] + Ny[i] * Ny[j]);
                     acc(j, i) = acc(i, j);
                   }
               },
               AK);
}

void MPPOW(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& medium,
           ModelGeometry geometry, SmallMatrix& AM) {
  const double rho = medium.acoustic_values[0], c = medium.acoustic_values[1];
  AreaIntegral(xe, ye, rule, geometry, rho / (c * c),
               [](const CornerGeometry&, double L1, double L2, double L3, double f, SmallMatrix& acc) {
                 double N[7];
                 ShapeFunctions(L1, L2, L3, N);
                 AddSymmetric(f, N, N, acc);
               },
               AM);
}

void MPPGWI(double xa, double ya, double xb, double yb, const double xe[7], const double ye[7],
            ModelGeometry geometry, SmallMatrix& G) {
  const double length = std::hypot(xa - xb, ya - yb);
  G.Resize(6, 6);
  ZERO(6, 6, G);
  for (int k = 0; k < EdgeRule::kPoints; ++k) {
    const SidePoint p = SidePointAt(k, xa, ya, xb, yb, length, geometry);
    double N[7];
    ShapeAt(xe, ye, p.x, p.y, N);
    AddSymmetric(p.f, N, N, G);
  }
}

void RUPSIGR(const int side[3], const int fluid[7], const double xf[7], const double yf[7], const int solid[7],
             const double xs[7], const double ys[7], const RegionConstants& medium, ModelGeometry geometry,
             SmallMatrix& C1, SmallMatrix& C2) {
  const double rho = medium.acoustic_values[0], c = medium.acoustic_values[1], eta = medium.acoustic_values[2];
  int IF[3], IS[3];
  for (int a = 0; a < 3; ++a) {
    IF[a] = LocalPosition(fluid, side[a]);
    IS[a] = LocalPosition(solid, side[a]);
    assert(IF[a] != 0 && IS[a] != 0);  // the caller passes a side of both elements
  }
  // The side from P1 to P2, and its normal out of the fluid: away from the
  // fluid element's free corner.
  const double x1 = xf[IF[0]], y1 = yf[IF[0]], x2 = xf[IF[1]], y2 = yf[IF[1]];
  const double length = std::hypot(x2 - x1, y2 - y1);
  double nx = (y2 - y1) / length, ny = (x1 - x2) / length;
  int free_corner = 1;
  while (free_corner == IF[0] || free_corner == IF[1] || free_corner == IF[2]) ++free_corner;
  if ((xf[free_corner] - x1) * nx + (yf[free_corner] - y1) * ny > 0) {
    nx = -nx;
    ny = -ny;
  }
  // H(2j - 1, m) = int NS_j n_x NF_m ds, H(2j, m) = int NS_j n_y NF_m ds.
  SmallMatrix H(12, 6);
  ZERO(12, 6, H);
  for (int k = 0; k < EdgeRule::kPoints; ++k) {
    const SidePoint p = SidePointAt(k, x1, y1, x2, y2, length, geometry);
    double NF[7], NS[7];
    ShapeAt(xf, yf, p.x, p.y, NF);
    ShapeAt(xs, ys, p.x, p.y, NS);
    for (int j = 1; j <= 6; ++j)
      for (int m = 1; m <= 6; ++m) {
        H(2 * j - 1, m) += p.f * (NS[j] * nx * NF[m]);
        H(2 * j, m) += p.f * (NS[j] * ny * NF[m]);
      }
  }
  C1.Resize(9, 9);
  C2.Resize(9, 9);
  ZERO(9, 9, C1);
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      const double hu = rho * H(2 * IS[a - 1] - 1, IF[b - 1]);
      const double hv = rho * H(2 * IS[a - 1], IF[b - 1]);
      C1(3 * a - 2, 3 * b) = C1(3 * b, 3 * a - 2) = hu;
      C1(3 * a - 1, 3 * b) = C1(3 * b, 3 * a - 1) = hv;
    }
  const double viscous = eta / (c * rho * c);
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 9; ++j) C2(i, j) = viscous * C1(i, j);
}

}  // namespace morvis::solvers
