// The element routines every field quantity rests on: strain and field at the
// Gauss points, the linear fit to the nodes, principal values; in real and in
// complex arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "postprocessors/field/linear_fit.h"
#include "postprocessors/field/principal_values.h"
#include "postprocessors/field/six_node_kinematics.h"

namespace morvis::field {
namespace {

using cplx = std::complex<double>;

// The triangle (1, 0), (2, 0), (1, 1), mid-edge nodes at the midpoints.
solvers::ElementNodes UnitElement(double shift = 0, double scale = 1) {
  const double x[7] = {0, 1, 2, 1, 1.5, 1.5, 1};
  const double y[7] = {0, 0, 0, 1, 0, 0.5, 0.5};
  solvers::ElementNodes k{};
  for (int i = 1; i <= 6; ++i) {
    k.node[i] = i;
    k.x[i] = shift + scale * x[i];
    k.y[i] = shift + scale * y[i];
  }
  return k;
}

TEST(Matrix, GaussPointsAndHoopStrainOfAUniformRadialDisplacement) {
  const double r[4] = {0, 7.0 / 6, 5.0 / 3, 7.0 / 6}, z[4] = {0, 1.0 / 6, 1.0 / 6, 2.0 / 3};
  double u[13] = {};
  cplx uc[13] = {};
  for (int i = 1; i <= 6; ++i) {
    u[2 * i - 1] = 1;
    uc[2 * i - 1] = cplx(1, 2);
  }
  PointKinematics p;
  for (int I = 1; I <= 3; ++I) {
    MATRIX(I, UnitElement(), ModelGeometry::kAxisymmetric, p);
    EXPECT_NEAR(p.r, r[I], 1e-15);
    EXPECT_NEAR(p.z, z[I], 1e-15);
    double S[5];
    StrainAt(p, u, S);
    EXPECT_NEAR(S[1], 0, 1e-15);
    EXPECT_NEAR(S[2], 1 / r[I], 1e-15);  // u / r
    EXPECT_NEAR(S[3], 0, 1e-15);
    EXPECT_NEAR(S[4], 0, 1e-15);
    cplx Sc[5];
    StrainAt(p, uc, Sc);
    EXPECT_NEAR(std::abs(Sc[2] - cplx(1, 2) / r[I]), 0, 1e-15);
  }
}

// A linear potential has the field -grad phi at every point, in both geometries;
// a linear displacement the strains of its gradient.
TEST(Matrix, LinearFieldsAreExact) {
  for (const ModelGeometry g : {ModelGeometry::kAxisymmetric, ModelGeometry::kPlane}) {
    const solvers::ElementNodes k = UnitElement();
    double phi_r[7], phi_z[7], u[13];
    for (int i = 1; i <= 6; ++i) {
      phi_r[i] = k.x[i];
      phi_z[i] = k.y[i];
      u[2 * i - 1] = 0.5 * k.y[i];  // u = z / 2: shear only
      u[2 * i] = 3 * k.y[i];        // v = 3 z
    }
    PointKinematics p;
    for (int I = 1; I <= 3; ++I) {
      MATRIX(I, k, g, p);
      double E[3], S[5];
      FieldAt(p, phi_r, E);
      EXPECT_NEAR(E[1], -1, 1e-14);
      EXPECT_NEAR(E[2], 0, 1e-14);
      FieldAt(p, phi_z, E);
      EXPECT_NEAR(E[1], 0, 1e-14);
      EXPECT_NEAR(E[2], -1, 1e-14);
      StrainAt(p, u, S);
      const bool axi = g == ModelGeometry::kAxisymmetric;
      EXPECT_NEAR(S[axi ? 3 : 2], 3, 1e-14);    // zz (yy)
      EXPECT_NEAR(S[axi ? 4 : 3], 0.5, 1e-14);  // engineering shear
      if (axi) {
        EXPECT_NEAR(S[2], 0.5 * p.z / p.r, 1e-14);  // hoop u / r
      }
    }
  }
}

TEST(Sistem, ReproducesALinearFunctionAtTheNodes) {
  struct Case {
    double shift, scale;
  } cases[] = {{0, 1}, {1e3, 1e-3}, {-5, 1e-6}};  // far from the origin compared with its size
  for (const Case& c : cases) {
    const solvers::ElementNodes k = UnitElement(c.shift, c.scale);
    double rg[3], zg[3], q[3];
    cplx qc[3];
    PointKinematics p;
    for (int I = 1; I <= 3; ++I) {
      MATRIX(I, k, ModelGeometry::kPlane, p);
      rg[I - 1] = p.r;
      zg[I - 1] = p.z;
    }
    // Values of a plane of unit slope over the element, offset by 1.
    const auto plane = [&](double r, double z) {
      return 1 + 2 * (r - c.shift) / c.scale + 3 * (z - c.shift) / c.scale;
    };
    const auto cplane = [&](double r, double z) { return cplx(plane(r, z), -(z - c.shift) / c.scale); };
    for (int i = 0; i < 3; ++i) {
      q[i] = plane(rg[i], zg[i]);
      qc[i] = cplane(rg[i], zg[i]);
    }
    double out[7];
    cplx outc[7];
    SISTEM(rg, zg, q, k.x, k.y, out);
    SISTEM(rg, zg, qc, k.x, k.y, outc);
    for (int l = 1; l <= 6; ++l) {
      EXPECT_NEAR(out[l], plane(k.x[l], k.y[l]), 1e-9) << "shift " << c.shift << " node " << l;
      EXPECT_NEAR(std::abs(outc[l] - cplane(k.x[l], k.y[l])), 0, 1e-9) << "shift " << c.shift << " node " << l;
    }
  }
}

TEST(Det, UnitColumnsAndSwappedColumns) {
  const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3] = {0, 0, 1};
  EXPECT_EQ(DET(a, b, c), 1);
  EXPECT_EQ(DET(b, a, c), -1);
  const double p[3] = {2, 1, 0}, q[3] = {1, 3, 1}, s[3] = {0, 1, 4};
  EXPECT_EQ(DET(p, q, s), 2 * (12 - 1) - 1 * (4 - 0));  // by the first column
}

TEST(Maxzn, SortsDescendingAndNeverSwapsEquals) {
  struct Case {
    double in[3], out[3];
  } cases[] = {{{1, 3, 2}, {3, 2, 1}}, {{2, 2, 1}, {2, 2, 1}}, {{1, 2, 3}, {3, 2, 1}}, {{-1, 0, -0.5}, {0, -0.5, -1}}};
  for (Case& c : cases) {
    MAXZN(c.in);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.in[i], c.out[i]);
  }
}

