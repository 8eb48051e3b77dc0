#include "solvers/common/model/element_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solvers/common/conditions/edge_loads.h"
#include "solvers/common/mesh/element_geometry.h"
#include "solvers/common/testing/solver_input_model.h"
#include "solvers/common/tests/mesh_builder.h"

namespace morvis::solvers {
namespace {

RegionConstants PlaneConstants(const testing::TestMaterial& t, double theta) {
  MaterialRecord m;
  m.density = t.density;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) m.c(i, j) = t.c[i - 1][j - 1];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 6; ++j) m.e(i, j) = t.e[i - 1][j - 1];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m.eps(i, j) = t.eps[i - 1][j - 1];
  RotateMaterial(m, theta);
  return ReducePlaneStrain(m);
}

using Triangle = TestTriangle;

double MaxAbs(const SmallMatrix& A) {
  double m = 0;
  for (int i = 1; i <= A.rows(); ++i)
    for (int j = 1; j <= A.cols(); ++j) m = std::max(m, std::fabs(A(i, j)));
  return m;
}

// q^T A r for element vectors.
double Form(const SmallMatrix& A, const std::vector<double>& q, const std::vector<double>& r) {
  double s = 0;
  for (int i = 1; i <= A.rows(); ++i)
    for (int j = 1; j <= A.cols(); ++j) s += OneBased(q, i) * A(i, j) * OneBased(r, j);
  return s;
}

// Element vector (u, v, fi per node) of u = f(x, y), v = g(x, y), fi = h(x, y).
template <class U, class V, class F>
std::vector<double> Field(const Triangle& t, U u, V v, F fi) {
  std::vector<double> q;
  for (int i = 1; i <= 6; ++i) {
    q.push_back(u(t.x[i], t.y[i]));
    q.push_back(v(t.x[i], t.y[i]));
    q.push_back(fi(t.x[i], t.y[i]));
  }
  return q;
}

TEST(PlaneElement, SymmetricWithRigidMotionsInItsNullSpace) {
  TriangleRule rule;
  INTEGR(rule);
  const Triangle t(0.1, 0.2, 1.3, 0.4, 0.5, 1.1);
  SmallMatrix ME, KE;
  plane_build::MATSTR(t.x, t.y, rule, PlaneConstants(testing::Pzt4Material(), 0.3), 3, ME, KE);
  ASSERT_EQ(KE.rows(), 18);
  for (int i = 1; i <= 18; ++i)
    for (int j = 1; j <= 18; ++j) {
      EXPECT_EQ(KE(i, j), KE(j, i));
      EXPECT_EQ(ME(i, j), ME(j, i));
    }
  const double scale = MaxAbs(KE);
  auto zero = [](double, double) { return 0.0; };
  const std::vector<double> motions[3] = {
      Field(t, [](double, double) { return 1.0; }, zero, zero),
      Field(t, zero, [](double, double) { return 1.0; }, zero),
      Field(t, [](double, double y) { return -y; }, [](double x, double) { return x; }, zero),
  };
  for (const auto& q : motions)
    for (int i = 1; i <= 18; ++i) {
      double s = 0;
      for (int j = 1; j <= 18; ++j) s += KE(i, j) * OneBased(q, j);
      EXPECT_NEAR(s, 0.0, 1e-7 * scale) << "row " << i;
    }
  // A constant potential stores no energy either.
  const std::vector<double> phi = Field(t, zero, zero, [](double, double) { return 1.0; });
  EXPECT_NEAR(Form(KE, phi, phi), 0.0, 1e-7 * MaxAbs(KE));
}

