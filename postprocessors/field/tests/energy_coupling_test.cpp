// Energy densities and coupling coefficients at one point against values
// worked out by hand.
#include "postprocessors/field/energy_coupling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "postprocessors/field/material_matrices.h"
#include "postprocessors/field/testing/field_fixture.h"

namespace morvis::field {
namespace {

using testing::UnitConstants;

struct Point {
  double S[5] = {};
  double E[3] = {};
};

// c and eps the identity, e zero but for e(2, normal strain along z or y) =
// value: the normal strain "zz" is component 3 axisymmetric, "yy" 2 plane.
solvers::RegionConstants Coupled(ModelGeometry g, double value) {
  const int ns = g == ModelGeometry::kAxisymmetric ? 4 : 3;
  return UnitConstants(ns, ns == 4 ? 3 : 2, value);
}

Point AlongZ(ModelGeometry g, double strain, double field) {
  Point p;
  p.S[g == ModelGeometry::kAxisymmetric ? 3 : 2] = strain;
  p.E[2] = field;
  return p;
}

solvers::Table2<double> Compliance(const solvers::RegionConstants& m) {
  solvers::Table2<double> inverse;
  EXPECT_TRUE(Invert(m.C, m.ns, inverse));
  return inverse;
}

TEST(EnergyCoupling, OneStrainAndOneFieldComponent) {
  struct Case {
    double e, strain, field;
    double stiffness[6];   // Emelast, Emelech, Emmix, Emix, kmix, khomv
    double compliance[5];  // Ehelast, Ehelech, Ehmix, khom, kmixv
  } cases[] = {
      // T = 1 - 0.5 = 0.5, eps~ = 1.25: khom = 0.125 / sqrt(0.125 * 0.625) = 1 / sqrt 5.
      {0.5, 1, 1, {0.5, 0.5, 0.25, 1.0, 0.5, 1 / std::sqrt(5.0)}, {0.125, 0.625, 0.125, 1 / std::sqrt(5.0), 0.5}},
      // Zero field: no electric or mixed energy, no coupling.
      {0.5, 2, 0, {2, 0, 0, 2, 0, 0}, {2, 0, 0, 0, 0}},
      // No piezoelectric constant: the energies of both forms agree, no coupling.
      {0, 1, 2, {0.5, 2, 0, 2.5, 0, 0}, {0.5, 2, 0, 0, 0}},
      // e = 2: kmix = 2 > 1 is a real stiffness-form coefficient; khomv = 2 / sqrt 5 and khom agree.
      {2, 1, 1, {0.5, 0.5, 1, 1, 2, 2 / std::sqrt(5.0)}, {0.5, 2.5, -1, 2 / std::sqrt(5.0), 2}},
      // Nothing at all.
      {0.5, 0, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const ModelGeometry g : {ModelGeometry::kAxisymmetric, ModelGeometry::kPlane}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("e = " + std::to_string(c.e) + ", strain " + std::to_string(c.strain) + ", field " +
                   std::to_string(c.field) + (g == ModelGeometry::kPlane ? ", plane" : ", axisymmetric"));
      const solvers::RegionConstants m = Coupled(g, c.e);
      const Point p = AlongZ(g, c.strain, c.field);
      double stiffness[6], compliance[5];
      StiffnessFormEnergies(m, g, p.S, p.E, stiffness);
      ComplianceFormEnergies(m, Compliance(m), g, p.S, p.E, compliance);
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(stiffness[k], c.stiffness[k], 1e-14) << "stiffness form " << k;
      for (int k = 0; k < 5; ++k) EXPECT_NEAR(compliance[k], c.compliance[k], 1e-14) << "compliance form " << k;
    }
  }
}

// Energies of 1e-31 with a mixed energy of 0.5e-31: the product 1e-62 counts
// as vanishing in the axisymmetric programs only.
TEST(EnergyCoupling, TinyEnergiesVanishOnlyInTheAxisymmetricGuard) {
  const double a = std::sqrt(2e-31);  // S = E = a: Emelast = Emelech = a^2 / 2
  for (const ModelGeometry g : {ModelGeometry::kAxisymmetric, ModelGeometry::kPlane}) {
    const Point p = AlongZ(g, a, a);
    double out[6];
    StiffnessFormEnergies(Coupled(g, 0.5), g, p.S, p.E, out);
    EXPECT_NEAR(out[0], 1e-31, 1e-45);
    EXPECT_NEAR(out[2], 0.5e-31, 1e-45);
    EXPECT_NEAR(out[4], g == ModelGeometry::kAxisymmetric ? 0.0 : 0.5, 1e-12);
  }
}

}  // namespace
}  // namespace morvis::field