// Axisymmetric principal values (in-plane a, b, d; hoop) against eigenvalues
// worked out by hand, with the intensities X1 - X3 and the von Mises form.
TEST(PrincipalValues, AxisymmetricAgainstHandEigenvalues) {
  struct Case {
    double a, b, d, hoop;
    double x1, x2, x3;
  } cases[] = {
      {1, 2, 0, 3, 3, 2, 1},                                    // strain (Srr, Soo, Szz, Srz) = (1, 3, 2, 0)
      {0, 0, 0.5, 0, 0.5, 0, -0.5},                             // pure shear
      {0, 0, 0, -1, 0, 0, -1},                                  // pure hoop
      {3, 1, 1, 0, 2 + std::sqrt(2.0), 2 - std::sqrt(2.0), 0},  // rotated tensor
      {-4, 2, 4, -1, 4, -1, -6},                                // [[-4, 4], [4, 2]]: 4 and -6, hoop between
  };
  for (const Case& c : cases) {
    double out[5];
    AxisymmetricPrincipalValues(c.a, c.b, c.d, c.hoop, out);
    EXPECT_NEAR(out[0], c.x1, 1e-14);
    EXPECT_NEAR(out[1], c.x2, 1e-14);
    EXPECT_NEAR(out[2], c.x3, 1e-14);
    EXPECT_NEAR(out[3], c.x1 - c.x3, 1e-14);
    const double mises =
        std::sqrt(((c.x1 - c.x2) * (c.x1 - c.x2) + (c.x2 - c.x3) * (c.x2 - c.x3) + (c.x1 - c.x3) * (c.x1 - c.x3)) / 2);
    EXPECT_NEAR(out[4], mises, 1e-14);
  }
  double plane[4];
  PlanePrincipalValues(3, 1, 1, plane);
  EXPECT_NEAR(plane[0], 2 + std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(plane[1], 2 - std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(plane[2], 2 * std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(plane[3], 2, 1e-14);  // sqrt((2 sqrt 2)^2 / 2)
}

// The complex pair keeps the invariants of the complex symmetric tensor:
// trace a + b and determinant a b - d^2.
TEST(PrincipalValues, ComplexPairKeepsTraceAndDeterminant) {
  const cplx a(1, 2), b(-3, 0.5), d(0.25, -1);
  cplx plus, minus;
  PrincipalPair(a, b, d, plus, minus);
  EXPECT_NEAR(std::abs(plus + minus - (a + b)), 0, 1e-14);
  EXPECT_NEAR(std::abs(plus * minus - (a * b - d * d)), 0, 1e-14);
}

}  // namespace
}  // namespace morvis::field
