#pragma once
// Small helpers shared by the export writers.
#include <filesystem>
#include <string_view>

namespace morvis {

/// Removes what a failed write left at `file` (a regular file only; a folder
/// of that name is never touched).
void RemovePartialFile(const std::filesystem::path& file);

/// True when `name` is a relative file name that stays inside the folder it
/// is taken against: not empty, no root or drive, no ".." part ("\" counts as
/// a separator too), and not a folder name alone.
bool StaysInsideFolder(std::string_view name);

}  // namespace morvis
