#pragma once
// An ini file: "[section]" lines, "key=value" lines, ";" comment lines.
// Section and key names compare without regard to case, blanks around names
// and values are dropped, and the first of two equal sections or keys is the
// one read. The file may be UTF-8 or Windows-1251 (files edited on Windows);
// it is written back as UTF-8, with its comment lines where they were, and
// replaced whole (a reader in another process sees the old file or the new
// one, never half of one).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvis {

/// The file exists but cannot be read or written (or two case-variants of its
/// name exist, so which one is meant cannot be told).
class IniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IniFile {
 public:
  /// Reads the file; a file that does not exist reads as empty.
  /// IniFileError when it exists and cannot be read.
  static IniFile Load(const std::filesystem::path& file);

  /// Section names in file order.
  std::vector<std::string> SectionNames() const;
  bool HasSection(const std::string& section) const;

  /// Value of a key; empty when the section or key is missing.
  std::optional<std::string> Read(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  /// A value that is not an integer (decimal, or "$" and hexadecimal) reads as `fallback`.
  long long ReadInteger(const std::string& section, const std::string& key, long long fallback) const;

  /// Sets a value, adding the section (at the end) or the key when missing.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  /// Removes a section with all its keys.
  void EraseSection(const std::string& section);

  /// Writes the whole file (replacing a case-variant of its name). IniFileError on failure.
  void Save(const std::filesystem::path& file) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
    bool comment = false;  // a ";" line kept as written (in `value`)
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  const Section* Find(const std::string& section) const;

  std::vector<std::string> preamble_;  // comment lines before the first section
  std::vector<Section> sections_;
};

}  // namespace morvis
