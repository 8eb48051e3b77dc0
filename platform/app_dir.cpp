/*
 * Picks the program folder anew on each call: the override if set, else a non-empty
 * MORVIS_APP_DIR, else the folder of the executable.
 */
#include "platform/app_dir.h"

#include <cstdlib>
#include <system_error>

namespace morvis {
namespace {

// Built on first use, so an override may be set even while other files' static objects are being
// constructed.
std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

}  // namespace

std::filesystem::path AppDirPath() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("MORVIS_APP_DIR"); env && *env) return env;
  return ExecutableFolder();
}

std::string GetAppDir() {
  std::string dir = AppDirPath().string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

void SetAppDirOverride(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace morvis
