// The areas panel's record edits.
#include <gtest/gtest.h>

#include <string>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/records/material_record.h"
#include "ui/viewport/document/area_records.h"

namespace morvis {
namespace {

// Three spaces separate the name from the bracketed material.
TEST(AreaRecords, ListLineShowsNameAndMaterial) {
  SubAreaPoint area;
  area.Name = "Пластина";
  area.MaterialName = "ЦТС-19";
  EXPECT_EQ(AreaListText(area), "Пластина   (ЦТС-19)");
}

// The limit is 255 characters, not bytes: 256 two-byte letters are cut to 255, which take 510
// bytes, and no letter is split.
TEST(AreaRecords, NamesAreCutAtWholeCharacters) {
  const std::string latin(300, 'x');
  EXPECT_EQ(CutAreaName(latin).size(), 255u);
  std::string russian;
  for (int i = 0; i < 256; ++i) russian += "ж";  // two bytes each
  EXPECT_EQ(CutAreaName(russian).size(), 510u);
  EXPECT_EQ(CutAreaName("короткое"), "короткое");
}

// Only exact 0 is replaced; 0x010101, almost black, is kept.
TEST(AreaRecords, BlackIsNoAreaColour) {
  EXPECT_EQ(ChosenAreaColour(0), 0x606060);
  EXPECT_EQ(ChosenAreaColour(0x010101), 0x010101);
  EXPECT_EQ(ChosenAreaColour(0x00C000), 0x00C000);
}

// A piezoceramic material must leave the area's flags as they were, so they start with a mixed
// pattern that any rewrite would disturb.
TEST(AreaRecords, AcousticMaterialLeavesOnlyTheVelocityPotential) {
  SubAreaPoint area;
  area.DofFlags = {1, 1, 0, 1, 0, 0};
  MaterialRecord piezo;
  piezo.TYPE = kPiezoceramicMaterial;
  piezo.Name = "PZT";
  AssignAreaMaterial(area, "PZT", 7, piezo);
  EXPECT_EQ(area.MaterialName, "PZT");
  EXPECT_EQ(area.MaterialIndex, 7);
  EXPECT_EQ(area.Material, piezo);
  EXPECT_EQ(area.DofFlags, (std::array<std::int32_t, 6>{1, 1, 0, 1, 0, 0}));

  // The same area is reused, so the test also shows that the flags set before are cleared and
  // position 4 alone is switched on.
  MaterialRecord water;
  water.TYPE = kAcousticMedium;
  AssignAreaMaterial(area, "Вода", 2, water);
  EXPECT_EQ(area.DofFlags, (std::array<std::int32_t, 6>{0, 0, 0, 0, 1, 0}));
}

}  // namespace
}  // namespace morvis
