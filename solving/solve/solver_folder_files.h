#pragma once
// The files of the exchange folder "solvers" that belong to one solution:
// step files, text files (all but the two post-processor masks, which the
// user chose once and which stay in force), the "deform" files and, for a
// copy, the mesher's "a_poly" files. Names match without regard to case.
#include <filesystem>
#include <string>

namespace morvis {

/// Deletes "*.tm", "*.eg", "*.txt" except MASKAU.TXT and MASKAE.TXT, and
/// "deform.*" in "solvers". A file that cannot be deleted shows
/// "Произошла стандартная ошибка:\r<why>" (caption "MORVIS solver") and the
/// next pattern is processed. Returns false when anything was left behind.
bool ClearSolverFolder();

/// Copies the solution files ("*.tm", "*.eg", "*.txt" but the masks,
/// "deform.*", "a_poly.*") from `source` to `target`. Each file is written
/// beside its target first and put in place only when the copy is complete,
/// so a failed copy never costs the old target. Failures as above; returns
/// false when any file was not copied.
bool CopySolverFiles(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace morvis
