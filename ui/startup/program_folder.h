#pragma once
// Start-up housekeeping of the program folder: the files the program writes
// there (the material base, the task file, the warnings log, the exchange
// folder "solvers" and the snapshots in "AutoSave") are made writable when a
// copy left them read-only. Only the owner's write permission is added, only
// to what the user owns, and links are not followed, so nothing outside those
// files changes, whatever the program folder is.
#include <filesystem>

namespace morvis {

/// Adds the owner's write permission to `path` and, for a folder, to
/// everything below it. Failures of single entries are skipped silently.
void MakeWritableRecursive(const std::filesystem::path& path);

/// The program's own files and folders in `program_folder`, made writable.
void MakeProgramFilesWritable(const std::filesystem::path& program_folder);

}  // namespace morvis
