#include "solvers/common/model/element_matrices.h"

#include <cmath>
#include <stdexcept>

namespace morvis::solvers {
namespace {

// Accumulated blocks of one element.
struct Blocks {
  SmallMatrix Muu, Kuu, Kuf, Kff;
};

// Products of one quadrature point.
struct PointProducts {
  SmallMatrix Bt, CB, term, eT, eTBf, BfT, epsBf, NT;
};

// Every matrix of one element's computation. Each is given its shape and
// every entry before it is read, so one set per thread serves every element
// (the matrices are 2.6 KB each: setting up fresh ones per element and per
// point cost more than the products).
struct Workspace {
  SmallMatrix C, e, eps, B, Bf, N;
  Blocks blocks;
  PointProducts point;
};

// One quadrature point's contributions: Kuu += f B^T C B, Kuf += f B^T e^T Bf,
// Kff += f Bf^T eps Bf, Muu += fm N^T N.
void AddPoint(const SmallMatrix& B, const SmallMatrix& Bf, const SmallMatrix& N, const SmallMatrix& C,
              const SmallMatrix& e, const SmallMatrix& eps, double f, double fm, Blocks& blocks,
              PointProducts& products) {
  auto& [Bt, CB, term, eT, eTBf, BfT, epsBf, NT] = products;
  TRANS(B, Bt);
  MULT(C, B, 1.0, CB);
  MULTD(Bt, CB, f, term);
  SUM(blocks.Kuu, term, blocks.Kuu);

  TRANS(e, eT);
  MULT(eT, Bf, 1.0, eTBf);
  MULT(Bt, eTBf, f, term);
  SUM(blocks.Kuf, term, blocks.Kuf);

  TRANS(Bf, BfT);
  MULT(eps, Bf, 1.0, epsBf);
  MULTD(BfT, epsBf, f, term);
  SUM(blocks.Kff, term, blocks.Kff);

  TRANS(N, NT);
  MULTD(NT, N, fm, term);
  SUM(blocks.Muu, term, blocks.Muu);
}

// KE and ME in the element DOF order from the blocks.
void Arrange(const Blocks& b, int p, SmallMatrix& ME, SmallMatrix& KE) {
  if (p == 2) {
    ZERO(12, 12, ME);
    ZERO(12, 12, KE);
    for (int i = 1; i <= 12; ++i)
      for (int j = 1; j <= 12; ++j) {
        ME(i, j) = b.Muu(i, j);
        KE(i, j) = b.Kuu(i, j);
      }
    return;
  }
  if (p != 3) throw std::logic_error("element with neither 2 nor 3 DOFs per node");
  ZERO(18, 18, ME);
  ZERO(18, 18, KE);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      for (int a = 1; a <= 2; ++a) {
        for (int c = 1; c <= 2; ++c) {
          KE(3 * (i - 1) + a, 3 * (j - 1) + c) = b.Kuu(2 * (i - 1) + a, 2 * (j - 1) + c);
          ME(3 * (i - 1) + a, 3 * (j - 1) + c) = b.Muu(2 * (i - 1) + a, 2 * (j - 1) + c);
        }
        KE(3 * (i - 1) + a, 3 * j) = b.Kuf(2 * (i - 1) + a, j);  // u/v of node i, fi of node j
        KE(3 * i, 3 * (j - 1) + a) = b.Kuf(2 * (j - 1) + a, i);  // Kfu = Kuf^T
      }
      KE(3 * i, 3 * j) = -b.Kff(i, j);
    }
}

void CopyConstants(const RegionConstants& region, SmallMatrix& C, SmallMatrix& e, SmallMatrix& eps) {
  const int ns = region.ns;
  C.Resize(ns, ns);
  e.Resize(2, ns);
  eps.Resize(2, 2);
  for (int i = 1; i <= ns; ++i)
    for (int j = 1; j <= ns; ++j) C(i, j) = region.C(i, j);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= ns; ++j) e(i, j) = region.e(i, j);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) eps(i, j) = region.eps(i, j);
}

