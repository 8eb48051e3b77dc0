/*
 * Runs SettingsStore on real files in temporary folders: values written by one store must come
 * back through another, reads that find nothing usable must give the caller's default, and writes
 * that cannot succeed must throw. The later tests turn to the file itself: its permission bits,
 * the place chosen for it when the environment names none, and the folders around it. The umask
 * and the environment variables belong to the whole process, so the tests that change them put
 * them back.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

const std::string kPreferences = std::string(kMorvisKey) + "\\preferences";

TEST(SettingsStore, ValuesRoundTripUnderRegistryKeyPaths) {
  testing::TempDir dir;
  SettingsStore store(dir / "config/morvis.ini");  // folder made on first write
  // The value mixes Cyrillic bytes with a backslash, which is also the separator in key paths; as
  // data it must come back untouched.
  store.WriteString(kMorvisKey, "LastDir", "/home/user/проекты\\a");
  store.WriteFloat(kPreferences, "Precision", 1e-11L);
  store.WriteInteger(kPreferences + "\\preprocessor", "EditMode", 3);
  store.WriteBool(kPreferences, "Dividing", false);
  // A line break inside a value must not end its entry in the file; the read below expects both
  // lines back as one string.
  store.WriteString(kMorvisKey, "Multi", "line1\nline2");

  // A second store on the same path, so the values have to come through the file and not out of
  // the first object's members.
  SettingsStore again(dir / "config/morvis.ini");
  EXPECT_EQ(again.ReadString(kMorvisKey, "LastDir", ""), "/home/user/проекты\\a");
  // The key is spelled in another case and with a trailing backslash, and the value name in
  // another case, yet all must find the same entry. The comparison is exact, so the stored text
  // needs enough digits to restore a long double.
  EXPECT_EQ(again.ReadFloat("\\SOFTWARE\\Halvik\\Morvis\\Preferences\\", "precision", 0), 1e-11L);
  EXPECT_EQ(again.ReadInteger(kPreferences + "\\preprocessor", "EditMode", 0), 3);
  // The default is the opposite of the stored value, so an entry that got lost would fail here
  // instead of passing by luck.
  EXPECT_FALSE(again.ReadBool(kPreferences, "Dividing", true));
  EXPECT_EQ(again.ReadString(kMorvisKey, "Multi", ""), "line1\nline2");
  // Only direct children are listed: preferences\preprocessor also holds a value but must not
  // appear.
  EXPECT_EQ(again.SubKeys(kMorvisKey), std::vector<std::string>{"preferences"});
  EXPECT_TRUE(again.KeyExists(kPreferences));
}

TEST(SettingsStore, MissingOrUnreadableValuesGiveTheDefault) {
  testing::TempDir dir;
  SettingsStore store(dir / "none.ini");
  EXPECT_EQ(store.ReadInteger(kMorvisKey, "LastUpdate", 17), 17);
  EXPECT_EQ(store.ReadString(kMorvisKey, "LastDir", "x"), "x");
  // Text that does not parse as a number must give the default, neither an exception nor zero.
  store.WriteString(kPreferences, "Precision", "not a number");
  EXPECT_EQ(store.ReadFloat(kPreferences, "Precision", 1e-11L), 1e-11L);
}

TEST(SettingsStore, OverwriteAndDelete) {
  testing::TempDir dir;
  SettingsStore store(dir / "s.ini");
  store.WriteInteger(kPreferences, "A", 1);
  store.WriteInteger(kPreferences, "a", 2);  // same value, other case
  // The spelling of the first write stays, while the data is that of the last one: one name "A"
  // holding 2.
  EXPECT_EQ(store.ValueNames(kPreferences), std::vector<std::string>{"A"});
  EXPECT_EQ(store.ReadInteger(kPreferences, "A", 0), 2);
  // A value one level down shows that deleting a key takes its subkeys along: the last read must
  // fall back to 0, not find the 1 stored here.
  store.WriteInteger(kPreferences + "\\sub", "B", 1);
  store.DeleteKey(kPreferences);
  EXPECT_FALSE(store.KeyExists(kPreferences));
  EXPECT_EQ(store.ReadInteger(kPreferences + "\\sub", "B", 0), 0);
}

TEST(SettingsStore, AFailedWriteIsReported) {
  testing::TempDir dir;
  // A plain file stands where the settings folder would have to be, so the folder cannot be made.
  dir.Write("blocker", "a file where a folder should be");
  SettingsStore store(dir / "blocker/morvis.ini");
  EXPECT_THROW(store.WriteInteger(kMorvisKey, "LastUpdate", 1), SettingsWriteError);

  if (::geteuid() != 0) {  // permissions do not bind the superuser
    std::filesystem::create_directory(dir / "ro");
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SettingsStore read_only(dir / "ro/morvis.ini");
    EXPECT_THROW(read_only.WriteInteger(kMorvisKey, "LastUpdate", 1), SettingsWriteError);
  }
}

TEST(SettingsStore, TheFileIsReadableByItsOwnerAlone) {
  testing::TempDir dir;
  // Under this mask a file created with the usual 0666 request would end up as 0644, so the 0600
  // expected below must come from the store itself.
  const mode_t umask_before = ::umask(022);
  SettingsStore store(dir / "morvis.ini");
  // Asks the disk on each call, so the second check sees the bits left by the second write.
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

namespace morvis {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
    // Comes after the variable is restored. Where several of these objects share a scope, the last
    // one destroyed makes this call with all their variables back in place.
    SetSettingsFile({});
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  // Empty when the variable was not set at all, which the destructor tells apart from one set to
  // an empty string.
  std::optional<std::string> old_;
};

// A program started without HOME (a service, a job of the system) keeps its
// settings in the account's home, never in the folder all users share.
TEST(SettingsStore, WithoutHomeTheAccountsHomeHoldsTheSettings) {
  const ScopedEnvironment no_file("MORVIS_SETTINGS", nullptr), no_xdg("XDG_CONFIG_HOME", nullptr),
      no_home("HOME", nullptr);
  SetSettingsFile({});
  // The expected folder comes from the account database by effective user id. The lookup gives
  // null for an id without an entry, hence the assertion before pw_dir is read.
  const passwd* account = ::getpwuid(::geteuid());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(Settings().file(), std::filesystem::path(account->pw_dir) / ".config" / "morvis" / "morvis.ini");
}

// A file is a place for a secret only where no other user could have put
// it or the folder it lies in.
TEST(SettingsStore, ThePrivacyRefusalNamesWhatAnotherUserCouldWrite) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    fs::perms folder, parent;
    bool link, other_owner;
    const char* refusal;  // "" when the file is private
  };
  const fs::perms own = fs::perms::owner_all, open = fs::perms::all;
  const Case cases[] = {
      {"own folders", own, own, false, false, ""},
      {"folder writable by all", open, own, false, false, "may be written by other users"},
      {"parent writable by all", own, open, false, false, "may be written by other users"},
      {"file a link", own, own, true, false, "symbolic link"},
      {"folder of another user", own, own, false, true, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.other_owner && ::geteuid() != 0) continue;  // only root can give a folder away
    morvis::testing::TempDir dir;
    const fs::path parent = dir / "config", folder = parent / "morvis", file = folder / "morvis.ini";
    fs::create_directories(folder);
    // Only this case puts anything at the file's path. In the others no file exists, so the answer
    // rests on the folders alone.
    if (c.link) {
      dir.Write("elsewhere.ini", "[\\x]\n");
      fs::create_symlink(dir / "elsewhere.ini", file);
    }
    if (c.other_owner) {
      ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    // Set explicitly after creation, since the umask would have cut the bits given to a new
    // folder.
    fs::permissions(folder, c.folder);
    fs::permissions(parent, c.parent);
    const std::string why = SettingsStore(file).PrivacyRefusal();
    // A private place must give exactly an empty string; a refusal is matched by a fragment, so
    // the words around it may change.
    if (*c.refusal == '\0')
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace morvis
