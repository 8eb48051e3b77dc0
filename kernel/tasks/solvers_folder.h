#pragma once
// The exchange folder "solvers" beside the program: solver input and output
// files, the plug-ins and the mesher switches live there, and every exchange
// with a plug-in or a console program runs with it as the current folder.
#include <filesystem>

namespace morvis {

/// Program folder + "solvers".
std::filesystem::path SolversFolderPath();

/// Makes "solvers" the current folder for the lifetime of the object and
/// restores the previous one afterwards, whatever happens in between.
/// Throws std::filesystem::filesystem_error when the folder cannot be entered.
class ScopedSolversFolder {
 public:
  ScopedSolversFolder();
  ~ScopedSolversFolder();
  ScopedSolversFolder(const ScopedSolversFolder&) = delete;
  ScopedSolversFolder& operator=(const ScopedSolversFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace morvis
