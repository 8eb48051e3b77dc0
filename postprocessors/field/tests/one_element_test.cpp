// A field program run on one element whose fields are known in closed form:
// the triangle (1, 0), (2, 0), (1, 1) with its mid-edge nodes at the midpoints.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/testing/temp_dir.h"
#include "postprocessors/field/field_names.h"
#include "postprocessors/field/field_program.h"
#include "postprocessors/field/testing/field_fixture.h"

namespace morvis::field {
namespace {

using morvis::testing::TempDir;
using testing::FieldFiles;
using testing::FieldFixture;
using testing::OneElement;
using testing::ReadElementFile;
using testing::ReadNodalFile;

using testing::kAxi;
constexpr ModelGeometry kPlane = ModelGeometry::kPlane;

// u = 1 everywhere: the hoop strain is 1 / r. At the Gauss points r = 7/6,
// 5/3, 7/6; its linear fit through them is (51 - 18 r) / 35.
TEST(OneElement, UniformRadialDisplacementGivesTheHoopStrainExactly) {
  TempDir dir;
  FieldFixture f = OneElement(kAxi);
  for (auto& s : f.solution) s = {1, 0, 0};
  f.nodal_codes = {0};
  f.Write(dir.path());
  RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});

  EXPECT_EQ(dir.Read("EL_Soo.txt"), " 0.85714285714286E+00  0.60000000000000E+00  0.85714285714286E+00 \r\n");
  EXPECT_EQ(dir.Read("EL_UZ.txt"), "    1     2     3     4     5     6 \r\n");
  const std::vector<double> points = ReadElementFile(dir.path(), "EL_rz.txt")[0];
  const double expected_points[6] = {7.0 / 6, 1.0 / 6, 5.0 / 3, 1.0 / 6, 7.0 / 6, 2.0 / 3};
  ASSERT_EQ(points.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(points[static_cast<size_t>(i)], expected_points[i], 1e-13);  // 14 digits

  const std::vector<double> nodal = ReadNodalFile(dir.path(), "UZ_Soo.txt");
  const double expected[6] = {33.0 / 35, 3.0 / 7, 33.0 / 35, 24.0 / 35, 24.0 / 35, 33.0 / 35};
  ASSERT_EQ(nodal.size(), 6u);
  for (int n = 0; n < 6; ++n) EXPECT_NEAR(nodal[static_cast<size_t>(n)], expected[n], 1e-13) << "node " << n + 1;
  for (const char* zero : {"UZ_Srr.txt", "UZ_Szz.txt", "UZ_Srz.txt", "UZ_Er.txt", "UZ_Ez.txt"})
    for (double v : ReadNodalFile(dir.path(), zero)) EXPECT_NEAR(v, 0.0, 1e-14) << zero;
}

// Plane: u = x and a potential equal to x give Sxx = 1 and Ex = -1 at every
// Gauss point and node; with unit constants Txx = 1 and Dx = -1.
TEST(OneElement, PlaneLinearFieldsAreExactEverywhere) {
  TempDir dir;
  FieldFixture f = OneElement(kPlane);
  for (size_t n = 0; n < f.nodes.size(); ++n) f.solution[n] = {f.nodes[n][0], 0, f.nodes[n][0]};
  f.element_codes = {1};
  f.nodal_codes = {0, 1};
  f.Write(dir.path());
  RunFieldProgram(dir.path(), {kPlane, DeformLayout::kFourColumn});
  const struct {
    const char* name;
    double value;
  } expected[] = {{"Sxx", 1}, {"Syy", 0}, {"Sxy", 0}, {"Ex", -1}, {"Ey", 0},
                  {"Txx", 1}, {"Tyy", 0}, {"Txy", 0}, {"Dx", -1}, {"Dy", 0}};
  for (const auto& e : expected) {
    const auto values = ReadElementFile(dir.path(), ElementFileName(e.name));
    for (double v : values[0]) EXPECT_NEAR(v, e.value, 1e-14) << e.name;
    for (double v : ReadNodalFile(dir.path(), NodalFileName(e.name))) EXPECT_NEAR(v, e.value, 1e-13) << e.name;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "EL_xy.txt"));
}

