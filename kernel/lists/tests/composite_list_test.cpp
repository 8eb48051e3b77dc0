// Areas and holes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/composite_list.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holes and areas share one numbering, taken from the position in the list. The hole at 0 is
// followed by area 1, not area 0.
TEST(CompositeListTest, ANewAreaGetsItsDefaultsAndANumberedName) {
  Composite_List areas;
  EXPECT_EQ(areas.AddAreaPoint(true, "", 0, 0, 0), 0);
  EXPECT_EQ(areas.GetItem(0).Name, "Отверстие 0");
  const int a = areas.AddAreaPoint(false, "", 1, 2, 0);
  const SubAreaPoint& area = areas.GetItem(a);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(area.Name, "Область 1");
  EXPECT_THAT(area.DofFlags, ElementsAre(1, 1, 0, 1, 0, 0));
  EXPECT_EQ(area.MaxTriangleArea, 10.0L);
  EXPECT_EQ(area.Color, 0x808080);
  EXPECT_EQ(area.MaterialIndex, -1);
  EXPECT_EQ(area.MaterialName, "");
  EXPECT_EQ(area.Material, MaterialRecord{});
  EXPECT_EQ(area.IsHole, 0);
}

// Here the default name uses the position plus one: the area at 1 becomes number 2 and the unnamed
// hole at 3 becomes number 4. A given name is kept as it is. No material name is passed, so the
// record gets the fixed text even with material index 3.
TEST(CompositeListTest, AddAreaPointExNumbersFromIndexPlusOne) {
  Composite_List areas;
  areas.AddAreaPoint(true, "", 0, 0, 0);
  const int a = areas.AddAreaPointEx(1, 1, 0, 0.5L, {0, 1, 0, 0, 0, 1}, false, 2, "", 3, 0xFF);
  EXPECT_EQ(areas.GetItem(a).Name, "Область 2");
  EXPECT_EQ(areas.GetItem(a).MaterialName, "Материал не задан");
  EXPECT_EQ(areas.GetItem(a).MaterialIndex, 3);
  const int h = areas.AddAreaPointEx(1, 1, 0, 0, {}, true, 0, "Дырка", -1, 0);
  EXPECT_EQ(areas.GetItem(h).Name, "Дырка");
  const int n = areas.AddAreaPointEx(1, 1, 0, 0, {}, true, 0, "", -1, 0);
  EXPECT_EQ(areas.GetItem(n).Name, "Отверстие 4");
}

TEST(CompositeListTest, LongNamesAreCutTo255Characters) {
  Composite_List areas;
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "Ж";
  const int a = areas.AddAreaPoint(false, cyrillic, 0, 0, 0);
  // The limit counts characters, not bytes. Each letter takes two bytes in UTF-8, so 255 letters
  // fill 510 bytes; a cut at 255 bytes would split a letter.
  EXPECT_EQ(areas.GetItem(a).Name.size(), 255u * 2);
}

TEST(CompositeListTest, AssignCopiesRecordsDeeply) {
  Composite_List areas;
  const int a = areas.AddAreaPoint(false, "", 0, 0, 0);
  areas.GetItem(a).MaterialName = "PZT";
  areas.GetItem(a).Material = DefaultMaterialRecord();
  Composite_List copy;
  copy.Assign(areas);
  // Changes to the copy, both in its own strings and inside the nested material record, must not
  // reach the source.
  copy.GetItem(a).MaterialName = "steel";
  copy.GetItem(a).Material.CM[0][0] = 5;
  EXPECT_EQ(areas.GetItem(a).MaterialName, "PZT");
  EXPECT_EQ(areas.GetItem(a).Material.CM[0][0], 0);
  EXPECT_EQ(copy.GetItem(a).Material.Name, "< ? >");
}

TEST(CompositeListTest, IndexFaultsNameTheMaterialIndex) {
  Composite_List areas;
  // Three records make 0..2 the valid positions, so Delete(3), just past the end, throws like
  // GetItem(5).
  for (int i = 0; i < 3; ++i) areas.Add();
  try {
    areas.GetItem(5);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\nMaterial index=5"));
  }
  EXPECT_THROW(areas.Delete(3), InternalError);
  areas.Delete(0);
  EXPECT_EQ(areas.Count(), 2);
}

TEST(MaterialRecordTest, TheDefaultRecord) {
  const MaterialRecord r = DefaultMaterialRecord();
  EXPECT_EQ(r.Name, "< ? >");
  // The diagonal is 1 and the checked element beside it is 0, so this matrix does not start as all
  // zeros.
  EXPECT_EQ(r.EPSM[0][0], 1);
  EXPECT_EQ(r.EPSM[1][1], 1);
  EXPECT_EQ(r.EPSM[2][2], 1);
  EXPECT_EQ(r.EPSM[0][1], 0);
  EXPECT_EQ(r.VISC, 1);
  EXPECT_EQ(r.VEL, 1);
  EXPECT_EQ(r.DENS, 0);
  EXPECT_EQ(r.TYPE, kIsotropicMaterial);
}

}  // namespace
}  // namespace morvis
