#pragma once
// The exchange folder "solvers" beside the program: solver input and output
// files, the plug-ins and the mesher switches live there, and every exchange
// with a plug-in or a console program runs with it as the current folder.
#include <filesystem>
#include <string>

#include "platform/folder_lock.h"

namespace morvis {

/// Program folder + "solvers".
std::filesystem::path SolversFolderPath();

/// Takes the exclusive lock on "solvers" for the whole exchange of one run
/// (write the input, run the program, read the results back): another
/// process sharing the program folder waits for it. While waiting the console
/// says for whom, and the windows keep repainting; after 30 minutes, or on a
/// stop request, the lock is not held and failure() says why. `purpose`
/// names the run for those who wait ("MESH").
FolderLock LockSolversFolder(const std::string& purpose);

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
