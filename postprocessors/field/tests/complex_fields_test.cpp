// The field formulas over complex amplitudes (a harmonic solution): the
// square root they mean, the Laplacian of the acoustic element, the sort and
// the principal values by real part, energies and coupling coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "postprocessors/field/energy_coupling.h"
#include "postprocessors/field/material_matrices.h"
#include "postprocessors/field/principal_values.h"
#include "postprocessors/field/scalar_values.h"
#include "postprocessors/field/six_node_kinematics.h"
#include "postprocessors/field/testing/field_fixture.h"

namespace morvis::field {
namespace {

constexpr double kNegativeZero = -0.0;

// The four quadrants, both half axes and the negative real axis with either
// zero: the root with a real part >= 0, and +2i for -4 whatever the zero.
TEST(PrincipalRoot, TakesTheRootOfNonNegativeRealPartAndPlusIOnTheNegativeAxis) {
  struct Case {
    Complex z, root;
  } cases[] = {
      {{3, 4}, {2, 1}},   {{-3, 4}, {1, 2}},  {{-3, -4}, {1, -2}}, {{3, -4}, {2, -1}},
      {{4, 0}, {2, 0}},   {{0, 2}, {1, 1}},   {{0, -2}, {1, -1}},  {{0, 0}, {0, 0}},
      {{-4, 0}, {0, 2}},  {{-4, kNegativeZero}, {0, 2}},          {{-1e-300, kNegativeZero}, {0, 1e-150}},
  };
  for (const Case& c : cases) {
    const Complex root = PrincipalRoot(c.z);
    SCOPED_TRACE(::testing::Message() << "sqrt" << c.z << " = " << root);
    EXPECT_NEAR(root.real(), c.root.real(), 1e-15 * std::abs(c.root));
    EXPECT_NEAR(root.imag(), c.root.imag(), 1e-15 * std::abs(c.root));
    EXPECT_GE(root.real(), 0.0);
  }
  // What the standard root gives on the lower side of the cut.
  EXPECT_LT(std::sqrt(Complex(-4, kNegativeZero)).imag(), 0.0);
}

// A quadratic psi is interpolated exactly by the six-node element, so the
// shape-function Laplacians applied to its nodal values give its own
// axisymmetric Laplacian psi_rr + psi_r / r + psi_zz at each Gauss point.
TEST(Matrixv, LaplacianOfQuadraticsIsExact) {
  struct Quadratic {
    double c, r, z, rr, rz, zz;  // c + r R + z Z + rr R^2 + rz R Z + zz Z^2
  } quadratics[] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0},
                    {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}, {0.5, -2, 3, 1.5, -0.7, 2.5}};
  // A slanted element, given once counter-clockwise and once clockwise
  // (corners 2 and 3 and with them mid-edge nodes 4 and 6 exchanged).
  const double R[4] = {0, 0.4, 1.3, 0.7}, Z[4] = {0, -0.2, 0.1, 0.9};
  for (const bool clockwise : {false, true}) {
    solvers::ElementNodes k{};
    const int corner[4] = {0, 1, clockwise ? 3 : 2, clockwise ? 2 : 3};
    for (int i = 1; i <= 3; ++i) {
      k.x[i] = R[corner[i]];
      k.y[i] = Z[corner[i]];
    }
    for (int i = 4; i <= 6; ++i) {
      const int a = i - 3, b = i == 6 ? 1 : i - 2;
      k.x[i] = (k.x[a] + k.x[b]) / 2;
      k.y[i] = (k.y[a] + k.y[b]) / 2;
    }
    for (const Quadratic& q : quadratics) {
      const auto psi = [&](double r, double z) {
        return q.c + q.r * r + q.z * z + q.rr * r * r + q.rz * r * z + q.zz * z * z;
      };
      double values[7];
      for (int i = 1; i <= 6; ++i) values[i] = psi(k.x[i], k.y[i]);
      PointKinematics p;
      double LAP[7];
      for (int I = 1; I <= 3; ++I) {
        MATRIXV(I, k, p, LAP);
        const double psi_r = q.r + 2 * q.rr * p.r + q.rz * p.z;
        const double laplacian = 2 * q.rr + psi_r / p.r + 2 * q.zz;
        EXPECT_NEAR(Combine(LAP, values), laplacian, 1e-12) << "clockwise " << clockwise;
        EXPECT_NEAR(Combine(p.N, values), psi(p.r, p.z), 1e-13);
      }
    }
  }
}

// The element (1, 0), (2, 0), (1, 1) at Gauss point 1 (r = 7/6).
TEST(Matrixv, ShapeLaplaciansOfTheUnitElement) {
  solvers::ElementNodes k{};
  const double x[7] = {0, 1, 2, 1, 1.5, 1.5, 1}, y[7] = {0, 0, 0, 1, 0, 0.5, 0.5};
  for (int i = 1; i <= 6; ++i) k.x[i] = x[i], k.y[i] = y[i];
  PointKinematics p;
  double LAP[7];
  MATRIXV(1, k, p, LAP);
  const double expected[7] = {0, 46.0 / 7, 26.0 / 7, 4, -44.0 / 7, 4.0 / 7, -60.0 / 7};
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(LAP[i], expected[i], 1e-13) << "node " << i;
}

