/*
 * Guards the shared "solvers" folder around a run: one process at a time holds its lock, leftovers
 * of a killed run are swept out, and the current folder is switched for the length of a scope. The
 * lock comes first, because the sweep recognises files by name and could otherwise delete one that
 * another run is still writing.
 */
#include "kernel/tasks/solvers_folder.h"

#include <system_error>
#include <vector>

#include "kernel/services/user_services.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/file_replace.h"
#include "platform/text_case.h"

namespace morvis {

std::filesystem::path SolversFolderPath() { return AppDirPath() / "solvers"; }

FolderLock LockSolversFolder(const std::string& purpose) {
  FolderLockOptions options;
  options.purpose = purpose;
  options.on_busy = [](const std::string& holder) {
    Services().AddOutput("MORVIS", "Папка solvers занята (" + holder + "), ожидание...");
  };
  options.on_wait = [] { Services().ProcessEvents(); };
  FolderLock lock = LockFolder(SolversFolderPath(), options);
  // The lock may come back not held after a timeout or a stop request, so the caller has to check
  // it before touching the folder.
  return lock;
}

bool IsHalfWrittenFile(const std::filesystem::path& file) {
  const std::string name = AsciiLower(file.filename().string());
  // The temporary names of the writers that work here under the lock.
  for (const char* part : {".nod.part", ".edg.part", ".ele.part", "deform.txt.part"})
    if (name.ends_with(part)) return true;
  return name.starts_with('~') || name.ends_with(".copying") || IsAbandonedSideFile(file);
}

bool DiscardHalfWrittenFiles() {
  bool all = true;
  std::vector<std::filesystem::path> files;
  try {
    files = ListMatchingNoCase(SolversFolderPath(), "*");
  } catch (const std::exception&) {
    return false;
  }
  for (const std::filesystem::path& file : files) {
    if (!IsHalfWrittenFile(file)) continue;
    std::error_code error;
    std::filesystem::remove(file, error);
    // One file that cannot be removed does not stop the sweep; it only turns the result false.
    all = all && !error;
  }
  return all;
}

// The previous folder is saved before the switch, so when entering "solvers" throws, the current
// folder is unchanged and nothing needs restoring. The current folder belongs to the whole
// process, other threads included.
ScopedSolversFolder::ScopedSolversFolder() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(SolversFolderPath());
}

ScopedSolversFolder::~ScopedSolversFolder() {
  std::error_code ec;  // a destructor must not throw; the folder was there a moment ago
  std::filesystem::current_path(previous_, ec);
}

}  // namespace morvis
