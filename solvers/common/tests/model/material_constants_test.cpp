/*
 * Follows material constants from the full record of a region to the reduced matrices used by the
 * elements, and on to the text files and back. Rotation is checked against a plain tensor
 * rotation, and the reductions against picked components, closed formulas and a dense Schur
 * complement. The file tests write a small model, read its materials, reduce them with CONST2 and
 * compare the written text or the constants read back. The last test feeds impossible records to
 * ReadRegionMaterials and compares the refusals word for word.
 */
#include "solvers/common/model/material_constants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/temp_dir.h"
#include "solvers/common/exchange/mesh_input.h"
#include "solvers/common/exchange/solver_error.h"
#include "solvers/common/testing/dense_reference.h"
#include "solvers/common/testing/solver_input_model.h"

namespace morvis::solvers {
namespace {

using testing::Pzt4Material;
using testing::TestMaterial;

// Copies the 0-based arrays of a test material into a 1-based record, with no rotation or
// reduction, so the tests can compare entries directly.
MaterialRecord Record(const TestMaterial& t) {
  MaterialRecord m;
  m.density = t.density;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) m.c(i, j) = t.c[i - 1][j - 1];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 6; ++j) m.e(i, j) = t.e[i - 1][j - 1];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m.eps(i, j) = t.eps[i - 1][j - 1];
  return m;
}

// Voigt index of the tensor index pair (i, j), 0-based.
int Voigt(int i, int j) {
  // The order of i and j does not matter, and the three unequal pairs have different sums (3, 2,
  // 1), so each gets an index of its own.
  if (i == j) return i;
  return 6 - i - j;  // 23 -> 3, 13 -> 4, 12 -> 5 (0-based: 4, 5, 6 in 1-based)
}

// The reference: the tensors rotated index by index, x'_i = a_ij x_j.
MaterialRecord TensorRotation(const MaterialRecord& m, double theta) {
  const double cs = std::cos(theta), sn = std::sin(theta);
  // A turn about axis 2. At 90 degrees the rows become (0, 0, 1), (0, 1, 0), (-1, 0, 0), so the
  // new axis 1 is the old axis 3 and the new axis 3 is the old axis 1 reversed.
  const double a[3][3] = {{cs, 0, sn}, {0, 1, 0}, {-sn, 0, cs}};
  // The unrotated tensors are unpacked first, so the sums below never read an entry that has
  // already been turned. Stiffness and piezoelectric constants need no factor 2 for shear; in
  // Voigt form that factor belongs to the strains.
  double C[3][3][3][3], E[3][3][3], P[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      P[i][j] = m.eps(i + 1, j + 1);
      for (int k = 0; k < 3; ++k) {
        E[k][i][j] = m.e(k + 1, Voigt(i, j) + 1);
        for (int l = 0; l < 3; ++l) C[i][j][k][l] = m.c(Voigt(i, j) + 1, Voigt(k, l) + 1);
      }
    }
  // Starting from a copy keeps the density, which a rotation does not touch.
  MaterialRecord r = m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double p = 0;
      for (int q = 0; q < 3; ++q)
        for (int s = 0; s < 3; ++s) p += a[i][q] * a[j][s] * P[q][s];
      r.eps(i + 1, j + 1) = p;
      for (int k = 0; k < 3; ++k) {
        double e = 0;
        for (int u = 0; u < 3; ++u)
          for (int q = 0; q < 3; ++q)
            for (int s = 0; s < 3; ++s) e += a[k][u] * a[i][q] * a[j][s] * E[u][q][s];
        // A shear component is reached twice, as (i, j) and as (j, i); both sums give the same
        // value up to rounding, so the second write does no harm.
        r.e(k + 1, Voigt(i, j) + 1) = e;
        for (int l = 0; l < 3; ++l) {
          double c = 0;
          for (int p1 = 0; p1 < 3; ++p1)
            for (int q = 0; q < 3; ++q)
              for (int u = 0; u < 3; ++u)
                for (int v = 0; v < 3; ++v) c += a[i][p1] * a[j][q] * a[k][u] * a[l][v] * C[p1][q][u][v];
          r.c(Voigt(i, j) + 1, Voigt(k, l) + 1) = c;
        }
      }
    }
  return r;
}

