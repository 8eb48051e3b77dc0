#pragma once
// Whether "solvers" holds results of a task's kind at all, asked before
// SOLVE,true reads any: a folder that holds none (never solved there, or
// cleared since) is told as such, with what makes them, rather than by the
// first reader's missing file.
#include <string>

namespace morvis {

/// "в папке solvers нет результатов этой модели; их даёт SOLVE,false"
inline constexpr const char* kNoResultsText = "в папке solvers нет результатов этой модели; их даёт SOLVE,false";

/// Whether the folder holds the first file that the readers of task type
/// `task` take: DEFORM.TXT of a single solution, deformf.txt of the modes,
/// the first step file of a frequency or time run. A name held twice in
/// another letter case counts as held: its reader says which.
bool FolderHoldsResults(const std::string& task);

}  // namespace morvis