TEST(PlaneElement, UniformFieldsGiveTheExactEnergies) {
  // Linear u, v and fi: constant strain and field, so every block integrates
  // to area times the constant integrand (up to the rule's 8-digit constants).
  TriangleRule rule;
  INTEGR(rule);
  const Triangle t(0.0, 0.0, 2.0, 0.5, 0.7, 1.6);
  const RegionConstants k = PlaneConstants(testing::Pzt4Material(), 0.5);
  SmallMatrix ME, KE;
  plane_build::MATSTR(t.x, t.y, rule, k, 3, ME, KE);
  const double a = 1e-3, b = -2e-4, c = 5e-4, d = 3e-4, E1 = 100, E2 = -250;
  auto zero = [](double, double) { return 0.0; };
  const std::vector<double> u = Field(t, [&](double x, double y) { return a * x + b * y; },
                                      [&](double x, double y) { return c * x + d * y; }, zero);
  const std::vector<double> fi = Field(t, zero, zero, [&](double x, double y) { return -(E1 * x + E2 * y); });
  const double strain[3] = {a, d, b + c}, field[2] = {E1, E2};
  double uu = 0, uf = 0, ff = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) uu += strain[i] * k.C(i + 1, j + 1) * strain[j];
  for (int r = 0; r < 2; ++r)
    for (int j = 0; j < 3; ++j) uf += field[r] * k.e(r + 1, j + 1) * strain[j];
  for (int r = 0; r < 2; ++r)
    for (int s = 0; s < 2; ++s) ff += field[r] * k.eps(r + 1, s + 1) * field[s];
  const double area = t.Area();
  // KE = [[Kuu, Kuf], [Kfu, -Kff]] with grad fi = -E.
  EXPECT_NEAR(Form(KE, u, u), area * uu, 1e-7 * std::fabs(area * uu));
  EXPECT_NEAR(Form(KE, u, fi), -area * uf, 1e-7 * std::fabs(area * uf));
  EXPECT_NEAR(Form(KE, fi, fi), -area * ff, 1e-7 * std::fabs(area * ff));
  // Mass: the total mass in each direction is rho * area (the rule's weights
  // sum to 0.99999999).
  const std::vector<double> ones_u = Field(t, [](double, double) { return 1.0; }, zero, zero);
  EXPECT_NEAR(Form(ME, ones_u, ones_u), k.rho * area, 1e-7 * k.rho * area);
}

TEST(PlaneElement, IndependentOfCornerOrderAndOfTurningTheBody) {
  TriangleRule rule;
  INTEGR(rule);
  const RegionConstants iso = PlaneConstants(testing::IsotropicMaterial(2e11, 0.3, 7800), 0);
  const Triangle t(0.0, 0.0, 1.0, 0.2, 0.3, 0.9);
  SmallMatrix ME, KE;
  plane_build::MATSTR(t.x, t.y, rule, iso, 2, ME, KE);
  const double scale = MaxAbs(KE);
  // Corners relabelled (2, 3, 1): node i of the new order is node perm[i].
  {
    const Triangle r(t.x[2], t.y[2], t.x[3], t.y[3], t.x[1], t.y[1]);
    SmallMatrix ME2, KE2;
    plane_build::MATSTR(r.x, r.y, rule, iso, 2, ME2, KE2);
    const int perm[7] = {0, 2, 3, 1, 5, 6, 4};
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        for (int a = 0; a < 2; ++a)
          for (int b = 0; b < 2; ++b)
            EXPECT_NEAR(KE2(2 * i - 1 + a, 2 * j - 1 + b), KE(2 * perm[i] - 1 + a, 2 * perm[j] - 1 + b),
                        1e-7 * scale);
  }
  // The body turned by 40 degrees: K' = R K R^T node block by node block.
  {
    const double c = std::cos(0.7), s = std::sin(0.7);
    Triangle r = t;
    for (int i = 1; i <= 6; ++i) {
      r.x[i] = c * t.x[i] - s * t.y[i];
      r.y[i] = s * t.x[i] + c * t.y[i];
    }
    SmallMatrix ME2, KE2;
    plane_build::MATSTR(r.x, r.y, rule, iso, 2, ME2, KE2);
    const double R[2][2] = {{c, -s}, {s, c}};
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        for (int a = 0; a < 2; ++a)
          for (int b = 0; b < 2; ++b) {
            double v = 0;
            for (int p = 0; p < 2; ++p)
              for (int q = 0; q < 2; ++q) v += R[a][p] * KE(2 * i - 1 + p, 2 * j - 1 + q) * R[b][q];
            EXPECT_NEAR(KE2(2 * i - 1 + a, 2 * j - 1 + b), v, 1e-7 * scale);
          }
  }
}

TEST(ElementNodes, ClockwiseTrianglesAreTurnedCounterClockwise) {
  // The same triangle, its edges given so that edge 1 runs clockwise.
  const SolverMesh ccw = MakeMesh({{0, 0}, {1, 0}, {0, 1}}, {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}}, {{1, 2, 3}},
                                  {kElastic}, {1});
  const SolverMesh cw = MakeMesh({{0, 0}, {1, 0}, {0, 1}}, {{2, 1, 0}, {1, 3, 0}, {3, 2, 0}}, {{1, 2, 3}},
                                 {kElastic}, {1});
  for (const SolverMesh* m : {&ccw, &cw}) {
    SolverMesh mesh = *m;
    for (int e = 1; e <= 3; ++e) {
      mesh.IEDGE(e, 3) = 3 + e;
      const int a = mesh.IEDGE(e, 1), b = mesh.IEDGE(e, 2);
      for (int k = 1; k <= 2; ++k) mesh.COORD(3 + e, k) = (mesh.COORD(a, k) + mesh.COORD(b, k)) / 2;
    }
    const ElementNodes n = LocalElementNodes(mesh, 1);
    const double area = (n.x[2] - n.x[1]) * (n.y[3] - n.y[1]) - (n.x[3] - n.x[1]) * (n.y[2] - n.y[1]);
    EXPECT_GT(area, 0);
    for (int i = 4; i <= 6; ++i) {  // mid-edge node i lies between corners i-3 and i-2
      const int p = i - 3, q = i == 6 ? 1 : i - 2;
      EXPECT_DOUBLE_EQ(n.x[i], (n.x[p] + n.x[q]) / 2);
      EXPECT_DOUBLE_EQ(n.y[i], (n.y[p] + n.y[q]) / 2);
    }
  }
}