// The tolerances are absolute, 1e-12 of a typical large constant of each kind: 0.14 for c, 1.6e-11
// for e and 7e-21 for eps. A relative one would fail on entries that should be zero but come out
// of the rotation as rounding noise.
void ExpectSameConstants(const MaterialRecord& x, const MaterialRecord& y, const std::string& what) {
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(x.c(i, j), y.c(i, j), 1e-12 * 1.4e11) << what << " c" << i << j;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(x.e(i, j), y.e(i, j), 1e-12 * 16) << what << " e" << i << j;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(x.eps(i, j), y.eps(i, j), 1e-12 * 7e-9) << what << " eps" << i << j;
}

TEST(RotateMaterial, AgreesWithTheTensorRotation) {
  const MaterialRecord materials[] = {Record(testing::IsotropicMaterial(2e11, 0.3, 7800)), Record(Pzt4Material())};
  for (const MaterialRecord& m : materials)
    for (double degrees : {0.0, 90.0, 30.0, -47.0}) {
      MaterialRecord turned = m;
      RotateMaterial(turned, degrees * M_PI / 180);
      ExpectSameConstants(turned, TensorRotation(m, degrees * M_PI / 180), std::to_string(degrees) + " degrees");
    }
}

TEST(RotateMaterial, LeavesAnIsotropicMaterialAsItIs) {
  const MaterialRecord m = Record(testing::IsotropicMaterial(7e10, 0.33, 2700));
  MaterialRecord turned = m;
  RotateMaterial(turned, 0.7);
  ExpectSameConstants(turned, m, "isotropic");
}

TEST(ReducePlaneStrain, PicksComponentsOneThreeFive) {
  MaterialRecord m = Record(Pzt4Material());
  m.c(1, 5) = m.c(5, 1) = 1e9;  // off-axis terms show up where they belong
  m.e(3, 5) = 0.5;
  const RegionConstants k = ReducePlaneStrain(m);
  // Maps the reduced indices 1, 2, 3 to the components 1, 3, 5 of the record. The 1e9 set above
  // must therefore appear in k.C(1, 3) and k.C(3, 1), and the 0.5 in k.e(2, 3).
  const int s[3] = {1, 3, 5};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(k.C(i, j), m.c(s[i - 1], s[j - 1]));
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(k.e(1, j), m.e(1, s[j - 1]));
    EXPECT_EQ(k.e(2, j), m.e(3, s[j - 1]));
  }
  EXPECT_EQ(k.eps(1, 1), m.eps(1, 1));
  EXPECT_EQ(k.eps(2, 2), m.eps(3, 3));
}

TEST(ReducePlaneStress, IsotropicElasticGivesThePlaneStressStiffness) {
  // Zero permittivity: the field across the plane is left alone instead of
  // being divided by zero.
  const double E = 2e11, nu = 0.3;
  const RegionConstants k = ReducePlaneStress(Record(testing::IsotropicMaterial(E, nu, 7800)), 1);
  // With E = 2e11 and nu = 0.3 the expected values are about 2.198e11 for C(1, 1) and C(2, 2),
  // 6.59e10 for C(1, 2) and 7.69e10 for C(3, 3). Simply picking components, as in plane strain,
  // would give about 2.69e11 for C(1, 1).
  EXPECT_NEAR(k.C(1, 1), E / (1 - nu * nu), 1e-6);
  EXPECT_NEAR(k.C(1, 2), nu * E / (1 - nu * nu), 1e-6);
  EXPECT_NEAR(k.C(2, 2), E / (1 - nu * nu), 1e-6);
  EXPECT_NEAR(k.C(3, 3), E / (2 * (1 + nu)), 1e-6);
  EXPECT_EQ(k.C(1, 3), 0.0);
  EXPECT_EQ(k.eps(1, 1), 0.0);
}

