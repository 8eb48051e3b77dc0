/*
 * Reads an ini file into an ordered list of sections, each with an ordered list of entries, and
 * writes that list back. Comment lines are entries too, which keeps their place between the keys
 * across Load and Save. Duplicate sections and keys stay in the list, but lookups and writes stop
 * at the first match. Changes live in memory until Save is called.
 */
#include "kernel/tasks/ini_file.h"

#include <algorithm>
#include <sstream>

#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {

IniFile IniFile::Load(const std::filesystem::path& file) {
  IniFile ini;
  std::optional<std::filesystem::path> found;
  try {
    found = FindPathNoCase(file);
  } catch (const AmbiguousPathError& e) {
    // Rethrown as IniFileError so that callers have one type to catch for an unusable file.
    throw IniFileError(e.what());
  }
  if (!found) return ini;
  auto bytes = ReadFileNoCase(*found);
  if (!bytes || std::filesystem::is_directory(*found))
    throw IniFileError("Cannot read " + found->string());

  std::istringstream text(TextFileToUtf8(*bytes));
  std::string line;
  while (std::getline(text, line)) {
    line = Trim(line);
    if (line.empty()) continue;
    // A comment belongs to the section above it, and EraseSection on that section removes it as
    // well; only those before the first section go to the preamble.
    if (line[0] == ';') {
      if (ini.sections_.empty())
        ini.preamble_.push_back(line);
      else
        ini.sections_.back().entries.push_back({"", line, true});
      continue;
    }
    if (line.front() == '[') {
      const auto close = line.find(']');
      // Text after "]" is dropped, and without "]" the rest of the line is the name: "[ Main ] x"
      // and "[Main" both give "Main".
      ini.sections_.push_back({Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
      continue;
    }
    const auto eq = line.find('=');
    // Lines before the first section and lines without "=" carry nothing.
    if (eq == std::string::npos || ini.sections_.empty()) continue;
    // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
    ini.sections_.back().entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
  }
  return ini;
}

// The result points into sections_, so it must not be kept across a call that adds or erases
// sections.
const IniFile::Section* IniFile::Find(const std::string& section) const {
  const std::string name = Trim(section);
  for (const auto& s : sections_)
    if (SameText(s.name, name)) return &s;
  return nullptr;
}

// Names that differ only in case are listed once, in the spelling met first.
std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& s : sections_)
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, s.name); }))
      names.push_back(s.name);
  return names;
}

bool IniFile::HasSection(const std::string& section) const { return Find(section) != nullptr; }

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
  const Section* s = Find(section);
  if (!s) return std::nullopt;
  const std::string name = Trim(key);
  // Comment entries have an empty key, so without the flag test a lookup of an empty key would
  // return a comment.
  for (const auto& e : s->entries)
    if (!e.comment && SameText(e.key, name)) return e.value;
  return std::nullopt;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  return Read(section, key).value_or(fallback);
}

long long IniFile::ReadInteger(const std::string& section, const std::string& key, long long fallback) const {
  const auto text = Read(section, key);
  // A missing key and a value that does not parse both end in the fallback, so the caller cannot
  // tell them apart.
  if (!text) return fallback;
  return ParseInteger(*text).value_or(fallback);
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  const std::string section_name = Trim(section);
  const std::string key_name = Trim(key);
  auto s = std::find_if(sections_.begin(), sections_.end(),
                        [&](const Section& x) { return SameText(x.name, section_name); });
  if (s == sections_.end()) {
    sections_.push_back({section_name, {}});
    // push_back may move the vector's storage, so the iterator is taken anew.
    s = sections_.end() - 1;
  }
  auto e = std::find_if(s->entries.begin(), s->entries.end(),
                        [&](const Entry& x) { return !x.comment && SameText(x.key, key_name); });
  if (e == s->entries.end()) s->entries.push_back({key_name, value, false});
  else e->value = value;
}

void IniFile::EraseSection(const std::string& section) {
  const std::string name = Trim(section);
  // Removes each section of that name; erasing just the first would let a later duplicate become
  // the one read.
  std::erase_if(sections_, [&](const Section& s) { return SameText(s.name, name); });
}

void IniFile::Save(const std::filesystem::path& file) const {
  // The text is rebuilt from the list: lines Load skipped are not written, and blank lines appear
  // only after the preamble and after each section.
  std::string text;
  for (const auto& line : preamble_) text += line + "\r\n";
  if (!preamble_.empty()) text += "\r\n";
  for (const auto& s : sections_) {
    text += "[" + s.name + "]\r\n";
    for (const auto& e : s.entries) text += e.comment ? e.value + "\r\n" : e.key + "=" + e.value + "\r\n";
    text += "\r\n";
  }
  // Written beside the file, then put in its place in one step.
  const FileReplaceOutcome written = ReplaceFileContents(file, text);
  if (written.failure == FileReplaceFailure::kAmbiguousName) throw IniFileError(written.reason);
  if (!written) throw IniFileError("Cannot write " + file.string());
}

}  // namespace morvis
