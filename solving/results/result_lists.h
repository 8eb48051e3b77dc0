#pragma once
// After a solve: fill the post-processing list with the natural frequencies
// (modal tasks) or the steps (frequency and time tasks) and set which result
// values the view offers. Steps are listed by the first line of each file;
// the last one is loaded whole, stays in the vertices and is the list's
// chosen entry (no entry for modes). The view's SolutionRead hook runs at
// the end. When everything read well, the results in "solvers" become the run
// the document reads (read_run.h): the caller holds the folder's lock.
#include <string>

namespace morvis {

/// Status 0; 2 with `message` when the mode or frequency files are missing,
/// garbled or of another mesh (file and line named), a frequency or time run
/// left no step, its last step cannot be loaded (then no entry is chosen),
/// the folder's run identity names another mesh or cannot be written.
/// `inputs` and `made_here` go to AdoptFolderRun (read_run.h): the digest of
/// the solver's input files, and whether this process has just run it.
int ReadResultLists(const std::string& task, std::string& message, const std::string& inputs = {},
                    bool made_here = false);

}  // namespace morvis
