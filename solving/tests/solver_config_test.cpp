#include "solving/config/solver_config.h"

#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "solving/config/testing/solving_test_environment.h"

namespace morvis {
namespace {

// What the configuration window shows of a task type (which files a solve
// writes is tested where they are written: solving/input/tests).
TEST(SolverConfig, ATaskTypeNeverConfiguredShowsEverySwitchCheckedAndTheSingleForm) {
  testing::SolvingTestEnvironment env;
  for (const auto& s : kSolverConfigSwitches)
    EXPECT_EQ(ReadSolverConfigValue("STATPLANE", s.value_name), kConfigChecked) << s.value_name;
  EXPECT_EQ(ReadIsStatVibroIndex("STATPLANE"), 1);
  EXPECT_FALSE(ReadNonStatType("STATPLANE"));  // the window asks for the registry data
}

TEST(SolverConfig, EachTaskTypeHasItsOwnSwitches) {
  testing::SolvingTestEnvironment env;
  ASSERT_TRUE(WriteSolverConfigValue("HARMSYMM", "ALLSIDES", kConfigUnchecked));
  ASSERT_TRUE(WriteSolverConfigValue("HARMSYMM", "IsStatVibro", "0"));
  ASSERT_TRUE(WriteSolverConfigValue("HARMSYMM", "NonStatType", "1"));
  EXPECT_EQ(ReadSolverConfigValue("HARMSYMM", "AllSides"), kConfigUnchecked);  // value names in any case
  EXPECT_EQ(ReadIsStatVibroIndex("HARMSYMM"), 0);
  EXPECT_EQ(ReadNonStatType("HARMSYMM"), 1);
  EXPECT_EQ(ReadSolverConfigValue("HARMPLANE", "AllSides"), kConfigChecked);
  EXPECT_EQ(ReadIsStatVibroIndex("HARMPLANE"), 1);
  EXPECT_EQ(Settings().ReadString("\\Software\\Halvik\\Morvis\\SolversConfig\\HARMSYMM", "AllSides", ""),
            "unchecked");
}

TEST(SolverConfig, AnotherConfigurationKey) {
  testing::SolvingTestEnvironment env;
  const std::string key = "\\Software\\Halvik\\Morvis\\OtherConfig";
  ASSERT_TRUE(WriteSolverConfigValue("T", "CC", kConfigUnchecked, key));
  EXPECT_EQ(ReadSolverConfigValue("T", "CC", key), kConfigUnchecked);
  EXPECT_EQ(ReadSolverConfigValue("T", "CC"), kConfigChecked);
}

}  // namespace
}  // namespace morvis
