// The conditions a task's solver will not apply, as SOLVE's hint says them:
// stamp loads by task kind, and impedance values against the impedance the
// medium's side absorbs with.
#include "solving/input/unapplied_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/tasks/solver_plugin.h"
#include "solving/input/tests/golden_model.h"
#include "solving/input/tests/input_test_models.h"

namespace morvis::testing {
namespace {

// The golden model: edge 6 a punch; here edge 4 also a tangential stamp and,
// when `held`, edge 6's normal displacement prescribed.
TEST(UnappliedConditions, StampLoadsByTaskKind) {
  const std::string punch = "edge 6: the normal stamp load (SIGMA_N_STAMP) is not applied by this task type (T)";
  const std::string tangential =
      "edge 4: the tangential stamp load (SIGMA_T_STAMP) is not applied by this task type (T)";
  const std::string held =
      "edge 6: the normal stamp load (SIGMA_N_STAMP) on an edge whose normal displacement is prescribed is not "
      "applied";
  struct Case {
    std::uint8_t kind;
    bool held;
    std::vector<std::string> lines;
  } cases[] = {
      {1, false, {tangential, punch}},  // static, plane
      {2, false, {tangential, punch}},  // static, axisymmetric
      {kTaskKindFrequency, false, {tangential, punch}},
      {kTaskKindTime, false, {tangential}},  // the transient solvers apply normal punches
      {kTaskKindTime, true, {tangential, held}},
      {kTaskKindModal, false, {}},  // loads have no part in natural frequencies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.held ? ", held" : ""));
    Object_2D document;
    BuildGoldenPlaneModel(document);
    ConditionsOf(document, 4).SigmaTKind = 2;
    if (c.held) ConditionsOf(document, 6).UnOn = 1;
    EXPECT_EQ(UnappliedConditions(document, c.kind, "T"), c.lines);
  }
}

// A square of water (rho 1000, c 1500) on a steel one; the water's top, edge
// 3, an impedance side. The side absorbs with rho c rho^2 / ALPHA of the
// water's material; a typed impedance that differs is said, with the value
// used.
TEST(UnappliedConditions, AnImpedanceThatIsNotTheMediumsIsSaid) {
  struct Case {
    double alpha;
    long double s1, s2;
    const char* line;  // empty: nothing said
  } cases[] = {
      {1e6, 1.5e6, 0, ""},
      {1e6, 1e6, 0,
       "edge 3: the impedance 1.00000000E+06 is not used; the side of the medium of area \"water\" absorbs as its "
       "rho c = 1.50000000E+06"},
      {1e6, 1.5e6, 2e5,
       "edge 3: the impedance 1.50000000E+06 + i 2.00000000E+05 is not used; the side of the medium of area "
       "\"water\" absorbs as its rho c = 1.50000000E+06"},
      {4e6, 1.5e6, 0,
       "edge 3: the impedance 1.50000000E+06 is not used; the side of the medium of area \"water\" absorbs with "
       "rho c rho^2 / ALPHA of its material = 3.75000000E+05"},
      {0, 1.5e6, 0,
       "edge 3: the impedance 1.50000000E+06 is not used; the side of the medium of area \"water\" absorbs nothing "
       "(ALPHA of its material is 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Object_2D document;
    AddGeometry(document, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, -1}, {0, -1}},
                {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 5}, {5, 6}, {6, 1}});
    MaterialRecord water;
    water.Name = "water";
    water.TYPE = kAcousticMedium;
    water.DENS = 1000;
    water.VEL = 1500;
    water.ALPHA = c.alpha;
    AddRegion(document, "water", 0.5, 0.5, {0, 0, 0, 0, 1, 0}, water);
    AddRegion(document, "steel", 0.5, -0.5, kElasticFlags, IsotropicMaterial(2e11, 0.3, 7800));
    MeshRectangle(document, 0, -1, 1, 2, 2, 4, [](long double, long double y) { return y > 0 ? 1 : 2; });
    EdgeConditions& top = ConditionsOf(document, 3);
    top.AcousticKind = 2;
    top.Impedance_s1 = c.s1;
    top.Impedance_s2 = c.s2;
    for (std::uint8_t kind : {kTaskKindFrequency, kTaskKindTime}) {
      const std::vector<std::string> lines = UnappliedConditions(document, kind, "T");
      EXPECT_EQ(lines, std::string(c.line).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
    EXPECT_TRUE(UnappliedConditions(document, 1, "T").empty());  // no medium in a static task
  }
}

}  // namespace
}  // namespace morvis::testing