TEST(Maxzn, ComplexValuesSortByRealPartOnly) {
  struct Case {
    Complex in[3], out[3];
  } cases[] = {
      {{{1, 5}, {3, 0}, {2, -1}}, {{3, 0}, {2, -1}, {1, 5}}},
      {{{2, 1}, {2, 7}, {-1, 0}}, {{2, 1}, {2, 7}, {-1, 0}}},  // equal real parts keep their order
      {{{-1, 0}, {0, 0}, {1, 0}}, {{1, 0}, {0, 0}, {-1, 0}}},
  };
  for (Case& c : cases) {
    MAXZN(c.in);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.in[i], c.out[i]) << i;
  }
  // A real part that is not a number ends the sort as well.
  Complex x[3] = {{1, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {2, 0}};
  MAXZN(x);
  EXPECT_EQ(x[2].real(), 2);
}

// The principal values depend on the shear through d^2 alone: d = i and d = -i
// give the same values, although (a - b)^2 + 4 d^2 comes out as -4 + 0i for
// one and -4 - 0i for the other. Real parts of a real tensor are the real
// answer with zero imaginary parts.
TEST(PrincipalValues, ComplexValuesDependOnTheTensorOnly) {
  for (const Complex d : {Complex(0, 1), Complex(0, -1)}) {
    Complex out[5];
    AxisymmetricPrincipalValues<Complex>(0, 0, d, Complex(-3, 0), out);
    // Eigenvalues of [[0, d], [d, 0]]: +-sqrt(d^2) = +-i, both of real part 0
    // (kept in the order +, -), then the hoop value.
    EXPECT_EQ(out[0], Complex(0, 1)) << d;
    EXPECT_EQ(out[1], Complex(0, -1)) << d;
    EXPECT_EQ(out[2], Complex(-3, 0)) << d;
    EXPECT_EQ(out[3], Complex(3, 1)) << d;
    // ((2i)^2 + (3 - i)^2 + (3 + i)^2) / 2 = 6, its root sqrt 6.
    EXPECT_NEAR(std::abs(out[4] - std::sqrt(6.0)), 0, 1e-15) << d;
  }
  Complex values[5];
  double real[5];
  AxisymmetricPrincipalValues<Complex>(3, 1, 1, 0, values);
  AxisymmetricPrincipalValues<double>(3, 1, 1, 0, real);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(values[i].real(), real[i]);
    EXPECT_EQ(values[i].imag(), 0.0);
  }
}

// Unit c and eps, e(2, zz) = 0.5, a strain Szz and a field Ez (the real state
// 1, 1 is worked by hand in energy_coupling_test.cpp). The products are never
// conjugated: a state times i has every energy negated and the coefficients
// of the product's own root.
TEST(EnergyCoupling, ComplexStatesAreNotConjugated) {
  using testing::UnitConstants;
  const solvers::RegionConstants m = UnitConstants(4, 3, 0.5);
  solvers::Table2<double> s;
  ASSERT_TRUE(Invert(m.C, 4, s));
  const double r5 = std::sqrt(5.0);
  struct Case {
    Complex strain, field;
    Complex stiffness[6];   // Emelast, Emelech, Emmix, Emix, kmix, khomv
    Complex compliance[5];  // Ehelast, Ehelech, Ehmix, khom, kmixv
  } cases[] = {
      // i (1, 1): energies negated; the products 0.25 and 0.078125 keep their
      // roots, so the coefficients stay those of the real state.
      {{0, 1}, {0, 1}, {-0.5, -0.5, -0.25, -1, 0.5, 1 / r5}, {-0.125, -0.625, -0.125, 1 / r5, 0.5}},
      // Szz = 1, Ez = i: Emelast 0.5, Emelech -0.5, the product -0.25, its
      // root 0.5i; kmix = 0.25 / 0.5i = -0.5i, khomv = -0.5i / sqrt(0.75).
      // T = 1 - 0.5i: Ehelast = (1 - 0.5i)^2 / 2, Ehelech = 1.25 i^2 / 2,
      // Ehmix = 0.5 i (1 - 0.5i) / 2.
      {{1, 0},
       {0, 1},
       {0.5, -0.5, {0, 0.25}, 0, {0, -0.5}, {0, -0.5 / std::sqrt(0.75)}},
       {{0.375, -0.5}, -0.625, {0.125, 0.25}, {}, {}}},
  };
  for (const Case& c : cases) {
    Complex S[5] = {}, E[3] = {};
    S[3] = c.strain;
    E[2] = c.field;
    Complex stiffness[6], compliance[5];
    StiffnessFormEnergies(m, solvers::ModelGeometry::kAxisymmetric, S, E, stiffness);
    ComplianceFormEnergies(m, s, solvers::ModelGeometry::kAxisymmetric, S, E, compliance);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(std::abs(stiffness[k] - c.stiffness[k]), 0, 1e-14) << "stiffness " << k;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::abs(compliance[k] - c.compliance[k]), 0, 1e-14) << "compliance " << k;
    // khom = |Ehmix| / sqrt(Ehelast Ehelech), kmixv = khom / sqrt(1 - khom^2),
    // the roots principal.
    const Complex product = compliance[0] * compliance[1];
    const Complex khom = std::abs(compliance[2]) / std::sqrt(product);
    EXPECT_NEAR(std::abs(compliance[3] - khom), 0, 1e-14);
    EXPECT_NEAR(std::abs(compliance[4] - khom / std::sqrt(1.0 - khom * khom)), 0, 1e-14);
  }
}

}  // namespace
}  // namespace morvis::field