TEST(ReducePlaneStress, PiezoelectricEqualsTheDenseSchurComplement) {
  MaterialRecord m = Record(Pzt4Material());
  RotateMaterial(m, 0.4);  // couple everything
  const RegionConstants k = ReducePlaneStress(m, 1);
  // A = [[c, -e^T], [e, eps]]; kept (1, 3, 5, E1, E3), removed (2, 4, 6, E2).
  double A[9][9] = {};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) A[i][j] = m.c(i + 1, j + 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 6; ++j) {
      A[6 + i][j] = m.e(i + 1, j + 1);
      // The minus sign makes A map strain and field to stress and electric displacement. Requiring
      // the removed stresses and the displacement across the plane to vanish then leads to the
      // Schur complement computed below.
      A[j][6 + i] = -m.e(i + 1, j + 1);
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) A[6 + i][6 + j] = m.eps(i + 1, j + 1);
  // Positions in A, 0-based: 0 to 5 are the strain components and 6 to 8 the field components, so
  // 6 and 8 are E1 and E3 and 7 is E2.
  const int kept[5] = {0, 2, 4, 6, 8}, removed[4] = {1, 3, 5, 7};
  testing::DenseMatrix<double> Amm(4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) Amm(i + 1, j + 1) = A[removed[i]][removed[j]];
  double S[5][5];
  for (int b = 0; b < 5; ++b) {
    std::vector<double> col(4);
    for (int i = 0; i < 4; ++i) col[static_cast<size_t>(i)] = A[removed[i]][kept[b]];
    // One solve for each kept column gives S = A_kk - A_km A_mm^-1 A_mk without forming an
    // inverse.
    const std::vector<double> y = testing::DenseSolve(Amm, col);  // A_mm^-1 A_mk
    for (int a = 0; a < 5; ++a) {
      double s = A[kept[a]][kept[b]];
      for (int i = 0; i < 4; ++i) s -= A[kept[a]][removed[i]] * y[static_cast<size_t>(i)];
      S[a][b] = s;
    }
  }
  // Rows and columns 0 to 2 of S are the stiffness, and the lower left block is e with its sign
  // unchanged. The upper right block, which carries -e^T, is not compared.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(k.C(i + 1, j + 1), S[i][j], 1e-12 * 1.4e11);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(k.e(i + 1, j + 1), S[3 + i][j], 1e-12 * 16);
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(k.eps(i + 1, j + 1), S[3 + i][3 + j], 1e-12 * 7e-9);
  }
}

TEST(ReducePlaneStress, RefusesASingularElasticBlock) {
  // Unlike the zero permittivity accepted above, a zero stiffness leaves nothing to solve for the
  // out-of-plane strains, so an exception is required instead of a result.
  MaterialRecord m;  // all zero
  EXPECT_THROW(ReducePlaneStress(m, 3), SolverNumericError);
}

TEST(ReduceAxisymmetric, AxiallyAndRadiallyPoledCeramics) {
  const MaterialRecord m = Record(Pzt4Material());
  const double c11 = m.c(1, 1), c12 = m.c(1, 2), c13 = m.c(1, 3), c33 = m.c(3, 3), c44 = m.c(4, 4);
  const double e31 = m.e(3, 1), e33 = m.e(3, 3), e15 = m.e(1, 5);
  const RegionConstants axial = ReduceAxisymmetric(m);
  // The table relies on the symmetry of the ceramic about axis 3: c22 equals c11, c23 equals c13,
  // and the shear stiffness in the 1-3 plane equals c44. The fourth row and column belong to that
  // shear.
  const double C[4][4] = {{c11, c12, c13, 0}, {c12, c11, c13, 0}, {c13, c13, c33, 0}, {0, 0, 0, c44}};
  const double e[2][4] = {{0, 0, 0, e15}, {e31, e31, e33, 0}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(axial.C(i + 1, j + 1), C[i][j]);
    for (int r = 0; r < 2; ++r) EXPECT_DOUBLE_EQ(axial.e(r + 1, i + 1), e[r][i]);
  }
  // Poled along the radius (turned by 90 degrees): the radial field drives
  // the radial strain by e33 and the hoop and axial strains by e31.
  MaterialRecord ring = m;
  RotateMaterial(ring, M_PI / 2);
  const RegionConstants radial = ReduceAxisymmetric(ring);
  EXPECT_NEAR(radial.e(1, 1), e33, 1e-12);
  EXPECT_NEAR(radial.e(1, 2), e31, 1e-12);
  EXPECT_NEAR(radial.e(1, 3), e31, 1e-12);
  // Only the size of the shear coupling is checked, so the test does not depend on the sign that
  // the sense of rotation gives it.
  EXPECT_NEAR(std::fabs(radial.e(2, 4)), e15, 1e-12);
  EXPECT_NEAR(radial.eps(1, 1), m.eps(3, 3), 1e-24);
}

