// One set of rules for MPROP and a record saved whole (the material editor):
// every value MPROP refuses is refused in a saved record with MPROP's own
// message, values left as they were are not judged, and sound edits pass.
#include "kernel/materials/material_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kernel/materials/material_rules.h"
#include "kernel/materials/mprop_command.h"
#include "kernel/materials/tests/sample_materials.h"
#include "kernel/testing/recording_services.h"
#include "platform/number_text.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// A piezoceramic with every entry set, and an isotropic solid.
MaterialRecord Ceramic() { return testing::AwkwardCeramicRecord(); }
MaterialRecord Steel() { return testing::SteelRecord(); }

class MaterialValidationTest : public ::testing::Test {
 protected:
  MaterialValidationTest() { areas.AddAreaPoint(true, "", 0, 0, 0); }

  // MPROP's answer to one property set on `stored`, alone in a base of its
  // own: empty when it is taken.
  std::string MpropAnswer(const MaterialRecord& stored, const std::string& prop, const std::string& value,
                          const std::string& i1, const std::string& i2) {
    MaterialObject base(dir / ("base" + std::to_string(++bases) + ".mb"));
    base.AppendRecord(stored);
    tCommandParametersList parameters;
    const std::pair<const char*, std::string> bound[] = {
        {"NAME", stored.Name}, {"PROP", prop}, {"VALUE", value}, {"INDEX1", i1}, {"INDEX2", i2}};
    for (const auto& [n, v] : bound) parameters.Append({n, "", v});
    std::string message;
    const int status = Cmd_MPROP(&base, areas, parameters, message);
    return status == 0 ? std::string() : message;
  }

  testing::ScopedRecordingServices services;
  testing::TempDir dir;
  int bases = 0;
  Composite_List areas;
};

// The editor's values reach the record in SI units and as numbers; the
// message names them as MPROP would be given them, in the shortest text.
TEST_F(MaterialValidationTest, ASavedRecordIsRefusedExactlyWhereMpropRefusesTheSameValue) {
  struct Case {
    const char* what;
    MaterialRecord (*stored)();
    const char *prop, *value, *i1, *i2;
    std::function<void(MaterialRecord&)> edit;  // what the editor stores for that value
  };
  const auto stiffness_follows = [](MaterialRecord& r) {
    if (!IsotropicStiffnessUndefined(r.NU)) r.CM = IsotropicStiffness(r.E, r.NU);
  };
  const Case cases[] = {
      {"negative density", Ceramic, "DENS", "-2700", "#", "#", [](MaterialRecord& r) { r.DENS = -2700; }},
      {"zero density", Ceramic, "DENS", "0", "#", "#", [](MaterialRecord& r) { r.DENS = 0; }},
      {"Poisson's ratio 0.7", Steel, "NU", "0.7", "#", "#",
       [&](MaterialRecord& r) {
         r.NU = 0.7;
         stiffness_follows(r);
       }},
      {"Poisson's ratio 0.5", Steel, "NU", "0.5", "#", "#", [](MaterialRecord& r) { r.NU = 0.5; }},
      {"negative Young's modulus", Steel, "E", "-210000000000", "#", "#",
       [&](MaterialRecord& r) {
         r.E = -2.1e11;
         stiffness_follows(r);
       }},
      {"stiffness from E past the bound", Steel, "E", "9E99", "#", "#",
       [&](MaterialRecord& r) {
         r.E = 9e99;
         stiffness_follows(r);
       }},
      {"negative diagonal stiffness", Ceramic, "CM", "-100000000000", "2", "2",
       [](MaterialRecord& r) { r.CM[1][1] = -1e11; }},
      {"coupling beyond the diagonal", Ceramic, "CM", "200000000000", "1", "3",
       [](MaterialRecord& r) { r.CM[0][2] = 2e11; }},
      {"negative permittivity", Ceramic, "EPSM", "-5E-9", "3", "3", [](MaterialRecord& r) { r.EPSM[2][2] = -5e-9; }},
      {"tiny damping", Ceramic, "ZETA", "1E-120", "#", "#", [](MaterialRecord& r) { r.ZETA = 1e-120; }},
      {"negative viscosity", Ceramic, "VISC", "-1", "#", "#", [](MaterialRecord& r) { r.VISC = -1; }},
      {"no sound velocity", Ceramic, "VEL", "0", "#", "#", [](MaterialRecord& r) { r.VEL = 0; }},
      // Sound values: both take them.
      {"sound density", Ceramic, "DENS", "7800", "#", "#", [](MaterialRecord& r) { r.DENS = 7800; }},
      {"sound ratio", Steel, "NU", "0.25", "#", "#",
       [&](MaterialRecord& r) {
         r.NU = 0.25;
         stiffness_follows(r);
       }},
      {"sound coupling", Ceramic, "CM", "50000000000", "1", "2", [](MaterialRecord& r) { r.CM[0][1] = 5e10; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MaterialRecord stored = c.stored();
    MaterialRecord edited = stored;
    c.edit(edited);
    const std::string mprop = MpropAnswer(stored, c.prop, c.value, c.i1, c.i2);
    MaterialPropertyChange refused;
    EXPECT_EQ(MaterialEditRefusal(stored, edited, &refused), mprop);
    EXPECT_EQ(mprop.empty(), std::string(c.what).starts_with("sound")) << mprop;
    if (!mprop.empty()) {
      EXPECT_EQ(refused.prop, c.prop);
    }
  }
}

// Only what the save changes is judged: a record that already holds a value
// MPROP would refuse (an old base's, say) can still be renamed, and the
// change that is refused is named before later ones.
TEST_F(MaterialValidationTest, ValuesLeftAsTheyWereAreNotJudged) {
  MaterialRecord old = Steel();
  old.DENS = -1;  // as an older editor stored it
  old.NU = 0.7;
  MaterialRecord renamed = old;
  renamed.Name = "STEEL 45";
  EXPECT_EQ(MaterialEditRefusal(old, renamed), "");
  EXPECT_TRUE(MaterialChanges(old, renamed).empty());

  // Young's modulus beside a stored ratio that has no stiffness: MPROP's
  // refusal, naming the ratio.
  MaterialRecord stiffer = old;
  stiffer.E = 2.2e11;
  EXPECT_EQ(MaterialEditRefusal(old, stiffer), MpropAnswer(old, "E", "2.2E11", "#", "#"));

  MaterialRecord two = Ceramic();
  two.DENS = -1;
  two.CM[1][1] = -1;
  MaterialPropertyChange refused;
  EXPECT_NE(MaterialEditRefusal(Ceramic(), two, &refused).find("DENS=-1"), std::string::npos);
  EXPECT_EQ(refused.prop, "DENS");
}

}  // namespace
}  // namespace morvis
