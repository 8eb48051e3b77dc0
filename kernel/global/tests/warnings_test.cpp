/*
 * Checks the warnings log and the stored last warning, with the program folder redirected to a
 * temporary directory so that each test starts with its own log.
 */
#include "kernel/global/warnings.h"

#include <gtest/gtest.h>

#include "platform/app_dir.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

class WarningsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAppDirOverride(dir_.path()); }
  void TearDown() override { SetAppDirOverride({}); }
  testing::TempDir dir_;
};

TEST_F(WarningsTest, EachWarningAppendsOneDatedLine) {
  LogWarning("первое");
  LogWarning("second");
  const std::string log = dir_.Read(kWarningsLogName);
  EXPECT_NE(log.find("  первое\n"), std::string::npos);
  EXPECT_NE(log.find("  second\n"), std::string::npos);
  // Order matters as well as presence: the second warning must be appended after the first.
  EXPECT_LT(log.find("первое"), log.find("second"));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST_F(WarningsTest, LastWarningIsSetLoggedAndCleared) {
  // The last warning is program-wide, so anything an earlier test left is cleared first.
  ClearLastWarning();
  SetLastWarning("Surface is not flat", 3);
  EXPECT_EQ(LastWarningCode(), 3);
  EXPECT_EQ(LastWarningText(), "Surface is not flat");
  EXPECT_NE(dir_.Read(kWarningsLogName).find("Surface is not flat"), std::string::npos);
  ClearLastWarning();
  EXPECT_EQ(LastWarningCode(), 0);
  EXPECT_EQ(LastWarningText(), "");
}

TEST_F(WarningsTest, AnUnwritableLogIsIgnored) {
  // The folder path runs through a plain file, so no log can be opened inside it.
  SetAppDirOverride(dir_.Write("plain-file", "x") / "inside");
  EXPECT_NO_THROW(LogWarning("nowhere to go"));
}

}  // namespace
}  // namespace morvis
