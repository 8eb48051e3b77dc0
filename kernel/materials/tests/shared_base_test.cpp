// One base shared by several programs and written elsewhere: two programs
// adding materials at once keep every record; a base that holds two records
// of one name says so and every lookup takes the same one; a base that
// cannot be read leaves the areas' material names as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "kernel/materials/material_lookup.h"
#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/mprop_command.h"
#include "kernel/testing/recording_services.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

class SharedBaseTest : public ::testing::Test {
 protected:
  std::filesystem::path BasePath() const { return dir / "Materials.mb"; }

  // MPROP as a command line binds it.
  static int Mprop(MaterialObject& base, Composite_List& areas, const std::string& name, const std::string& prop,
                   const std::string& value, std::string& message) {
    tCommandParametersList parameters;
    const std::pair<const char*, std::string> bound[] = {
        {"NAME", name}, {"PROP", prop}, {"VALUE", value}, {"INDEX1", "#"}, {"INDEX2", "#"}};
    for (const auto& [n, v] : bound) parameters.Append({n, "", v});
    return Cmd_MPROP(&base, areas, parameters, message);
  }

  // Records written as another program would, names as given.
  void WriteBase(std::initializer_list<std::pair<const char*, double>> records) {
    std::string bytes;
    for (const auto& [name, density] : records) {
      MaterialRecord r = DefaultMaterialRecord();
      r.Name = name;
      r.DENS = density;
      const MaterialRecordBytes record = EncodeMaterialRecord(r);
      bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    dir.Write("Materials.mb", bytes);
  }

  SubAreaPoint& AddArea(Composite_List& areas, const std::string& material) {
    SubAreaPoint& area = areas.GetItem(areas.AddAreaPoint(false, "", 1, 1, 0));
    area.MaterialName = material;
    area.Material = DefaultMaterialRecord();
    area.Material.Name = material;
    return area;
  }

  morvis::testing::TempDir dir;
  morvis::testing::ScopedRecordingServices services;
};

// Each program counts the records and appends under the base's lock; without
// it the two overwrite each other's new records.
TEST_F(SharedBaseTest, TwoProgramsAddingMaterialsAtOnceKeepEveryRecord) {
  WriteBase({{"STEEL", 7850}, {"WATER", 1000}, {"PZT-4", 7500}, {"PZT-5A", 7750}});
  constexpr int kEach = 100;
  int start[2] = {-1, -1};  // both programs start together
  ASSERT_EQ(pipe(start), 0);
  pid_t children[2] = {};
  for (int program = 0; program < 2; ++program) {
    children[program] = fork();
    ASSERT_GE(children[program], 0);
    if (children[program] != 0) continue;
    // The child: a program of its own over the same file.
    char go = 0;
    if (read(start[0], &go, 1) != 1) _exit(2);
    MaterialObject base(BasePath());
    Composite_List areas;
    std::string message;
    int failures = 0;
    for (int i = 0; i < kEach; ++i) {
      const std::string name = "P" + std::to_string(program) + "-" + std::to_string(i);
      failures += Mprop(base, areas, name, "DENS", std::to_string(1000 + i), message) != 0;
    }
    _exit(failures == 0 ? 0 : 1);
  }
  EXPECT_EQ(write(start[1], "gg", 2), 2);
  close(start[0]);
  close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  MaterialObject base(BasePath());
  const auto records = base.ReadAllStored();
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 4u + 2 * kEach);
  std::set<std::string> names;
  for (const MaterialRecord& r : *records) names.insert(r.Name);
  EXPECT_EQ(names.size(), records->size());  // none blank, none twice
  for (int program = 0; program < 2; ++program)
    for (int i = 0; i < kEach; ++i) EXPECT_TRUE(names.count("P" + std::to_string(program) + "-" + std::to_string(i)));
}

// Two records of one name (here in another letter case, as an edit elsewhere
// may leave them): opening the base says so, and ADDAREA's lookup, MPROP and
// the load of a project all take the first.
TEST_F(SharedBaseTest, ABaseWithTwoRecordsOfOneNameSaysSoAndEveryLookupTakesTheFirst) {
  WriteBase({{"STEEL", 7850}, {"PZT-4", 7500}, {" pzt-4", 9999}, {"Сталь", 7800}, {"СТАЛЬ", 1}});
  MaterialObject base(BasePath());
  ASSERT_TRUE(base.Opened());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].caption, "MORVIS material");
  EXPECT_EQ(services.messages[0].text,
            "В базе материалов есть записи с одинаковыми именами:\n\"PZT-4\" (записи 2, 3)\n"
            "\"Сталь\" (записи 4, 5)\nИспользуется первая запись каждого имени.\n" +
                BasePath().string());

  const auto found = FindMaterialByName(&base, "PZT-4");  // as ADDAREA and AREAM look it up
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Index, 1);
  EXPECT_EQ(found->Record.DENS, 7500);

  Composite_List areas;
  areas.AddAreaPoint(true, "", 0, 0, 0);
  AddArea(areas, "pzt-4");
  AddArea(areas, "сталь");
  MatchAreaMaterials(&base, areas);  // as loading a project does
  EXPECT_EQ(areas.GetItem(1).MaterialIndex, 1);
  EXPECT_EQ(areas.GetItem(1).Material.DENS, 7500);
  EXPECT_EQ(areas.GetItem(2).MaterialIndex, 3);

  std::string message;
  ASSERT_EQ(Mprop(base, areas, "PZT-4", "DENS", "7600", message), 0) << message;
  const auto records = base.ReadAllStored();
  ASSERT_EQ(records->size(), 5u);  // no third record
  EXPECT_EQ((*records)[1].DENS, 7600);
  EXPECT_EQ((*records)[2].DENS, 9999);
  EXPECT_EQ(areas.GetItem(1).Material.DENS, 7600);  // the area of that name follows
}

// A base that cannot be read says nothing about which materials it lacks:
// the areas keep their names, and once the base is whole again they find
// their records. A name marked missing by an earlier load finds its record
// too, once the base has it.
TEST_F(SharedBaseTest, ABaseThatCannotBeReadLeavesTheMaterialNamesAsTheyWere) {
  WriteBase({{"PZT-4", 7500}});
  MaterialObject base(BasePath());
  Composite_List areas;
  areas.AddAreaPoint(true, "", 0, 0, 0);
  AddArea(areas, "PZT-4");
  AddArea(areas, "STEEL (=0)");

  const std::string whole = dir.Read("Materials.mb");
  dir.Write("Materials.mb", whole + "cut");  // no longer whole records
  MatchAreaMaterials(&base, areas);
  EXPECT_EQ(areas.GetItem(1).MaterialName, "PZT-4");
  EXPECT_EQ(areas.GetItem(1).MaterialIndex, -1);
  EXPECT_EQ(areas.GetItem(2).MaterialName, "STEEL (=0)");

  WriteBase({{"PZT-4", 7500}, {"STEEL", 7850}});
  MatchAreaMaterials(&base, areas);
  EXPECT_EQ(areas.GetItem(1).MaterialName, "PZT-4");
  EXPECT_EQ(areas.GetItem(1).MaterialIndex, 0);
  EXPECT_EQ(areas.GetItem(2).MaterialName, "STEEL");
  EXPECT_EQ(areas.GetItem(2).MaterialIndex, 1);
  EXPECT_EQ(areas.GetItem(2).Material.DENS, 7850);
}

}  // namespace
}  // namespace morvis
