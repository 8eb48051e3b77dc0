// Areas and the material base: matching on load, and indexes that follow a pack.
#include <gtest/gtest.h>

#include <string>

#include "kernel/materials/area_material_index_follower.h"
#include "kernel/materials/material_lookup.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

// Ties the areas of a Composite_List to the records of a material base and checks lookup by name,
// matching on load and the upkeep of indexes. The fixture builds a base in a temporary folder with
// STEEL at 0, OLD at 1 marked deleted and СТАЛЬ at 2. Item 0 of the list is taken by the
// constructor, so the areas a test adds start at item 1. The recording services catch the message
// boxes and hand out the answers queued by a test.
class AreaMaterialsTest : public ::testing::Test {
 protected:
  AreaMaterialsTest() : base(dir / "Materials.mb") {
    for (const char* name : {"STEEL", "OLD", "СТАЛЬ"}) {
      MaterialRecord r = DefaultMaterialRecord();
      r.Name = name;
      r.DENS = 7850;
      base.AppendEmpty();
      // WriteCurrent fills the record under the cursor, so the cursor has to move to the appended
      // record first.
      base.GoLast();
      base.WriteCurrent(r);
    }
    base.SetCurrentIndex(1);
    base.DeleteCurrent();  // OLD is hidden
    areas.AddAreaPoint(true, "", 0, 0, 0);
  }

  SubAreaPoint& AddArea(const std::string& material, double density = 0) {
    SubAreaPoint& area = areas.GetItem(areas.AddAreaPoint(false, "", 1, 1, 0));
    area.MaterialName = material;
    area.Material = DefaultMaterialRecord();
    area.Material.Name = material;
    // A zero density leaves the area's own copy empty, which is marked without a question; a
    // nonzero one makes it data worth offering to the base.
    area.Material.DENS = density;
    return area;
  }

  // Declared before the base, whose initializer takes its path from here; destruction in reverse
  // order ends the base before the folder.
  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
  MaterialObject base;
  Composite_List areas;
};

TEST_F(AreaMaterialsTest, LookupIgnoresCaseAndDeletedRecords) {
  const auto steel = FindMaterialByName(&base, "steel");
  ASSERT_TRUE(steel.has_value());
  EXPECT_EQ(steel->Index, 0);
  EXPECT_EQ(steel->Record.Name, "STEEL");
  EXPECT_EQ(steel->Record.DENS, 7850);
  const auto cyrillic = FindMaterialByName(&base, "сталь");
  ASSERT_TRUE(cyrillic.has_value());
  // Indexes are positions in the file, so the deleted OLD still counts and СТАЛЬ stays at 2.
  EXPECT_EQ(cyrillic->Index, 2);
  EXPECT_FALSE(FindMaterialByName(&base, "OLD").has_value());
  EXPECT_FALSE(FindMaterialByName(nullptr, "STEEL").has_value());
}

TEST_F(AreaMaterialsTest, LoadingGivesAreasTheirBaseRecords) {
  AddArea("steel");
  AddArea("OLD");
  MatchAreaMaterials(&base, areas);

  const SubAreaPoint& steel = areas.GetItem(1);
  EXPECT_EQ(steel.MaterialIndex, 0);
  EXPECT_EQ(steel.MaterialName, "STEEL");
  EXPECT_EQ(steel.Material.DENS, 7850);
  EXPECT_EQ(steel.Material.Name, "STEEL");

  // Empty copy, not in the base: no question, marked once however often it is loaded.
  SubAreaPoint& old = areas.GetItem(2);
  EXPECT_EQ(old.MaterialIndex, -1);
  EXPECT_EQ(old.MaterialName, "OLD (=0)");
  MatchAreaMaterials(&base, areas);
  EXPECT_EQ(old.MaterialName, "OLD (=0)");
  EXPECT_EQ(old.Material.Name, "OLD (=0)");
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(AreaMaterialsTest, MissingMaterialWithDataIsOfferedToTheBase) {
  AddArea("BRASS", 8500);
  AddArea("BRASS", 8500);
  AddArea("LEAD", 11340);
  // Taken in the order of the questions: Ok adds BRASS, Cancel leaves LEAD out of the base.
  services.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
  MatchAreaMaterials(&base, areas);

  // Asked once for BRASS (the second area finds the new record), once for LEAD.
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[0].text, "Использован материал \"BRASS\", остутствующий в базе. Добавить в базу?");
  EXPECT_EQ(services.messages[0].caption, "База данных материалов");
  EXPECT_EQ(base.RecordCount(), 4);
  EXPECT_EQ(areas.GetItem(1).MaterialIndex, 3);
  EXPECT_EQ(areas.GetItem(2).MaterialIndex, 3);
  EXPECT_EQ(areas.GetItem(2).Material.DENS, 8500);
  EXPECT_EQ(FindMaterialByName(&base, "BRASS")->Index, 3);
  EXPECT_EQ(areas.GetItem(3).MaterialIndex, -1);
  EXPECT_EQ(areas.GetItem(3).MaterialName, "LEAD (=0)");
}

TEST_F(AreaMaterialsTest, AreaIndexesFollowDeletionAndPack) {
  AddArea("STEEL").MaterialIndex = 0;
  AddArea("СТАЛЬ").MaterialIndex = 2;
  AddArea("СТАЛЬ").MaterialIndex = -1;
  // Must exist before the pack, since it learns of moved records only from the base's notices.
  AreaMaterialIndexFollower follower(base, areas);

  ASSERT_TRUE(base.Pack());  // OLD (record 1) goes
  EXPECT_EQ(areas.GetItem(1).MaterialIndex, 0);
  EXPECT_EQ(areas.GetItem(2).MaterialIndex, 1);
  EXPECT_EQ(areas.GetItem(3).MaterialIndex, -1);

  base.SetCurrentIndex(0);
  base.DeleteCurrent();
  // Deleting only marks record 0, so its area loses the index at once while the other area keeps
  // 1.
  EXPECT_EQ(areas.GetItem(1).MaterialIndex, -1);
  EXPECT_EQ(areas.GetItem(2).MaterialIndex, 1);
}

}  // namespace
}  // namespace morvis
