#pragma once
// The folder layering of the source tree, checked from its #include lines.
//
// The table (allowed_includes.txt beside this file) has one line per folder,
//     folder: folder folder ...
// naming the folders whose files it may include besides its own; "<Qt>"
// stands for Qt's headers (#include <Q...>), and '#' starts a comment. A file
// belongs to the longest folder of the table that holds it (tests/ and
// testing/ folders are plain sub-folders, so they belong to their code's
// folder), which lets a sub-folder be listed and checked on its own. A folder
// may include its own sub-folders, and what a folder may include it may
// include from that folder's sub-folders too. A table that allows a cycle
// (counting those implied edges), names a folder twice or allows an edge to
// a folder it does not list is refused.
//
// CheckIncludes walks every C and C++ file under the root (not build trees,
// not hidden folders), resolves each #include "…" against the root, then
// against the including file's folder (an include that resolves to neither
// lies outside the tree and is not checked), and reports every include the
// table does not allow and every file that no folder of the table holds.
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvis::layers {

/// Pseudo-folder of Qt's headers.
inline constexpr const char* kQtHeaders = "<Qt>";

struct IncludeTable {
  /// Folder (relative to the root, '/'-separated) → the folders it may include.
  std::map<std::string, std::set<std::string>> allowed;

  /// The longest folder of the table holding `file` (relative path); empty when none.
  std::string FolderOf(const std::string& file) const;
  /// Whether a file of folder `from` may include a file of folder `to`.
  bool Allows(const std::string& from, const std::string& to) const;
};

/// A table that does not read or allows a cycle; the text says where.
class IncludeTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads the table's text; raises IncludeTableError.
IncludeTable ReadIncludeTable(const std::string& text);

/// An include the table does not allow, or a file no folder of it holds.
struct IncludeViolation {
  std::string file;      // relative to the root
  int line = 0;          // 1-based line of the include; 0 for a file outside every folder
  std::string included;  // the include as written
  std::string from;      // the file's folder; empty when it has none
  std::string to;        // the included file's folder
  /// "file:line: includes "x" (from → to is not allowed)", or "file: no folder of the table holds it".
  std::string Text() const;
};

std::vector<IncludeViolation> CheckIncludes(const std::filesystem::path& root, const IncludeTable& table);

}  // namespace morvis::layers
