/*
 * Reads the table of allowed includes and checks a source tree against it. ReadIncludeTable parses
 * the text into a map of folders and refuses it if it is malformed, names unlisted folders or
 * allows a cycle. CheckIncludes then collects the source files, finds the folder of each, picks
 * out its include lines and asks the table about each target. The cycle search and the check both
 * go through Allows, so both follow the same rule for sub-folders.
 */
#include "layers/include_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace morvis::layers {
namespace {

namespace fs = std::filesystem;

// Trimming '\r' as well lets a table with CRLF line ends read the same; a blank text gives an
// empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Depth-first search for a cycle of allowed edges (the listed ones and those
// into sub-folders they imply); throws naming it.
void RefuseCycles(const IncludeTable& table) {
  // Meeting a kOnPath folder closes a cycle, while a kDone one has been searched to the end and is
  // not entered again. kNew must stay first, because marks[...] creates a missing entry with the
  // value zero.
  enum class Mark { kNew, kOnPath, kDone };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    marks[folder] = Mark::kOnPath;
    path.push_back(folder);
    for (const auto& [next, unused] : table.allowed) {
      // Allows is true for a folder and itself, so a self-edge counts only when it is listed, as
      // in "a: a". Other folders go through Allows to include the implied edges: with "a/sub: a"
      // and "a:", a may use a/sub, which makes a cycle.
      if (next == folder ? table.allowed.at(folder).count(folder) == 0 : !table.Allows(folder, next)) continue;
      if (marks[next] == Mark::kOnPath) {
        std::string cycle;
        // The path can begin before the cycle does, so the text starts at next: with path a, b, c
        // and next a it reads "a -> b -> c -> a".
        for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) cycle += *at + " -> ";
        throw IncludeTableError("the table allows a cycle: " + cycle + next);
      }
      if (marks[next] == Mark::kNew) visit(next);
    }
    path.pop_back();
    marks[folder] = Mark::kDone;
  };
  for (const auto& [folder, edges] : table.allowed)
    if (marks[folder] == Mark::kNew) visit(folder);
}

bool IsSourceFile(const fs::path& file) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
  return kExtensions.count(file.extension().string()) != 0;
}

// "x" of #include "x", or "Q…" of #include <Q…>; empty for any other line.
// `quoted` tells which of the two it was.
std::string IncludedName(const std::string& line, bool& quoted) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return {};
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos) return {};
  const char open = line[at];
  // Anything but '"' or '<' after the word, such as a macro name, leaves close at '\0' and the
  // line is ignored.
  const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
  const size_t end = close == '\0' ? std::string::npos : line.find(close, at + 1);
  if (end == std::string::npos) return {};
  std::string name = line.substr(at + 1, end - at - 1);
  quoted = open == '"';
  if (!quoted && (name.empty() || name[0] != 'Q')) return {};
  return name;
}

// The tree-relative path of a quoted include: against the root first, then
// against the including file's folder; empty when neither holds it.
std::string Resolve(const fs::path& root, const std::string& file, const std::string& name) {
  std::error_code error;
  // Normalising makes a name like "low/../high/b.h" count as high/b.h, so it is judged by the
  // folder it really lies in.
  if (fs::is_regular_file(root / name, error)) return fs::path(name).lexically_normal().generic_string();
  const fs::path beside = (fs::path(file).parent_path() / name).lexically_normal();
  // A path that still starts with ".." climbs out of the root. In high/b.cpp, "../low/a.h" becomes
  // low/a.h and stays inside.
  if (beside.empty() || *beside.begin() == "..") return {};
  if (fs::is_regular_file(root / beside, error)) return beside.generic_string();
  return {};
}

}  // namespace

std::string IncludeTable::FolderOf(const std::string& file) const {
  // Climbing from the innermost folder makes the first hit the longest one. The path must be
  // relative, since the parent of "/" is "/" again and the loop would not end.
  for (fs::path folder = fs::path(file).parent_path(); !folder.empty(); folder = folder.parent_path())
    if (allowed.count(folder.generic_string()) != 0) return folder.generic_string();
  return {};
}

