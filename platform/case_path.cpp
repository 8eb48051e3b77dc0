/*
 * Finds, lists, reads, writes and deletes files as if letter case did not matter. Lookups walk a
 * path one component at a time and scan a folder only when the exact name is missing. Writing
 * resolves the parent that way but always scans for the file name itself, so there a twin is
 * refused even beside an exact match. No state is kept between calls: each one looks at the disk
 * afresh.
 */
#include "platform/case_path.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/text_case.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

// Entries of `folder` whose names equal `name` without regard to case.
std::vector<fs::path> CaseVariants(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found;
  const std::string key = AnsiUpper(name);
  std::error_code ec;
  // An empty folder is scanned as ".", but results are joined to `folder`, so they gain no "./"
  // prefix.
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  // A folder that is missing or cannot be read ends the loop through `ec` and yields no entries
  // instead of throwing.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (AnsiUpper(entry) == key) found.push_back(folder / entry);
  }
  // Directory order is unspecified; sorting keeps the ambiguity message the same from run to run.
  std::sort(found.begin(), found.end());
  return found;
}

[[noreturn]] void ThrowAmbiguous(const std::vector<fs::path>& variants) {
  std::string text = "Ambiguous file name: ";
  for (size_t i = 0; i < variants.size(); ++i) text += (i ? " and " : "") + variants[i].string();
  throw AmbiguousPathError(text + " differ only in letter case");
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling symbolic link counts as existing.
  return fs::exists(fs::symlink_status(p, ec)) && !ec;
}

// Resolves one component inside `folder`: a name that exists as written is
// that entry, whatever case-variants lie beside it.
std::optional<fs::path> ResolveComponent(const fs::path& folder, const std::string& name) {
  // Directory iteration skips these two names, so a scan could not find them.
  if (name == "." || name == "..") return folder / name;
  if (Exists(folder / name)) return folder / name;
  auto variants = CaseVariants(folder, name);
  if (variants.empty()) return std::nullopt;
  if (variants.size() > 1) ThrowAmbiguous(variants);
  return variants.front();
}

bool MatchFrom(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with single back-tracking point for '*'.
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Lets the last '*' swallow one more character and retries behind it. "ABCBD" against
      // "A*BD": the B at index 1 fits but C is not D, so the star grows until "BD" meets the end.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // A '?' left over still needs a character: "AB" does not match "AB?".
  return p == pattern.size();
}

}  // namespace

bool MatchesNoCase(std::string_view name, std::string_view pattern) {
  return MatchFrom(AnsiUpper(name), AnsiUpper(pattern));
}

std::optional<fs::path> FindPathNoCase(const fs::path& path) {
  if (path.empty()) return std::nullopt;
  fs::path current = path.has_root_path() ? path.root_path() : fs::path();
  const fs::path rel = path.relative_path();
  std::vector<std::string> parts;
  // A trailing slash gives an empty last part; dropping it lets "Dir/" find "Dir".
  for (const auto& part : rel)
    if (!part.empty()) parts.push_back(part.string());
  if (parts.empty()) return Exists(current) ? std::optional(current) : std::nullopt;
  for (const std::string& part : parts) {
    auto next = ResolveComponent(current, part);
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

fs::path PathAsOnDisk(const fs::path& path) {
  fs::path current = path.has_root_path() ? path.root_path() : fs::path();
  // Once a component is missing or ambiguous this stays false, and the rest is appended as typed:
  // with only /data on disk, /DATA/X/Y gives /data/X/Y.
  bool found = true;
  for (const auto& part : path.relative_path()) {
    if (part.empty()) continue;
    std::optional<fs::path> next;
    if (found) {
      try {
        next = ResolveComponent(current, part.string());
      } catch (const AmbiguousPathError&) {
      }
    }
    found = next.has_value();
    current = found ? *next : current / part;
  }
  return current;
}

fs::path PathForWrite(const fs::path& path) {
  const fs::path parent = path.parent_path();
  const std::string name = path.filename().string();
  fs::path folder = parent;
  if (!parent.empty()) {
    // A parent that is not found stays as given; it is not created here.
    if (auto found = FindPathNoCase(parent)) folder = *found;
  }
  auto variants = CaseVariants(folder, name);
  if (variants.size() > 1) ThrowAmbiguous(variants);
  if (variants.size() == 1) return variants.front();
  return folder / name;
}

std::vector<fs::path> ListMatchingNoCase(const fs::path& folder, std::string_view pattern) {
  std::vector<fs::path> found;
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`, so one entry whose type cannot be read does not end the listing.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    if (MatchesNoCase(it->path().filename().string(), pattern))
      found.push_back(folder / it->path().filename());
  }
  std::sort(found.begin(), found.end());
  return found;
}

size_t DeleteMatchingNoCase(const fs::path& folder, const std::vector<std::string>& patterns,
                            const std::vector<std::string>& keep) {
  size_t deleted = 0;
  for (const auto& pattern : patterns) {
    // The list is complete before the first removal, and a file deleted under one pattern is
    // absent from the next listing, so it counts once.
    for (const auto& file : ListMatchingNoCase(folder, pattern)) {
      const std::string name = file.filename().string();
      const bool kept = std::any_of(keep.begin(), keep.end(),
                                    [&](const std::string& k) { return MatchesNoCase(name, k); });
      std::error_code ec;
      if (!kept && fs::remove(file, ec)) ++deleted;
    }
  }
  return deleted;
}

std::optional<std::string> ReadFileNoCase(const fs::path& path) {
  auto found = FindPathNoCase(path);
  // A folder of that name opens, and reads as an empty file: it is no file.
  std::error_code error;
  if (!found || !fs::is_regular_file(*found, error)) return std::nullopt;
  std::ifstream in(*found, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  // An empty file sets failbit on `buffer`, but str() still returns "", which keeps it distinct
  // from a missing file.
  buffer << in.rdbuf();
  return buffer.str();
}

bool WriteFileNoCase(const fs::path& path, std::string_view bytes) {
  std::ofstream out(PathForWrite(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last bytes, so a full disk may show only here; the stream is tested
  // afterwards for that reason.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace morvis
