#pragma once
// The files of the exchange folder "solvers" that belong to one solution:
// step files, text files (all but the two post-processor masks, which the
// user chose once and which stay in force), the "deform" files and, for a
// copy, the mesher's "a_poly" files. Names match without regard to case.
#include <filesystem>
#include <string>

namespace morvis {

/// Deletes "*.tm", "*.eg", "*.txt" except MASKAU.TXT and MASKAE.TXT, and
/// "deform.*" in "solvers", every file a program was writing aside when its
/// run ended ("~00000003.EG") and every other file a run left half-written
/// (IsHalfWrittenFile, kernel/tasks/solvers_folder.h), and the folder's run identity
/// (run_identity.h); the caller holds the folder's lock. A file that cannot
/// be deleted shows "Произошла стандартная ошибка:\r<why>" (caption "MORVIS
/// solver") and the next pattern is processed. Returns false when anything
/// was left behind.
bool ClearSolverFolder();

/// Removes the files a program was writing aside when its run ended
/// ("~00000003.EG": cut short, read by nobody) from "solvers". False when
/// one cannot be removed.
bool DiscardAsideFiles();

/// Copies the solution files ("*.tm", "*.eg", "*.txt" but the masks,
/// "deform.*", "a_poly.*"; never a file left half-written, IsHalfWrittenFile) from `source` to
/// `target`. Each file is written beside its target first and put in place
/// only when the copy is complete, so a failed copy never costs the old
/// target. When either folder is "solvers" the copy holds its lock, and a
/// copy into it removes its run identity: the files are no run any process
/// has read until SOLVE,true reads them. A copy out of "solvers" while its
/// identity says the run there did not finish copies nothing: the message
/// says so. Failures as above; returns false when any file was not copied.
bool CopySolverFiles(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace morvis