TEST(CONST2, ReadsRotatesAndWritesEveryRegion) {
  morvis::testing::TempDir dir;
  testing::TestRegion piezo{testing::PiezoFlags(), 0.0, Pzt4Material()};
  piezo.material.c[0][4] = piezo.material.c[4][0] = 3e9;  // c15 shows up in the first row
  testing::SolverInputModel model = testing::RectangleModel(0, 0, 1, 1, 1, 1, piezo);
  testing::TestRegion steel{testing::ElasticFlags(), 0.25, testing::IsotropicMaterial(2e11, 0.3, 7800)};
  model.regions.push_back(steel);
  // The vector is 0-based but the region numbers are 1-based: the second triangle moves to the
  // steel region just added.
  model.triangle_regions[1] = 2;
  model.Write(dir.path());
  const SolverMesh mesh = ReadSolverMesh(dir.path());
  const std::vector<RegionMaterial> materials = ReadRegionMaterials(dir.path(), mesh);
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[1].theta, 0.25);
  const std::vector<RegionConstants> k = CONST2(materials, ModelGeometry::kPlane, 1);
  WriteConst2Files(dir.path(), materials, k);
  // The first region has angle 0, so its constants must reach the file unturned.
  const std::string text = dir.Read("CONST2.txt");
  // First block: density, then row 1 of C = c11, c13, c15 of CC.TXT.
  const std::string head =
      " 0.75000000000000E+04\r\n"
      " 0.13900000000000E+12  0.74300000000000E+11  0.30000000000000E+10 \r\n"
      " 0.74300000000000E+11 ";
  // Comparing the raw beginning of the text pins the number format as well as the values: a
  // mantissa below 1 (7500 is 0.75E+04), the blank after a row and the CRLF line ends.
  EXPECT_EQ(text.substr(0, head.size()), head);
  int lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 16);  // two plane blocks of 8 lines
  EXPECT_EQ(dir.Read("DATA26.TXT"), " 0.00000000000000E+00\r\n 0.25000000000000E+00\r\n");
}

// CONST2.txt read back region by region, whatever the length of each record:
// 8 lines for a plane solid, 9 axisymmetric, 1 for a region flagged acoustic.
TEST(ReadConst2File, ReadsEveryRecordWithItsOwnLength) {
  for (const ModelGeometry g : {ModelGeometry::kPlane, ModelGeometry::kAxisymmetric}) {
    morvis::testing::TempDir dir;
    SolverMesh mesh;
    mesh.NREG = 3;
    mesh.REGDOF = Table2<int>(3, 6, 0);
    // The reader is given the mesh and not the materials, so this flag has to agree with the
    // acoustic record set for the second region below.
    mesh.REGDOF(2, kDofPsi) = 1;
    std::vector<RegionMaterial> materials(3);
    materials[0].record = Record(Pzt4Material());
    materials[1].record.acoustic = true;
    materials[1].record.acoustic_values[0] = 1000;
    materials[1].record.acoustic_values[1] = 1500;
    materials[2].record = Record(testing::IsotropicMaterial(2e11, 0.3, 7800));
    const std::vector<RegionConstants> written = CONST2(materials, g, 1);
    WriteConst2Files(dir.path(), materials, written);
    std::vector<int> first_lines;
    const std::vector<RegionConstants> read = ReadConst2File(dir.path(), mesh, g, &first_lines);
    ASSERT_EQ(read.size(), 3u);
    const int block = g == ModelGeometry::kPlane ? 8 : 9;
    EXPECT_EQ(first_lines, (std::vector<int>{1, block + 1, block + 2}));
    EXPECT_TRUE(read[1].acoustic);
    EXPECT_EQ(read[1].acoustic_values[1], 1500);
    // The solid after the acoustic region matters most: its constants come out right only if the
    // reader advanced by exactly one line there.
    for (const size_t r : {size_t{0}, size_t{2}}) {
      const RegionConstants &a = read[r], &b = written[r];
      EXPECT_FALSE(a.acoustic);
      EXPECT_EQ(a.ns, b.ns);
      // Equality can be exact here because densities of 7500 and 7800 lose nothing when printed
      // with 14 digits.
      EXPECT_EQ(a.rho, b.rho);
      // Fourteen digits after the point with a mantissa of at least 0.1 round by at most 5e-14 of
      // the value, which 1e-13 covers. For y = 0 the bound is 0, and the <= still accepts an exact
      // zero.
      const auto close = [](double x, double y) { return std::fabs(x - y) <= 1e-13 * std::fabs(y); };
      for (int i = 1; i <= a.ns; ++i)
        for (int j = 1; j <= a.ns; ++j) EXPECT_PRED2(close, a.C(i, j), b.C(i, j));
      for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= a.ns; ++j) EXPECT_PRED2(close, a.e(i, j), b.e(i, j));
        for (int j = 1; j <= 2; ++j) EXPECT_PRED2(close, a.eps(i, j), b.eps(i, j));
      }
    }
  }
}

