/*
 * Keeps settings as sections of name and value pairs in one text file. Lookups parse the file
 * through Load and take the first match in file order; the typed readers convert that text and use
 * the fallback when it is missing or malformed. Changes load the sections, alter them in memory
 * and pass the whole list to Save, which fills a side file and renames it over the old one.
 * Comment lines are not part of the sections, so a save drops them. One store per process stands
 * behind Settings().
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

// "Software\Halvik\Morvis\" -> "\Software\Halvik\Morvis"
std::string NormalKey(const std::string& key) {
  std::string k = Trim(key);
  while (!k.empty() && k.back() == '\\') k.pop_back();
  // Comes after the stripping, so an empty key, or one of backslashes alone, ends up as "\".
  if (k.empty() || k[0] != '\\') k.insert(k.begin(), '\\');
  return k;
}

// Load reads line by line and drops a '\r' at a line's end, so both characters must be spelled out
// within a value. The backslash is doubled so that a value holding a real backslash followed by
// 'n' is not read back as a line break.
std::string Escape(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Pairs are consumed from the left, so an escaped backslash followed by 'n' stays those two
    // characters. An unknown escape yields its second character, and a lone backslash at the end
    // is kept.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The user's home from the account database, for a process started
// without HOME (a service, a cron job): empty when the account has none.
std::string AccountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no size; 16384 bytes serve then.
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // An account that is not found is no error to getpwuid_r: it returns 0 and leaves `found` null,
  // hence both tests.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr)
    return {};
  // pw_dir points into `buffer`, so it is copied into the returned string before the buffer goes.
  return found->pw_dir;
}

fs::path DefaultFile() {
  if (const char* env = std::getenv("MORVIS_SETTINGS"); env && *env) return env;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) config = fs::path(home) / ".config";
  else if (const std::string account_home = AccountHome(); !account_home.empty()) config = fs::path(account_home) / ".config";
  else config = fs::temp_directory_path();  // PrivacyRefusal keeps a key out of a folder someone else made here
  return config / "morvis" / "morvis.ini";
}

// Makes the missing folders of `folder`, each its owner's alone whatever the
// umask (a group-writable one would fail PrivacyRefusal at the next read).
void MakePrivateFolders(const fs::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  if (fs::exists(folder, ec)) return;
  // Parents come first, since mkdir makes one level only. Its result is not looked at: a folder
  // that could not be made shows when Save opens the side file in it.
  MakePrivateFolders(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
}

// Why `folder` could hold files another user put there: empty when it is
// this user's (or the system's) and no one else may write in it. A folder
// the system owns with the sticky bit (/tmp) lets others add entries but not
// take ours; it counts as safe only above the settings' own folder.
std::string FolderRefusal(const fs::path& folder, bool sticky_allowed) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return {};  // not there: PrivacyRefusal looks further up
  const uid_t me = ::geteuid();
  if (info.st_uid != me && info.st_uid != 0)
    return folder.string() + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  const bool others_write = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  const bool shared_sticky = sticky_allowed && info.st_uid == 0 && (info.st_mode & S_ISVTX) != 0;
  if (others_write && !shared_sticky) return folder.string() + " may be written by other users";
  return {};
}

// A static inside a function is built at first use, so code running before main can ask for the
// store too.
std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

}  // namespace

// Only keeps the path; the file is first opened by a read or a write.
SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

std::vector<SettingsStore::Section> SettingsStore::Load() const {
  std::vector<Section> sections;
  // A file that is not there fails at the first getline and gives no sections, so readers return
  // their fallbacks.
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // Normalised like the callers' keys, so a section typed as [Software\Halvik\Morvis\] is
      // found as well.
      sections.push_back({NormalKey(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos || sections.empty()) continue;  // not ours: skipped
    // The first '=' divides the line: "a=b=c" is the value "b=c" under the name "a".
    sections.back().entries.push_back({Unescape(line.substr(0, eq)), Unescape(line.substr(eq + 1))});
  }
  return sections;
}

void SettingsStore::Save(const std::vector<Section>& sections) const {
  std::ostringstream text;
  for (const auto& s : sections) {
    text << '[' << s.key << "]\n";
    for (const auto& e : s.entries) text << Escape(e.name) << '=' << Escape(e.value) << '\n';
    text << '\n';
  }
  const std::string bytes = text.str();
  std::error_code ec;
  MakePrivateFolders(file_.parent_path());
  // Placed beside the target so that the rename stays within one file system; the process id keeps
  // two processes off each other's side file.
  const fs::path temp = file_.string() + ".tmp" + std::to_string(::getpid());
  // The file may hold a password key: readable by its owner alone, from the
  // moment the side file exists, and so again each time it is rewritten.
  ::unlink(temp.c_str());  // a leftover, or a link planted there, is never written through
  // O_EXCL makes the open fail if the name is taken again after the unlink.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  int error = fd < 0 ? errno : 0;
  if (error == 0 && ::fchmod(fd, 0600) != 0) error = errno;  // whatever the umask
  // write may take only part of the bytes, so the loop goes on with the rest; an interrupted call
  // is repeated, and another error ends the loop.
  for (std::string_view rest = bytes; error == 0 && !rest.empty();) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n >= 0)
      rest.remove_prefix(static_cast<size_t>(n));
    else if (errno != EINTR)
      error = errno;
  }
  // Closing can report a late write error; it counts only when there is no earlier one, so the
  // first cause is reported.
  if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    fs::remove(temp, ec);
    throw SettingsWriteError("Cannot write the settings file " + file_.string() + ": " + std::strerror(error));
  }
  // Up to here the old file is untouched, so a failed write leaves the former settings in place.
  fs::rename(temp, file_, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw SettingsWriteError("Cannot replace the settings file " + file_.string() + ": " + ec.message());
  }
}

std::optional<std::string> SettingsStore::Read(const std::string& key, const std::string& name) const {
  const std::string k = NormalKey(key);
  for (const auto& s : Load()) {
    // A matching section without the name does not end the search, so a key split over several
    // sections is looked through to the end.
    if (!SameText(s.key, k)) continue;
    for (const auto& e : s.entries)
      if (SameText(e.name, name)) return e.value;
  }
  return std::nullopt;
}

std::string SettingsStore::ReadString(const std::string& key, const std::string& name,
                                      const std::string& fallback) const {
  return Read(key, name).value_or(fallback);
}

long long SettingsStore::ReadInteger(const std::string& key, const std::string& name,
                                     long long fallback) const {
  auto text = Read(key, name);
  if (!text) return fallback;
  // Text that is no integer counts as missing; "$1F" is read as 31.
  return ParseInteger(*text).value_or(fallback);
}

long double SettingsStore::ReadFloat(const std::string& key, const std::string& name,
                                     long double fallback) const {
  auto text = Read(key, name);
  if (!text) return fallback;
  return ParseReal(*text).value_or(fallback);
}

bool SettingsStore::ReadBool(const std::string& key, const std::string& name, bool fallback) const {
  // Numbers other than 0 mean true, while a word such as "true" is no integer and gives the
  // fallback.
  auto value = ReadInteger(key, name, fallback ? 1 : 0);
  return value != 0;
}

std::vector<std::string> SettingsStore::ValueNames(const std::string& key) const {
  std::vector<std::string> names;
  const std::string k = NormalKey(key);
  for (const auto& s : Load())
    if (SameText(s.key, k))
      for (const auto& e : s.entries) names.push_back(e.name);
  return names;
}

std::vector<std::string> SettingsStore::SubKeys(const std::string& key) const {
  std::vector<std::string> names;
  // The closing backslash keeps "\A\Foobar" from passing as a sub-key of "\A\Foo".
  const std::string prefix = AnsiUpper(NormalKey(key)) + "\\";
  for (const auto& s : Load()) {
    const std::string upper = AnsiUpper(s.key);
    if (upper.rfind(prefix, 0) != 0) continue;
    // Matched in upper case but cut from the original spelling, which relies on both having the
    // same length. For "\A", the section "\A\Foo\Bar" gives "Foo", even if "\A\Foo" has no section
    // of its own.
    std::string rest = s.key.substr(prefix.size());
    rest = rest.substr(0, rest.find('\\'));
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const std::string& n) { return SameText(n, rest); });
    if (!rest.empty() && !known) names.push_back(rest);
  }
  return names;
}

// A key also exists when only sections below it do, and an empty section is enough.
bool SettingsStore::KeyExists(const std::string& key) const {
  const std::string k = NormalKey(key);
  const std::string prefix = AnsiUpper(k) + "\\";
  for (const auto& s : Load())
    if (SameText(s.key, k) || AnsiUpper(s.key).rfind(prefix, 0) == 0) return true;
  return false;
}

void SettingsStore::WriteString(const std::string& key, const std::string& name, const std::string& value) {
  auto sections = Load();
  const std::string k = NormalKey(key);
  auto section = std::find_if(sections.begin(), sections.end(),
                              [&](const Section& s) { return SameText(s.key, k); });
  if (section == sections.end()) {
    sections.push_back({k, {}});
    // push_back may move the sections, so the iterator is taken afresh.
    section = sections.end() - 1;
  }
  auto entry = std::find_if(section->entries.begin(), section->entries.end(),
                            [&](const Entry& e) { return SameText(e.name, name); });
  // A replaced entry keeps its place and the spelling of its name. The first match is the one
  // changed, and also the one Read finds.
  if (entry == section->entries.end()) section->entries.push_back({name, value});
  else entry->value = value;
  Save(sections);
}

void SettingsStore::WriteInteger(const std::string& key, const std::string& name, long long value) {
  WriteString(key, name, std::to_string(value));
}

void SettingsStore::WriteFloat(const std::string& key, const std::string& name, long double value) {
  // 18 significant digits keep more of a long double than the default 15 used for messages.
  WriteString(key, name, FloatToStr(value, 18));
}

void SettingsStore::WriteBool(const std::string& key, const std::string& name, bool value) {
  WriteInteger(key, name, value ? 1 : 0);
}

void SettingsStore::DeleteValue(const std::string& key, const std::string& name) {
  auto sections = Load();
  const std::string k = NormalKey(key);
  // The section stays even when its last value goes, so KeyExists still finds the key.
  for (auto& s : sections)
    if (SameText(s.key, k))
      std::erase_if(s.entries, [&](const Entry& e) { return SameText(e.name, name); });
  Save(sections);
}

void SettingsStore::DeleteKey(const std::string& key) {
  auto sections = Load();
  const std::string k = NormalKey(key);
  const std::string prefix = AnsiUpper(k) + "\\";
  std::erase_if(sections, [&](const Section& s) {
    return SameText(s.key, k) || AnsiUpper(s.key).rfind(prefix, 0) == 0;
  });
  Save(sections);
}

std::string SettingsStore::PrivacyRefusal() const {
  const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  // Folders still to be made are made private (MakePrivateFolders); the one
  // they would be made in must be safe itself.
  std::error_code ec;
  fs::path existing = folder;
  // Climbs to the nearest folder that exists, stopping at the root, which is its own parent, or at
  // the empty end of a relative path.
  while (!existing.empty() && existing != existing.parent_path() && !fs::exists(existing, ec))
    existing = existing.parent_path();
  // The settings' own folder will be made below this one, so a sticky shared folder is allowed
  // here.
  if (existing != folder) return FolderRefusal(existing.empty() ? fs::path(".") : existing, true);
  if (std::string why = FolderRefusal(folder, false); !why.empty()) return why;
  if (std::string why = FolderRefusal(folder.parent_path().empty() ? fs::path(".") : folder.parent_path(), true);
      !why.empty())
    return why;
  struct stat info {};
  // lstat looks at the entry itself, where stat would follow a link and report its target. No file
  // yet is no refusal.
  if (::lstat(file_.c_str(), &info) != 0) return {};
  if (S_ISLNK(info.st_mode)) return file_.string() + " is a symbolic link";
  // Stricter than for folders: a file owned by root is refused to an ordinary user.
  if (info.st_uid != ::geteuid())
    return file_.string() + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  return {};
}

// The environment is consulted when the store is first made, so later changes to the variables do
// not move it.
SettingsStore& Settings() {
  if (!Current()) Current() = std::make_unique<SettingsStore>(DefaultFile());
  return *Current();
}

void SetSettingsFile(const fs::path& file) {
  // Destroys the former store, so references obtained from Settings() before this call must not be
  // used again.
  Current() = std::make_unique<SettingsStore>(file.empty() ? DefaultFile() : file);
}

}  // namespace morvis
