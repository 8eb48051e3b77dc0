#include "kernel/tasks/solvers_folder.h"

#include "kernel/services/user_services.h"
#include "platform/app_dir.h"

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
  return lock;
}

ScopedSolversFolder::ScopedSolversFolder() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(SolversFolderPath());
}

ScopedSolversFolder::~ScopedSolversFolder() {
  std::error_code ec;  // a destructor must not throw; the folder was there a moment ago
  std::filesystem::current_path(previous_, ec);
}

}  // namespace morvis
