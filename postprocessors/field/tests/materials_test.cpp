// Field programs on states whose constants decide the answer: uniform
// piezoelectric states with coupling coefficients computed here from the full
// material, and meshes of several regions (solid and acoustic) whose records
// in CONST2.TXT must be told apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "platform/testing/temp_dir.h"
#include "postprocessors/field/field_program.h"
#include "postprocessors/field/testing/field_fixture.h"
#include "solvers/common/exchange/record_file.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::field {
namespace {

using morvis::testing::TempDir;
using testing::FieldFixture;
using testing::ReadElementFile;
using testing::ReadNodalFile;

using testing::kAxi;

// The constants of a stress-charge material turned into strain-charge form,
// from the full 6 x 6 stiffness (Voigt order 11, 22, 33, 23, 13, 12):
// s = c^-1, d = e s, epsT = epsS + e s e^T.
struct StrainChargeConstants {
  double s[6][6], d[3][6], epsT[3][3];
};

StrainChargeConstants ToStrainCharge(const solvers::testing::TestMaterial& m) {
  StrainChargeConstants k{};
  solvers::testing::DenseMatrix<double> c(6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) c(i, j) = m.c[i - 1][j - 1];
  for (int j = 0; j < 6; ++j) {
    std::vector<double> unit(6, 0.0);
    unit[static_cast<size_t>(j)] = 1;
    const std::vector<double> column = solvers::testing::DenseSolve(c, unit);
    for (int i = 0; i < 6; ++i) k.s[i][j] = column[static_cast<size_t>(i)];
  }
  for (int a = 0; a < 3; ++a)
    for (int j = 0; j < 6; ++j)
      for (int l = 0; l < 6; ++l) k.d[a][j] += m.e[a][l] * k.s[l][j];
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      k.epsT[a][b] = m.eps[a][b];
      for (int j = 0; j < 6; ++j) k.epsT[a][b] += k.d[a][j] * m.e[b][j];
    }
  return k;
}

// A ring of PZT-4 (r from 1 to 3 mm, z from 0 to 1 mm) meshed and refined as
// piezoaxi refines it, its constants written as piezoaxi writes them, in the
// uniform state u = Srr r, v = Szz z, phi = -Ez z.
void WriteUniformRing(const std::filesystem::path& folder, double Srr, double Szz, double Ez) {
  solvers::testing::TestRegion pzt{solvers::testing::PiezoFlags(), 0, solvers::testing::Pzt4Material()};
  const solvers::SolverMesh mesh =
      testing::WriteRefinedModel(folder, solvers::testing::RectangleModel(1e-3, 0, 2e-3, 1e-3, 3, 2, pzt), kAxi);
  solvers::RecordWriter out(folder, "DEFORM.TXT");
  for (int n = 1; n <= mesh.NFULL(); ++n)
    out.Write("(I5,1X,E21.14,1X,E21.14,1X,E21.14)",
              {n, Srr * mesh.COORD(n, 1), Szz * mesh.COORD(n, 2), -Ez * mesh.COORD(n, 2)});
  out.Close();
  testing::WriteMask(folder, "MASKAE.TXT", {5});
  testing::WriteMask(folder, "MASKAU.TXT", {5});
}

// Uniaxial stress T_zz with a field E_z: khom is k33 = |d33| / sqrt(s33 epsT33)
// at every Gauss point and node. Equal radial and hoop stress with E_z: kp =
// |d31| sqrt(2 / ((s11 + s12) epsT33)).
TEST(UniformState, CompliantCouplingIsK33AndKp) {
  const StrainChargeConstants k = ToStrainCharge(solvers::testing::Pzt4Material());
  const double sigma = 2e6, Ez = 1e5;  // Pa, V/m
  const double k33 = std::fabs(k.d[2][2]) / std::sqrt(k.s[2][2] * k.epsT[2][2]);
  const double kp = std::fabs(k.d[2][0]) * std::sqrt(2 / ((k.s[0][0] + k.s[0][1]) * k.epsT[2][2]));
  struct Case {
    const char* name;
    double T[6];  // Voigt stress
    double expected;
  } cases[] = {{"uniaxial T_zz", {0, 0, sigma, 0, 0, 0}, k33}, {"T_rr = T_oo", {sigma, sigma, 0, 0, 0, 0}, kp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // S = s T + d^T E: the strains of the state (S11 = S22, no shear).
    double S[6] = {};
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) S[i] += k.s[i][j] * c.T[j];
      S[i] += k.d[2][i] * Ez;
    }
    ASSERT_NEAR(S[0], S[1], 1e-12 * std::fabs(S[0]));
    TempDir dir;
    WriteUniformRing(dir.path(), S[0], S[2], Ez);
    RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});
    for (const auto& row : ReadElementFile(dir.path(), "EL_khom.txt"))
      for (double v : row) EXPECT_NEAR(v, c.expected, 1e-10);
    for (double v : ReadNodalFile(dir.path(), "UZ_khom.txt")) EXPECT_NEAR(v, c.expected, 1e-10);
  }
}

// Two elements over the square (1, 0)-(2, 1) with the diagonal 1-3; nodes
// 5..9 are the mid-edge nodes of edges 1..5.
FieldFixture TwoElements(ModelGeometry g) {
  FieldFixture f;
  f.nodes = {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1.5, 0}, {2, 0.5}, {1.5, 0.5}, {1.5, 1}, {1, 0.5}};
  f.edges = {{1, 2, 5}, {2, 3, 6}, {3, 1, 7}, {3, 4, 8}, {4, 1, 9}};
  f.elements = {{1, 2, 3}, {3, 4, 5}};
  f.element_regions = {1, 2};
  const int ns = g == kAxi ? 4 : 3;
  f.regions = {testing::UnitConstants(ns), testing::UnitConstants(ns)};
  f.solution.assign(f.nodes.size(), {0, 0, 0});
  return f;
}

