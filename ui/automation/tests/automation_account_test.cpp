// The automation account: stored as a salted key, checked in full, and
// nobody is authorised without one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "platform/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "ui/automation/automation_account.h"
#include "ui/automation/automation_program.h"

namespace morvis {
namespace {

constexpr int kFast = 3;  // iterations: the tests check the rule, not the cost

class AutomationAccountTest : public ::testing::Test {
 protected:
  AutomationAccountTest() { SetSettingsFile(dir / "settings.ini"); }
  ~AutomationAccountTest() override { SetSettingsFile({}); }
  morvis::testing::TempDir dir;
};

TEST_F(AutomationAccountTest, WithoutAnAccountNobodyIsAuthorised) {
  EXPECT_FALSE(CheckAutomationAccount("", ""));
  EXPECT_FALSE(CheckAutomationAccount("robot", "secret"));
}

TEST_F(AutomationAccountTest, OnlyTheStoredPairMatchesAndThePasswordIsNotKept) {
  StoreAutomationAccount("robot", "s3cret пароль", kFast);
  struct Case {
    const char* name;
    const char* password;
    bool matches;
  };
  const Case cases[] = {{"robot", "s3cret пароль", true}, {"robot", "s3cret", false}, {"robot", "", false},
                        {"Robot", "s3cret пароль", false}, {"", "s3cret пароль", false},
                        {"robot", "s3cret пароль ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.password);
    EXPECT_EQ(CheckAutomationAccount(c.name, c.password), c.matches);
  }
  const std::string file = dir.Read("settings.ini");
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  EXPECT_NE(file.find("Password=pbkdf2-sha256:3:"), std::string::npos);
}

// The settings file holds the key: its owner's alone, also when a file an
// older version wrote readable by all is written again.
TEST_F(AutomationAccountTest, TheFileHoldingTheKeyIsReadableByItsOwnerAlone) {
  namespace fs = std::filesystem;
  const mode_t umask_before = ::umask(022);
  Settings().WriteString(kMorvisKey, "LastDir", "/tmp");
  fs::permissions(Settings().file(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  for (int store = 0; store < 2; ++store) {
    StoreAutomationAccount("robot", "secret", kFast);
    EXPECT_EQ(fs::status(Settings().file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  ::umask(umask_before);
}

TEST_F(AutomationAccountTest, EachStoreDrawsANewSalt) {
  StoreAutomationAccount("robot", "secret", kFast);
  const auto first = Settings().Read(kAutomationKey, "Password");
  StoreAutomationAccount("robot", "secret", kFast);
  EXPECT_NE(Settings().Read(kAutomationKey, "Password"), first);
  EXPECT_TRUE(CheckAutomationAccount("robot", "secret"));
}

TEST_F(AutomationAccountTest, ADamagedStoredKeyAuthorisesNobody) {
  StoreAutomationAccount("robot", "secret", kFast);
  const std::string good = *Settings().Read(kAutomationKey, "Password");
  const std::string damaged[] = {"secret", "", "pbkdf2-sha256:3:c2FsdA==", "md5:3:c2FsdA==:AAAA",
                                 "pbkdf2-sha256:0:c2FsdA==:" + good.substr(good.rfind(':') + 1),
                                 "pbkdf2-sha256:3::" + good.substr(good.rfind(':') + 1),
                                 good.substr(0, good.size() - 4)};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    Settings().WriteString(kAutomationKey, "Password", text);
    EXPECT_FALSE(CheckAutomationAccount("robot", "secret"));
  }
}

TEST(ConstantTimeEqual, ComparesEveryByte) {
  EXPECT_TRUE(ConstantTimeEqual("", ""));
  EXPECT_TRUE(ConstantTimeEqual("abc", "abc"));
  EXPECT_FALSE(ConstantTimeEqual("abc", "abd"));
  EXPECT_FALSE(ConstantTimeEqual("abc", "xbc"));
  EXPECT_FALSE(ConstantTimeEqual("abc", "abcd"));
  EXPECT_FALSE(ConstantTimeEqual(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
}

TEST_F(AutomationAccountTest, TheProgramSwitchStoresTheAccountFromItsInput) {
  std::vector<std::string> arguments = {"--automation", "model.sdo", "--automation-account", "robot", "x.inp"};
  const AutomationSwitches switches = TakeAutomationSwitches(arguments);
  EXPECT_TRUE(switches.started_for_client);
  EXPECT_EQ(switches.account_name, "robot");
  EXPECT_EQ(arguments, (std::vector<std::string>{"model.sdo", "x.inp"}));

  std::istringstream input("secret\n");
  std::ostringstream output;
  EXPECT_EQ(StoreAccountFromInput("robot", input, output, kFast), 0);
  EXPECT_TRUE(CheckAutomationAccount("robot", "secret"));

  // Refusals leave the account as it was.
  std::istringstream empty("\n");
  EXPECT_EQ(StoreAccountFromInput("robot", empty, output), 2);
  std::istringstream other("other\n");
  EXPECT_EQ(StoreAccountFromInput("", other, output), 2);
  EXPECT_TRUE(CheckAutomationAccount("robot", "secret"));
}

}  // namespace
}  // namespace morvis

namespace morvis {
namespace {

// Where another user could have made the folder first, a key is not kept
// (the store fails and writes nothing) and one found there authorises
// nobody: it may be theirs.
TEST(AutomationAccountPrivacy, NoKeyIsKeptOrTrustedInAFolderOthersMayWrite) {
  namespace fs = std::filesystem;
  morvis::testing::TempDir dir;
  const fs::path folder = dir / "shared", file = folder / "morvis.ini";
  fs::create_directories(folder);
  SetSettingsFile(dir / "private.ini");
  StoreAutomationAccount("robot", "secret", kFast);  // a valid key, as another user would plant it
  fs::copy_file(dir / "private.ini", file);

  fs::permissions(folder, fs::perms::all);
  SetSettingsFile(file);
  EXPECT_FALSE(CheckAutomationAccount("robot", "secret"));
  const std::string before = dir.Read("shared/morvis.ini");
  EXPECT_THROW(StoreAutomationAccount("robot", "another", kFast), SettingsWriteError);
  EXPECT_EQ(dir.Read("shared/morvis.ini"), before);

  fs::permissions(folder, fs::perms::owner_all);  // the same file, the folder private again
  EXPECT_TRUE(CheckAutomationAccount("robot", "secret"));
  SetSettingsFile({});
}

}  // namespace
}  // namespace morvis

namespace morvis {
namespace {

// The store makes its folders private whatever the umask: a folder the
// group may write would fail the check at the next read, and the account
// stored a moment before would authorise nobody.
TEST(AutomationAccountPrivacy, AKeyStoredUnderAGroupWritableUmaskIsReadBack) {
  morvis::testing::TempDir dir;
  SetSettingsFile(dir / "config" / "morvis" / "morvis.ini");
  const mode_t umask_before = ::umask(002);
  StoreAutomationAccount("robot", "secret", kFast);
  ::umask(umask_before);
  EXPECT_TRUE(CheckAutomationAccount("robot", "secret"));
  EXPECT_EQ(std::filesystem::status(dir / "config" / "morvis").permissions(), std::filesystem::perms::owner_all);
  SetSettingsFile({});
}

// A folder still to be made is judged by the one it would be made in.
TEST(AutomationAccountPrivacy, NoKeyIsKeptBelowAFolderOthersMayWrite) {
  namespace fs = std::filesystem;
  morvis::testing::TempDir dir;
  fs::create_directories(dir / "open");
  fs::permissions(dir / "open", fs::perms::all);
  SetSettingsFile(dir / "open" / "config" / "morvis" / "morvis.ini");
  EXPECT_THROW(StoreAutomationAccount("robot", "secret", kFast), SettingsWriteError);
  EXPECT_FALSE(fs::exists(dir / "open" / "config"));
  SetSettingsFile({});
}

}  // namespace
}  // namespace morvis
