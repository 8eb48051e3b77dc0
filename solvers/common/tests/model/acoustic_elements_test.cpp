// The element matrices of the acoustic medium against the integrals they
// stand for: the rules integrate the products of quadratic shape functions
// exactly, so sums of entries are areas, lengths and first moments, up to the
// rules' own 8-digit constants (the area weights sum to 0.99999999, the side
// weights to 2.00000004).
#include "solvers/common/model/acoustic_elements.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solvers/common/tests/mesh_builder.h"

namespace morvis::solvers {
namespace {

constexpr double kWaterRho = 1000, kWaterC = 1500, kEta = 2e-3;

RegionConstants WaterConstants() {
  RegionConstants k;
  k.acoustic = true;
  k.acoustic_values[0] = kWaterRho;
  k.acoustic_values[1] = kWaterC;
  k.acoustic_values[2] = kEta;
  return k;
}

// |area| and, for the axisymmetric integrals, int r dA = |area| r_centroid.
double Volume(const TestTriangle& e, ModelGeometry geometry) {
  const double area = std::fabs(e.Area());
  return geometry == ModelGeometry::kPlane ? area : area * (e.x[1] + e.x[2] + e.x[3]) / 3;
}

double Sum(const SmallMatrix& A) {
  double s = 0;
  for (int i = 1; i <= A.rows(); ++i)
    for (int j = 1; j <= A.cols(); ++j) s += A(i, j);
  return s;
}

struct GeometryCase {
  const char* name;
  ModelGeometry geometry;
  TestTriangle element;
};

const GeometryCase kCases[] = {
    {"plane", ModelGeometry::kPlane, TestTriangle(0.1, 0.2, 0.4, 0.25, 0.2, 0.6)},
    {"plane, clockwise corners", ModelGeometry::kPlane, TestTriangle(0.1, 0.2, 0.2, 0.6, 0.4, 0.25)},
    {"axisymmetric", ModelGeometry::kAxisymmetric, TestTriangle(0.1, 0.2, 0.4, 0.25, 0.2, 0.6)},
    {"axisymmetric, clockwise corners", ModelGeometry::kAxisymmetric, TestTriangle(0.1, 0.2, 0.2, 0.6, 0.4, 0.25)},
};

TEST(AcousticElements, StiffnessAndMassIntegrateGradientsAndVolume) {
  TriangleRule rule;
  INTEGR(rule);
  for (const GeometryCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const TestTriangle& e = c.element;
    SmallMatrix AK, AM;
    KPPOW(e.x, e.y, rule, WaterConstants(), c.geometry, AK);
    MPPOW(e.x, e.y, rule, WaterConstants(), c.geometry, AM);
    // A constant potential has no gradient: every row of AK sums to zero.
    double largest = 0;
    for (int i = 1; i <= 6; ++i) largest = std::max(largest, std::fabs(AK(i, i)));
    for (int i = 1; i <= 6; ++i) {
      double row = 0;
      for (int j = 1; j <= 6; ++j) row += AK(i, j);
      EXPECT_NEAR(row, 0, 1e-12 * largest);
    }
    // psi = x: the energy is rho * int |grad x|^2 = rho * (area or int r dA).
    const double volume = Volume(e, c.geometry);
    double energy = 0;
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j) energy += e.x[i] * AK(i, j) * e.x[j];
    EXPECT_NEAR(energy, kWaterRho * volume, 2e-8 * kWaterRho * volume);
    // The shape functions sum to 1: the sum of AM is rho / c^2 times the volume.
    EXPECT_NEAR(Sum(AM), kWaterRho / (kWaterC * kWaterC) * volume, 2e-8 * kWaterRho / (kWaterC * kWaterC) * volume);
  }
}

TEST(AcousticElements, SideMatrixIntegratesAlongEachSide) {
  for (const GeometryCase& c : kCases) {
    const TestTriangle& e = c.element;
    for (int side = 1; side <= 3; ++side) {
      SCOPED_TRACE(std::string(c.name) + ", side " + std::to_string(side));
      const int a = side, b = side % 3 + 1;
      SmallMatrix G;
      MPPGWI(e.x[a], e.y[a], e.x[b], e.y[b], e.x, e.y, c.geometry, G);
      const double length = std::hypot(e.x[b] - e.x[a], e.y[b] - e.y[a]);
      const double expected = c.geometry == ModelGeometry::kPlane ? length : length * (e.x[a] + e.x[b]) / 2;
      EXPECT_NEAR(Sum(G), expected, 3e-8 * expected);
      // The free corner and the two other mid-side nodes are off the side.
      const int free_corner = 6 - a - b;
      for (int off : {free_corner, 4, 5, 6}) {
        if (off == side + 3) continue;
        for (int j = 1; j <= 6; ++j) EXPECT_NEAR(G(off, j), 0, 1e-12 * expected);
      }
    }
  }
}

TEST(AcousticElements, CouplingIsTheNormalAlongTheSharedSide) {
  // Fluid element above the side from (0.1, 0.2) to (0.5, 0.3), solid below;
  // the normal out of the fluid points down into the solid.
  const TestTriangle fluid(0.1, 0.2, 0.5, 0.3, 0.25, 0.7), solid(0.5, 0.3, 0.1, 0.2, 0.35, -0.2);
  // Node numbers: the solid's corners 1, 2 are the fluid's 2, 1; its
  // mid-side node 4 is the fluid's 4; the others are its own.
  const int fluid_nodes[7] = {0, 1, 2, 3, 4, 5, 6}, solid_nodes[7] = {0, 2, 1, 7, 4, 8, 9};
  const double length = std::hypot(0.4, 0.1);
  const double nx = 0.1 / length, ny = -0.4 / length;
  for (ModelGeometry geometry : {ModelGeometry::kPlane, ModelGeometry::kAxisymmetric}) {
    const double weight = geometry == ModelGeometry::kPlane ? length : length * (0.1 + 0.5) / 2;
    SmallMatrix C1, C2, R1, R2;
    const int side[3] = {1, 2, 4}, reversed[3] = {2, 1, 4};
    RUPSIGR(side, fluid_nodes, fluid.x, fluid.y, solid_nodes, solid.x, solid.y, WaterConstants(), geometry, C1, C2);
    RUPSIGR(reversed, fluid_nodes, fluid.x, fluid.y, solid_nodes, solid.x, solid.y, WaterConstants(), geometry, R1, R2);
    double su = 0, sv = 0;
    for (int a = 1; a <= 3; ++a)
      for (int b = 1; b <= 3; ++b) {
        su += C1(3 * a - 2, 3 * b);
        sv += C1(3 * a - 1, 3 * b);
      }
    EXPECT_NEAR(su, kWaterRho * nx * weight, 3e-8 * kWaterRho * weight);
    EXPECT_NEAR(sv, kWaterRho * ny * weight, 3e-8 * kWaterRho * weight);
    // Symmetric, no u-u or psi-psi terms, C2 = eta / (rho c^2) C1, and the
    // entries follow the side's nodes when its ends are given the other way.
    const int moved[10] = {0, 4, 5, 6, 1, 2, 3, 7, 8, 9};
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 9; ++j) {
        EXPECT_DOUBLE_EQ(C1(i, j), C1(j, i));
        const bool coupling = (i % 3 == 0) != (j % 3 == 0);  // one psi, one displacement
        if (!coupling) {
          EXPECT_EQ(C1(i, j), 0);
        }
        EXPECT_NEAR(C2(i, j), kEta / (kWaterRho * kWaterC * kWaterC) * C1(i, j), 1e-15 * std::fabs(C2(i, j)) + 1e-300);
        EXPECT_NEAR(R1(moved[i], moved[j]), C1(i, j), 1e-12 * kWaterRho * weight);
      }
  }
}

}  // namespace
}  // namespace morvis::solvers