// The same element listed from another corner or with its edges turned round
// gives the same nodal files, and the same values at the same Gauss points.
TEST(OneElement, AnyStartCornerGivesTheSameFields) {
  struct Variant {
    std::vector<std::array<int, 3>> edges;
    std::array<int, 3> element;
  } variants[] = {
      {{{1, 2, 4}, {2, 3, 5}, {3, 1, 6}}, {1, 2, 3}}, {{{1, 2, 4}, {2, 3, 5}, {3, 1, 6}}, {2, 3, 1}},
      {{{1, 2, 4}, {2, 3, 5}, {3, 1, 6}}, {3, 2, 1}}, {{{2, 1, 4}, {3, 2, 5}, {1, 3, 6}}, {1, 2, 3}},
      {{{2, 1, 4}, {2, 3, 5}, {1, 3, 6}}, {3, 1, 2}},
  };
  // A field that is not linear, so that every quantity differs between points.
  const auto solve = [&](const Variant& v, const TempDir& dir) {
    FieldFixture f = OneElement(kAxi);
    f.edges = v.edges;
    f.elements = {v.element};
    f.regions = {testing::UnitConstants(4, 3, 0.5)};
    for (size_t n = 0; n < f.nodes.size(); ++n) {
      const double r = f.nodes[n][0], z = f.nodes[n][1];
      f.solution[n] = {r * r, r * z, z * z - r};
    }
    f.element_codes = {1, 2, 3, 4, 5};
    f.nodal_codes = {0, 1, 2, 3, 4, 5};
    f.Write(dir.path());
    RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});
  };
  TempDir reference;
  solve(variants[0], reference);
  const std::vector<std::string> files = FieldFiles(reference.path());
  // Per element file: (r, z, value) of the three points, sorted by position.
  const auto by_point = [](const std::filesystem::path& folder, const std::string& name) {
    const std::vector<double> rz = ReadElementFile(folder, "EL_rz.txt")[0];
    const std::vector<double> q = ReadElementFile(folder, name)[0];
    std::vector<std::array<double, 3>> points;
    for (size_t I = 0; I < 3; ++I) points.push_back({rz[2 * I], rz[2 * I + 1], q[I]});
    std::sort(points.begin(), points.end());
    return points;
  };
  for (size_t k = 1; k < std::size(variants); ++k) {
    TempDir dir;
    solve(variants[k], dir);
    ASSERT_EQ(FieldFiles(dir.path()), files) << "variant " << k;
    for (const std::string& name : files) {
      if (name == "EL_UZ.txt") continue;
      SCOPED_TRACE("variant " + std::to_string(k) + ", " + name);
      if (name.rfind("UZ_", 0) == 0) {
        const std::vector<double> a = ReadNodalFile(reference.path(), name), b = ReadNodalFile(dir.path(), name);
        for (size_t n = 0; n < a.size(); ++n) EXPECT_NEAR(b[n], a[n], 1e-12 * (1 + std::fabs(a[n])));
      } else if (name != "EL_rz.txt") {
        const auto a = by_point(reference.path(), name), b = by_point(dir.path(), name);
        for (size_t I = 0; I < 3; ++I) EXPECT_NEAR(b[I][2], a[I][2], 1e-12 * (1 + std::fabs(a[I][2])));
      }
    }
  }
}

// Which files a run writes: the Gauss-point coordinates, the base files and
// the node table always; each known code its group once, however often listed.
TEST(OneElement, MasksChooseTheGroupsWritten) {
  const std::vector<std::string> always = {"EL_Er.txt",  "EL_Ez.txt",  "EL_Soo.txt", "EL_Srr.txt",
                                           "EL_Srz.txt", "EL_Szz.txt", "EL_UZ.txt",  "EL_rz.txt"};
  struct Case {
    std::vector<int> element, nodal;
    std::vector<std::string> more;
  } cases[] = {
      {{}, {}, {}},
      {{0, 7, 9, -1}, {7, 9, 6}, {}},
      {{3, 1, 3},
       {},
       {"EL_T1.txt", "EL_T2.txt", "EL_T3.txt", "EL_Te.txt", "EL_Ti.txt", "EL_Dr.txt", "EL_Dz.txt", "EL_Too.txt",
        "EL_Trr.txt", "EL_Trz.txt", "EL_Tzz.txt"}},
      {{},
       {0, 0, 2},
       {"UZ_E1.txt", "UZ_E2.txt", "UZ_E3.txt", "UZ_Ee.txt", "UZ_Ei.txt", "UZ_Er.txt", "UZ_Ez.txt", "UZ_Soo.txt",
        "UZ_Srr.txt", "UZ_Srz.txt", "UZ_Szz.txt"}},
      {{5},
       {4},
       {"EL_Ehelast.txt", "EL_Ehelech.txt", "EL_Ehmix.txt", "EL_khom.txt", "EL_kmixv.txt", "UZ_Emelast.txt",
        "UZ_Emelech.txt", "UZ_Emix.txt", "UZ_Emmix.txt", "UZ_khomv.txt", "UZ_kmix.txt"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FieldFixture f = OneElement(kAxi);
    f.element_codes = c.element;
    f.nodal_codes = c.nodal;
    f.Write(dir.path());
    RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});
    std::vector<std::string> expected = always;
    expected.insert(expected.end(), c.more.begin(), c.more.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FieldFiles(dir.path()), expected);
  }
}

// Principal strains of (Srr, Soo, Szz, Srz) = (1, 3, 2, 0) are 3, 2, 1: the
// in-plane pair (2, 1) sorted with the hoop strain 3. u = r + 7/3 gives
// Srr = 1 and, at Gauss point 1 (r = 7/6), Soo = 3; v = 2 z gives Szz = 2.
TEST(OneElement, PrincipalStrainsSortTheHoopStrainIn) {
  TempDir dir;
  FieldFixture f = OneElement(kAxi);
  for (size_t n = 0; n < f.nodes.size(); ++n) f.solution[n] = {f.nodes[n][0] + 7.0 / 3, 2 * f.nodes[n][1], 0};
  f.element_codes = {2};
  f.Write(dir.path());
  RunFieldProgram(dir.path(), {kAxi, DeformLayout::kFourColumn});
  const struct {
    const char* file;
    double value;
  } expected[] = {
      {"EL_E1.txt", 3}, {"EL_E2.txt", 2}, {"EL_E3.txt", 1}, {"EL_Ei.txt", 2}, {"EL_Ee.txt", std::sqrt(3.0)}};
  for (const auto& e : expected) EXPECT_NEAR(ReadElementFile(dir.path(), e.file)[0][0], e.value, 1e-13) << e.file;
}

}  // namespace
}  // namespace morvis::field
