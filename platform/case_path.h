#pragma once
// File names matched without regard to case: morvis writes some exchange
// files in lower case and the console programs open them in upper case. Every file the programs open goes through
// these routines.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// A name that exists in two case-variants (e.g. "deform.txt" and "DEFORM.TXT"):
/// which one is meant cannot be told, so the operation refuses.
class AmbiguousPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// True when `name` matches `pattern` ('*' any run, '?' one character) without
/// regard to case.
bool MatchesNoCase(std::string_view name, std::string_view pattern);

/// The existing file or folder whose path equals `path` without regard to case.
/// A component that exists exactly as written is taken as it is, whatever
/// case-variants lie beside it. Empty when nothing matches; AmbiguousPathError
/// when a component exists only in two variants that differ from it in case.
std::optional<std::filesystem::path> FindPathNoCase(const std::filesystem::path& path);

/// `path` with as many of its leading components as exist found without
/// regard to case, the rest as given: where a name typed in capitals is on
/// disk, for messages. A component in two case-variants ends the search.
std::filesystem::path PathAsOnDisk(const std::filesystem::path& path);

/// Where to write `path`: an existing case-variant of the file is reused, so a
/// write replaces it instead of creating a twin; otherwise the name as given in
/// its (case-resolved) folder. AmbiguousPathError when two variants exist.
std::filesystem::path PathForWrite(const std::filesystem::path& path);

/// Files (not folders) of `folder` whose names match `pattern` without regard
/// to case, sorted by name.
std::vector<std::filesystem::path> ListMatchingNoCase(const std::filesystem::path& folder,
                                                      std::string_view pattern);

/// Deletes the files of `folder` that match any of `patterns` and none of
/// `keep` (all without regard to case); returns how many were deleted.
size_t DeleteMatchingNoCase(const std::filesystem::path& folder,
                            const std::vector<std::string>& patterns,
                            const std::vector<std::string>& keep = {});

/// Whole contents of a file found without regard to case; nothing when it is
/// missing, cannot be opened, or is no file (a folder of that name).
std::optional<std::string> ReadFileNoCase(const std::filesystem::path& path);

/// Writes `bytes` to the file (replacing a case-variant); false on failure.
bool WriteFileNoCase(const std::filesystem::path& path, std::string_view bytes);

}  // namespace morvis