// A record no material can have (a base edited elsewhere) stops the run
// with the region named, before it turns into nonsense frequencies; a
// permittivity counts only where the region carries the potential.
TEST(ReadRegionMaterials, RefusesRecordsNoMaterialCanHave) {
  struct Case {
    const char* name;
    void (*change)(testing::TestRegion&);
    const char* refusal;  // nullptr: read
  };
  const Case cases[] = {
      {"sound", [](testing::TestRegion&) {}, nullptr},
      {"negative density", [](testing::TestRegion& r) { r.material.density = -7500; }, "the density is not above 0"},
      {"no density", [](testing::TestRegion& r) { r.material.density = 0; }, "the density is not above 0"},
      {"negative stiffness", [](testing::TestRegion& r) { r.material.c[2][2] = -1e11; },
       "the stiffness matrix is not positive definite"},
      {"no shear stiffness", [](testing::TestRegion& r) { r.material.c[3][3] = 0; },
       "the stiffness matrix is not positive definite"},
      // Every 2×2 block sound, the whole not: c12 = c13 = c23 = 0.8·c11.
      {"couplings too strong together",
       [](testing::TestRegion& r) {
         // Each 2×2 block has determinant (1 - 0.64)·1e22, above 0, yet equal strains in all three
         // directions give 1e11 - 2·0.8e11 = -0.6e11, a negative eigenvalue. The minus sign is
         // essential: with +0.8e11 the matrix would be positive definite.
         for (int i = 0; i < 3; ++i)
           for (int j = 0; j < 3; ++j) r.material.c[i][j] = i == j ? 1e11 : -0.8e11;
       },
       "the stiffness matrix is not positive definite"},
      {"no permittivity", [](testing::TestRegion& r) { r.material.eps[0][0] = 0; },
       "the permittivity matrix is not positive definite"},
      {"elastic without permittivity",
       [](testing::TestRegion& r) {
         // The zero permittivity alone was refused in the case before; here the elastic flags make
         // the same gap acceptable.
         r.flags = testing::ElasticFlags();
         r.material.eps[0][0] = r.material.eps[1][1] = r.material.eps[2][2] = 0;
       },
       nullptr},
      // A medium has no solid constants to refuse.
      {"acoustic medium",
       [](testing::TestRegion& r) {
         r.material.acoustic = true;
         r.flags = testing::AcousticFlags();
         r.material.acoustic_values[0] = 1000;
         r.material.acoustic_values[1] = 1500;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    morvis::testing::TempDir dir;
    testing::TestRegion region{testing::PiezoFlags(), 0.0, Pzt4Material()};
    // Each case starts from a fresh sound ceramic and its own folder, so one change cannot leak
    // into the next case.
    c.change(region);
    testing::RectangleModel(0, 0, 1, 1, 1, 1, region).Write(dir.path());
    const SolverMesh mesh = ReadSolverMesh(dir.path());
    if (c.refusal == nullptr) {
      EXPECT_NO_THROW(ReadRegionMaterials(dir.path(), mesh));
      continue;
    }
    // The message is compared too, which EXPECT_THROW alone would not do. Returning normally is
    // reported as a failure, and an exception of another type is not caught here.
    try {
      ReadRegionMaterials(dir.path(), mesh);
      ADD_FAILURE() << "read";
    } catch (const SolverInputError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("CC.TXT, region 1: ") + c.refusal);
    }
  }
}

}  // namespace
}  // namespace morvis::solvers
