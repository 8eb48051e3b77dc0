#pragma once
// The program folder: where the running executable lies. solvers/, AutoSave/,
// Materials.mb, morvis_tasks.ini and "Morvis warnings.log" live there.
#include <filesystem>
#include <string>

namespace morvis {

/// Folder of the running program, ending in "/". The environment variable
/// MORVIS_APP_DIR or SetAppDirOverride() replace it (tests, relocated installs).
std::string GetAppDir();

/// The program folder as a path.
std::filesystem::path AppDirPath();

/// Points GetAppDir at another folder; an empty path restores the default.
void SetAppDirOverride(const std::filesystem::path& folder);

}  // namespace morvis
