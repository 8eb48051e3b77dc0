#include "kernel/tasks/solvers_folder.h"

#include "platform/app_dir.h"

namespace morvis {

std::filesystem::path SolversFolderPath() { return AppDirPath() / "solvers"; }

ScopedSolversFolder::ScopedSolversFolder() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(SolversFolderPath());
}

ScopedSolversFolder::~ScopedSolversFolder() {
  std::error_code ec;  // a destructor must not throw; the folder was there a moment ago
  std::filesystem::current_path(previous_, ec);
}

}  // namespace morvis
