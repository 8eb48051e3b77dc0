#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

const std::string kPreferences = std::string(kMorvisKey) + "\\preferences";

TEST(SettingsStore, ValuesRoundTripUnderRegistryKeyPaths) {
  testing::TempDir dir;
  SettingsStore store(dir / "config/morvis.ini");  // folder made on first write
  store.WriteString(kMorvisKey, "LastDir", "/home/user/проекты\\a");
  store.WriteFloat(kPreferences, "Precision", 1e-11L);
  store.WriteInteger(kPreferences + "\\preprocessor", "EditMode", 3);
  store.WriteBool(kPreferences, "Dividing", false);
  store.WriteString(kMorvisKey, "Multi", "line1\nline2");

  SettingsStore again(dir / "config/morvis.ini");
  EXPECT_EQ(again.ReadString(kMorvisKey, "LastDir", ""), "/home/user/проекты\\a");
  EXPECT_EQ(again.ReadFloat("\\SOFTWARE\\Halvik\\Morvis\\Preferences\\", "precision", 0), 1e-11L);
  EXPECT_EQ(again.ReadInteger(kPreferences + "\\preprocessor", "EditMode", 0), 3);
  EXPECT_FALSE(again.ReadBool(kPreferences, "Dividing", true));
  EXPECT_EQ(again.ReadString(kMorvisKey, "Multi", ""), "line1\nline2");
  EXPECT_EQ(again.SubKeys(kMorvisKey), std::vector<std::string>{"preferences"});
  EXPECT_TRUE(again.KeyExists(kPreferences));
}

TEST(SettingsStore, MissingOrUnreadableValuesGiveTheDefault) {
  testing::TempDir dir;
  SettingsStore store(dir / "none.ini");
  EXPECT_EQ(store.ReadInteger(kMorvisKey, "LastUpdate", 17), 17);
  EXPECT_EQ(store.ReadString(kMorvisKey, "LastDir", "x"), "x");
  store.WriteString(kPreferences, "Precision", "not a number");
  EXPECT_EQ(store.ReadFloat(kPreferences, "Precision", 1e-11L), 1e-11L);
}

TEST(SettingsStore, OverwriteAndDelete) {
  testing::TempDir dir;
  SettingsStore store(dir / "s.ini");
  store.WriteInteger(kPreferences, "A", 1);
  store.WriteInteger(kPreferences, "a", 2);  // same value, other case
  EXPECT_EQ(store.ValueNames(kPreferences), std::vector<std::string>{"A"});
  EXPECT_EQ(store.ReadInteger(kPreferences, "A", 0), 2);
  store.WriteInteger(kPreferences + "\\sub", "B", 1);
  store.DeleteKey(kPreferences);
  EXPECT_FALSE(store.KeyExists(kPreferences));
  EXPECT_EQ(store.ReadInteger(kPreferences + "\\sub", "B", 0), 0);
}

TEST(SettingsStore, AFailedWriteIsReported) {
  testing::TempDir dir;
  dir.Write("blocker", "a file where a folder should be");
  SettingsStore store(dir / "blocker/morvis.ini");
  EXPECT_THROW(store.WriteInteger(kMorvisKey, "LastUpdate", 1), SettingsWriteError);

  if (::geteuid() != 0) {  // permissions do not bind the superuser
    std::filesystem::create_directory(dir / "ro");
    std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SettingsStore read_only(dir / "ro/morvis.ini");
    EXPECT_THROW(read_only.WriteInteger(kMorvisKey, "LastUpdate", 1), SettingsWriteError);
  }
}

TEST(SettingsStore, TheFileIsReadableByItsOwnerAlone) {
  testing::TempDir dir;
  const mode_t umask_before = ::umask(022);
  SettingsStore store(dir / "morvis.ini");
  const auto mode = [&] { return std::filesystem::status(store.file()).permissions(); };
  constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  store.WriteString(kMorvisKey, "LastDir", "/tmp");
  EXPECT_EQ(mode(), kOwnerOnly);
  // A file an older version left readable by all is closed on its next write.
  std::filesystem::permissions(store.file(),
                               kOwnerOnly | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  store.WriteString(kMorvisKey, "LastDir", "/home");
  EXPECT_EQ(mode(), kOwnerOnly);
  EXPECT_EQ(store.ReadString(kMorvisKey, "LastDir", ""), "/home");
  ::umask(umask_before);
}

}  // namespace
}  // namespace morvis