// Both builds: `axisymmetric` adds the hoop row to B and the radius factor.
void Matstr(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& region, int p,
            bool axisymmetric, SmallMatrix& ME, SmallMatrix& KE) {
  static thread_local Workspace work;
  auto& [C, e, eps, B, Bf, N, blocks, products] = work;
  CopyConstants(region, C, e, eps);
  ZERO(12, 12, blocks.Muu);
  ZERO(12, 12, blocks.Kuu);
  ZERO(12, 6, blocks.Kuf);
  ZERO(6, 6, blocks.Kff);
  const CornerGeometry g = TriangleCornerGeometry(xe, ye);
  const double area = std::fabs(g.area);
  for (int k = 0; k < TriangleRule::kPoints; ++k) {
    const double w = rule.W[k];
    double xg = 0, yg = 0, Nv[7];
    StrainMatricesAt(xe, ye, g, rule.L1[k], rule.L2[k], rule.L3[k], axisymmetric, B, Bf, xg, yg, Nv);
    ZERO(2, 12, N);
    for (int i = 1; i <= 6; ++i) {
      N(1, 2 * i - 1) = Nv[i];
      N(2, 2 * i) = Nv[i];
    }
    const double radius = axisymmetric ? xg : 1.0;
    const double f = w * area * radius;
    const double fm = R0(region.rho, xg, yg) * w * area * radius;
    AddPoint(B, Bf, N, C, e, eps, f, fm, blocks, products);
  }
  Arrange(blocks, p, ME, KE);
}

}  // namespace

CornerGeometry TriangleCornerGeometry(const double xe[7], const double ye[7]) {
  const double b1 = ye[2] - ye[3], b2 = ye[3] - ye[1];
  const double c1 = xe[3] - xe[2], c2 = xe[1] - xe[3];
  CornerGeometry g;
  g.area = (c2 * b1 - c1 * b2) / 2;
  g.L1x = b1 / (2 * g.area);
  g.L2x = b2 / (2 * g.area);
  g.L1y = c1 / (2 * g.area);
  g.L2y = c2 / (2 * g.area);
  return g;
}

void StrainMatricesAt(const double xe[7], const double ye[7], const CornerGeometry& g, double L1, double L2, double L3,
                      bool axisymmetric, SmallMatrix& B, SmallMatrix& Bf, double& xg, double& yg, double N[7]) {
  xg = xe[3] + (xe[1] - xe[3]) * L1 + (xe[2] - xe[3]) * L2;
  yg = ye[3] + (ye[1] - ye[3]) * L1 + (ye[2] - ye[3]) * L2;
  double Nx[7], Ny[7];
  ShapeFunctions(L1, L2, L3, N);
  ShapeDerivatives(L1, L2, L3, g.L1x, g.L2x, Nx);
  ShapeDerivatives(L1, L2, L3, g.L1y, g.L2y, Ny);
  ZERO(axisymmetric ? 4 : 3, 12, B);
  ZERO(2, 6, Bf);
  for (int i = 1; i <= 6; ++i) {
    const int u = 2 * i - 1, v = 2 * i;
    if (axisymmetric) {
      B(1, u) = Nx[i];      // eps_rr = du/dr
      B(2, u) = N[i] / xg;  // eps_hoop = u/r
      B(3, v) = Ny[i];      // eps_zz = dv/dz
      B(4, u) = Ny[i];      // gamma_rz
      B(4, v) = Nx[i];
    } else {
      B(1, u) = Nx[i];
      B(2, v) = Ny[i];
      B(3, u) = Ny[i];
      B(3, v) = Nx[i];
    }
    Bf(1, i) = Nx[i];
    Bf(2, i) = Ny[i];
  }
}

namespace plane_build {
void MATSTR(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& region, int p,
            SmallMatrix& ME, SmallMatrix& KE) {
  Matstr(xe, ye, rule, region, p, false, ME, KE);
}
}  // namespace plane_build

namespace axisymmetric_build {
void MATSTR(const double xe[7], const double ye[7], const TriangleRule& rule, const RegionConstants& region, int p,
            SmallMatrix& ME, SmallMatrix& KE) {
  Matstr(xe, ye, rule, region, p, true, ME, KE);
}
}  // namespace axisymmetric_build

}  // namespace morvis::solvers
