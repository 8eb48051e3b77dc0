#pragma once
// Small helpers shared by the export writers.
#include <filesystem>

namespace morvis {

/// Removes what a failed write left at `file` (a regular file only; a folder
/// of that name is never touched).
void RemovePartialFile(const std::filesystem::path& file);

}  // namespace morvis
