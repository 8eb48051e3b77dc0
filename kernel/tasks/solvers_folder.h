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

/// A file of "solvers" that a run was writing when it ended, left behind
/// half-written: one written under a temporary name to be renamed whole
/// (the mesher's "*.nod.part", "*.edg.part", "*.ele.part", "deform.txt.part",
/// a copy's "*.copying", a solver's "~00000003.EG"), or a replacement's side
/// file whose process no longer runs ("grusf.txt.<pid>.saving",
/// IsAbandonedSideFile).
bool IsHalfWrittenFile(const std::filesystem::path& file);

/// Removes every IsHalfWrittenFile from "solvers": what a run killed halfway
/// left there goes when the next run starts. The caller holds the folder's
/// lock, so no run of any process is writing such a file now (a side file of
/// a process that still runs, one writing the mesher's switches, stays).
/// False when one could not be removed.
bool DiscardHalfWrittenFiles();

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
