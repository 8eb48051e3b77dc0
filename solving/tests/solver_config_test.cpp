#include "solving/config/solver_config.h"

#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

TEST(SolverConfig, ATaskTypeNeverConfiguredWritesEveryFileInTheSingleForm) {
  testing::SolvingTestEnvironment env;
  for (const auto& s : kSolverConfigSwitches) EXPECT_TRUE(IsSolverFileSelected("STATPLANE", s.value_name)) << s.value_name;
  EXPECT_FALSE(UsesComplexConditionFiles("STATPLANE"));
  EXPECT_EQ(ReadIsStatVibroIndex("STATPLANE"), 1);
  EXPECT_FALSE(ReadNonStatType("STATPLANE"));  // the window asks for the registry data
}

TEST(SolverConfig, OnlyTheExactWordCheckedSelectsAFile) {
  testing::SolvingTestEnvironment env;
  struct Case {
    const char* text;
    bool selected;
  } cases[] = {{"checked", true}, {"Checked", false}, {"unchecked", false}, {"", false}, {" checked", false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteSolverConfigValue("T", "DATA11", c.text));
    EXPECT_EQ(IsSolverFileSelected("T", "DATA11"), c.selected) << '"' << c.text << '"';
  }
}

TEST(SolverConfig, EachTaskTypeHasItsOwnSwitches) {
  testing::SolvingTestEnvironment env;
  ASSERT_TRUE(WriteSolverConfigValue("HARMSYMM", "ALLSIDES", kConfigUnchecked));
  ASSERT_TRUE(WriteSolverConfigValue("HARMSYMM", "IsStatVibro", "0"));
  ASSERT_TRUE(WriteSolverConfigValue("HARMSYMM", "NonStatType", "1"));
  EXPECT_FALSE(IsSolverFileSelected("HARMSYMM", "AllSides"));  // value names in any case
  EXPECT_TRUE(UsesComplexConditionFiles("HARMSYMM"));
  EXPECT_EQ(ReadIsStatVibroIndex("HARMSYMM"), 0);
  EXPECT_EQ(ReadNonStatType("HARMSYMM"), 1);
  EXPECT_TRUE(IsSolverFileSelected("HARMPLANE", "AllSides"));
  EXPECT_FALSE(UsesComplexConditionFiles("HARMPLANE"));
  EXPECT_EQ(Settings().ReadString("\\Software\\Halvik\\Morvis\\SolversConfig\\HARMSYMM", "AllSides", ""),
            "unchecked");
}

TEST(SolverConfig, AnotherConfigurationKey) {
  testing::SolvingTestEnvironment env;
  const std::string key = "\\Software\\Halvik\\Morvis\\OtherConfig";
  ASSERT_TRUE(WriteSolverConfigValue("T", "CC", kConfigUnchecked, key));
  EXPECT_FALSE(IsSolverFileSelected("T", "CC", key));
  EXPECT_TRUE(IsSolverFileSelected("T", "CC"));
}

}  // namespace
}  // namespace morvis