bool IncludeTable::Allows(const std::string& from, const std::string& to) const {
  const auto edges = allowed.find(from);
  // `to` itself, or a folder that holds it, is `from` or one `from` may include.
  for (fs::path folder = to; !folder.empty(); folder = folder.parent_path()) {
    // Only `to` is climbed: an edge to low also covers low/deep, but low/deep gets no right to
    // include low.
    const std::string name = folder.generic_string();
    if (name == from || (edges != allowed.end() && edges->second.count(name) != 0)) return true;
  }
  return false;
}

IncludeTable ReadIncludeTable(const std::string& text) {
  IncludeTable table;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (colon == std::string::npos) throw IncludeTableError(where + "no ':' after the folder");
    const std::string folder = Trimmed(line.substr(0, colon));
    if (folder.empty() || folder == kQtHeaders) throw IncludeTableError(where + "no folder before ':'");
    if (table.allowed.count(folder) != 0) throw IncludeTableError(where + folder + " is listed twice");
    // The entry is made even when no targets follow, so a folder without edges still counts as
    // listed.
    std::set<std::string>& edges = table.allowed[folder];
    std::istringstream targets(line.substr(colon + 1));
    for (std::string target; targets >> target;) edges.insert(target);
  }
  // Targets are checked after the last line because a line may name a folder that is listed
  // further down.
  for (const auto& [folder, edges] : table.allowed)
    for (const std::string& target : edges)
      if (target != kQtHeaders && table.allowed.count(target) == 0)
        throw IncludeTableError(folder + " may include " + target + ", which the table does not list");
  RefuseCycles(table);
  return table;
}

std::string IncludeViolation::Text() const {
  if (line == 0) return file + ": no folder of the table holds it";
  return file + ":" + std::to_string(line) + ": includes \"" + included + "\" (" + (from.empty() ? "?" : from) +
         " -> " + to + " is not allowed)";
}

std::vector<IncludeViolation> CheckIncludes(const fs::path& root, const IncludeTable& table) {
  std::vector<std::string> files;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
    const std::string name = entry->path().filename().string();
    // Hidden folders and build trees (build/ and any configured tree) hold no source of ours.
    if (entry->is_directory() && (name.starts_with('.') || (entry.depth() == 0 && name.starts_with("build")) ||
                                  fs::exists(entry->path() / "CMakeCache.txt"))) {
      // Skipping the entry alone would not be enough; this keeps the iterator from going down into
      // the folder.
      entry.disable_recursion_pending();
      continue;
    }
    if (entry->is_regular_file() && IsSourceFile(entry->path()))
      files.push_back(entry->path().lexically_relative(root).generic_string());
  }
  // Directory order is unspecified; sorting gives the same report on each run.
  std::sort(files.begin(), files.end());

  std::vector<IncludeViolation> violations;
  for (const std::string& file : files) {
    const std::string from = table.FolderOf(file);
    if (from.empty()) {
      // Without a folder there are no edges to test against, so the file is reported once and its
      // includes are not read.
      violations.push_back({file, 0, {}, {}, {}});
      continue;
    }
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      bool quoted = false;
      const std::string name = IncludedName(line, quoted);
      if (name.empty()) continue;
      std::string to = kQtHeaders;
      if (quoted) {
        const std::string target = Resolve(root, file, name);
        if (target.empty()) continue;
        to = table.FolderOf(target);
        // A target in the tree but in no listed folder is named by its own directory; the table
        // has no edge to it, so the include is reported.
        if (to.empty()) to = fs::path(target).parent_path().generic_string();
      }
      if (!table.Allows(from, to)) violations.push_back({file, number, name, from, to});
    }
  }
  return violations;
}

}  // namespace morvis::layers
