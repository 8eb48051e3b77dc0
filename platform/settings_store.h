#pragma once
// The program's settings: an INI file whose sections are key paths
// ("\Software\Halvik\Morvis", "\Software\Halvik\Morvis\preferences", ...)
// and whose entries are the values. Key paths and value names are compared
// without regard to case. Every call reads the file afresh and every write
// replaces it at once (write to a temporary file, then rename), so nothing is
// cached and two processes see each other's writes. The file is its owner's alone (mode
// 0600, also when an older one was not): it may hold a password key.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvis {

/// A setting could not be stored (folder not writable, disk full, ...).
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The key of the program: "\Software\Halvik\Morvis".
inline constexpr const char* kMorvisKey = "\\Software\\Halvik\\Morvis";

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }

  std::optional<std::string> Read(const std::string& key, const std::string& name) const;
  std::string ReadString(const std::string& key, const std::string& name,
                         const std::string& fallback) const;
  long long ReadInteger(const std::string& key, const std::string& name, long long fallback) const;
  long double ReadFloat(const std::string& key, const std::string& name, long double fallback) const;
  bool ReadBool(const std::string& key, const std::string& name, bool fallback) const;

  /// Names of the values of a key, in file order.
  std::vector<std::string> ValueNames(const std::string& key) const;
  /// Names of the direct sub-keys of a key.
  std::vector<std::string> SubKeys(const std::string& key) const;
  bool KeyExists(const std::string& key) const;

  // Writers throw SettingsWriteError when the file cannot be written.
  void WriteString(const std::string& key, const std::string& name, const std::string& value);
  void WriteInteger(const std::string& key, const std::string& name, long long value);
  void WriteFloat(const std::string& key, const std::string& name, long double value);
  void WriteBool(const std::string& key, const std::string& name, bool value);
  void DeleteValue(const std::string& key, const std::string& name);
  /// Removes the key with all its values and sub-keys.
  void DeleteKey(const std::string& key);

  /// Why the file is no place for a secret: empty when it and the two
  /// folders above it are this user's alone (or the system's, a sticky
  /// shared folder such as /tmp allowed only above the file's own folder);
  /// else which of them another user owns or may write in. A folder another
  /// user made first could hold a key of theirs.
  std::string PrivacyRefusal() const;

 private:
  struct Entry {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string key;
    std::vector<Entry> entries;
  };

  std::vector<Section> Load() const;
  void Save(const std::vector<Section>& sections) const;

  std::filesystem::path file_;
};

/// The settings of this user: $MORVIS_SETTINGS when set, else
/// $XDG_CONFIG_HOME/morvis/morvis.ini, else ~/.config/morvis/morvis.ini with
/// the home from $HOME or, without it, from the account database.
SettingsStore& Settings();

/// Points Settings() at another file (tests); an empty path restores the default.
void SetSettingsFile(const std::filesystem::path& file);

}  // namespace morvis