TEST(AxisymmetricElement, AxialShiftIsFreeRadialShiftIsNot) {
  TriangleRule rule;
  INTEGR(rule);
  MaterialRecord m;
  const testing::TestMaterial pzt = testing::Pzt4Material();
  m.density = pzt.density;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) m.c(i, j) = pzt.c[i - 1][j - 1];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 6; ++j) m.e(i, j) = pzt.e[i - 1][j - 1];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m.eps(i, j) = pzt.eps[i - 1][j - 1];
  const RegionConstants k = ReduceAxisymmetric(m);
  const Triangle t(1.0, 0.0, 1.5, 0.2, 1.2, 0.8);
  SmallMatrix ME, KE;
  axisymmetric_build::MATSTR(t.x, t.y, rule, k, 3, ME, KE);
  for (int i = 1; i <= 18; ++i)
    for (int j = 1; j <= 18; ++j) EXPECT_EQ(KE(i, j), KE(j, i));
  auto zero = [](double, double) { return 0.0; };
  auto one = [](double, double) { return 1.0; };
  const std::vector<double> axial = Field(t, zero, one, zero);
  const std::vector<double> radial = Field(t, one, zero, zero);
  EXPECT_NEAR(Form(KE, axial, axial), 0.0, 1e-9 * MaxAbs(KE));
  // A uniform radial shift u0 = 1 stretches the hoop: energy c22 * int dA / r
  // * r (the rule's points), positive.
  double hoop = 0;
  for (int p = 0; p < 7; ++p) {
    const double r = t.x[3] + (t.x[1] - t.x[3]) * rule.L1[p] + (t.x[2] - t.x[3]) * rule.L2[p];
    hoop += rule.W[p] * t.Area() / r;
  }
  EXPECT_NEAR(Form(KE, radial, radial), k.C(2, 2) * hoop, 1e-7 * k.C(2, 2) * hoop);
  // Mass of the ring: rho * area * r_centroid (times the rule's weight sum).
  const double rc = (t.x[1] + t.x[2] + t.x[3]) / 3;
  EXPECT_NEAR(Form(ME, axial, axial), k.rho * t.Area() * rc, 1e-7 * k.rho * t.Area() * rc);
}

TEST(PRAV, ConsistentNodalLoadsOfALinearTraction) {
  // Edge 1-2 of the element (nodes 1, 2 and its middle 4): a traction from q1
  // to q2 gives l q1/6, l q2/6 and l (q1 + q2)/3; the other nodes get nothing.
  const Triangle t(0.0, 0.0, 2.0, 0.0, 0.5, 1.0);
  const double q1 = 3.0, q2 = 7.0, l = 2.0;
  double F[7];
  plane_build::PRAV(0, 0, 2, 0, l, t.x, t.y, q1, q2, F);
  EXPECT_NEAR(F[1], l * q1 / 6, 1e-7);
  EXPECT_NEAR(F[2], l * q2 / 6, 1e-7);
  EXPECT_NEAR(F[4], l * (q1 + q2) / 3, 1e-7);
  for (int j : {3, 5, 6}) EXPECT_NEAR(F[j], 0.0, 1e-7);
  // Axisymmetric, the same edge at constant radius R: R times the plane loads.
  const double R = 2.5;
  const Triangle ring(R, 0.0, R, 2.0, R - 1.0, 0.5);
  double Fp[7], Fa[7];
  plane_build::PRAV(R, 0, R, 2, l, ring.x, ring.y, q1, q2, Fp);
  axisymmetric_build::PRAV(R, 0, R, 2, l, ring.x, ring.y, q1, q2, Fa);
  for (int j = 1; j <= 6; ++j) EXPECT_NEAR(Fa[j], R * Fp[j], 1e-12);
}

}  // namespace
}  // namespace morvis::solvers