solvers::RegionConstants Scaled(solvers::RegionConstants k, double factor) {
  for (int i = 1; i <= k.ns; ++i) k.C(i, i) *= factor;
  return k;
}

solvers::RegionConstants Acoustic() {
  solvers::RegionConstants k;
  k.acoustic = true;
  k.acoustic_values[0] = 1000;
  k.acoustic_values[1] = 1500;
  k.acoustic_values[2] = 1e-3;
  return k;
}

// u = x (r) over both elements: the normal stress along x is c11 = the region's
// stiffness factor. A third region listed before them, acoustic (its record
// one line) or solid, must not shift their records.
TEST(Regions, EveryRecordOfConst2IsReadWithItsOwnLength) {
  for (const ModelGeometry g : {ModelGeometry::kAxisymmetric, ModelGeometry::kPlane}) {
    for (const bool acoustic_first : {true, false}) {
      SCOPED_TRACE(std::string(g == kAxi ? "axisymmetric" : "plane") + (acoustic_first ? ", acoustic" : ", solid"));
      TempDir dir;
      FieldFixture f = TwoElements(g);
      const int ns = g == kAxi ? 4 : 3;
      f.regions = {acoustic_first ? Acoustic() : Scaled(testing::UnitConstants(ns), 5),
                   Scaled(testing::UnitConstants(ns), 2), Scaled(testing::UnitConstants(ns), 3)};
      f.element_regions = {2, 3};
      for (size_t n = 0; n < f.nodes.size(); ++n) f.solution[n] = {f.nodes[n][0], 0, 0};
      f.element_codes = {1};
      f.Write(dir.path());
      RunFieldProgram(dir.path(), {g, DeformLayout::kFourColumn});
      const auto T = ReadElementFile(dir.path(), g == kAxi ? "EL_Trr.txt" : "EL_Txx.txt");
      for (double v : T[0]) EXPECT_NEAR(v, 2, 1e-13);
      for (double v : T[1]) EXPECT_NEAR(v, 3, 1e-13);
    }
  }
}

// An element of an acoustic region holds no solid: its element values are 0,
// and the nodes that only it holds get 0, whatever the solution there says;
// the nodes it shares with the solid element get the solid element's fit.
TEST(Regions, AcousticElementsTakeNoPartInTheSolidFields) {
  TempDir dir;
  FieldFixture f = TwoElements(kAxi);
  f.regions = {Acoustic(), Scaled(testing::UnitConstants(4), 2)};
  f.element_regions = {2, 1};  // element 1 solid, element 2 fluid
  for (auto& s : f.solution) s = {1, 0, 0};
  for (int fluid_only : {4, 8, 9}) OneBased(f.solution, fluid_only) = {99, 99, 99};
  f.element_codes = {1, 5};
  f.nodal_codes = {0, 1};
  f.Write(dir.path());
  RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});

  const auto rz = ReadElementFile(dir.path(), "EL_rz.txt");
  const auto Soo = ReadElementFile(dir.path(), "EL_Soo.txt"), Too = ReadElementFile(dir.path(), "EL_Too.txt");
  for (size_t I = 0; I < 3; ++I) {
    EXPECT_NEAR(Soo[0][I], 1 / rz[0][2 * I], 1e-13);  // u / r
    EXPECT_NEAR(Too[0][I], 2 / rz[0][2 * I], 1e-13);
    EXPECT_EQ(Soo[1][I], 0.0);
    EXPECT_EQ(Too[1][I], 0.0);
  }
  for (const char* file : {"EL_Ehelast.txt", "EL_khom.txt"}) {
    const auto values = ReadElementFile(dir.path(), file);
    for (double v : values[1]) EXPECT_EQ(v, 0.0) << file;
  }

  // Element 1's fit of 1/r through its Gauss points at its nodes (1, 0), (2, 0),
  // (2, 1), (1.5, 0), (2, 0.5), (1.5, 0.5); nodes 4, 8, 9 only in the fluid.
  const std::vector<double> nodal = ReadNodalFile(dir.path(), "UZ_Soo.txt");
  const double r[4] = {rz[0][0], rz[0][2], rz[0][4]};
  const double q[3] = {1 / r[0], 1 / r[1], 1 / r[2]};
  // The Gauss points of element 1 (corners 1, 2, 3) lie at z = 1/6, 1/6, 2/3 and
  // r = 4/3, 11/6, 11/6: the fit is linear in r and z.
  const double alpha = (q[1] - q[0]) / (r[1] - r[0]);
  const double beta = (q[2] - q[1]) / (rz[0][5] - rz[0][3]);
  const auto fit = [&](double rn, double zn) { return q[0] + alpha * (rn - r[0]) + beta * (zn - rz[0][1]); };
  const int solid_nodes[] = {1, 2, 3, 5, 6, 7};
  for (int n : solid_nodes) {
    const auto& p = OneBased(f.nodes, n);
    EXPECT_NEAR(OneBased(nodal, n), fit(p[0], p[1]), 1e-12) << "node " << n;
  }
  for (int n : {4, 8, 9}) EXPECT_EQ(OneBased(nodal, n), 0.0) << "node " << n;
}

}  // namespace
}  // namespace morvis::field
