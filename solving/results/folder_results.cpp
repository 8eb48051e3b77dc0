/*
 * Checks that the first file of each multi-value kind the task has is present, falling back to the
 * single-solution file when it has none.
 */
#include "solving/results/folder_results.h"

#include <filesystem>
#include <optional>

#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/case_path.h"
#include "solving/results/step_files.h"

namespace morvis {
namespace {

bool Held(const std::filesystem::path& path) {
  try {
    const std::optional<std::filesystem::path> found = FindPathNoCase(path);
    // A directory of that name does not count.
    return found && std::filesystem::is_regular_file(*found);
  } catch (const AmbiguousPathError&) {
    return true;
  }
}

}  // namespace

bool FolderHoldsResults(const std::string& task) {
  const bool modes = IsTaskMultiValue(task), frequencies = IsTaskEGMultiValue(task), times = IsTaskTMMultiValue(task);
  if (modes && !Held(SolversFolderPath() / "deformf.txt")) return false;
  if (frequencies && !Held(StepFilePath(1, StepKind::Frequency))) return false;
  if (times && !Held(StepFilePath(1, StepKind::Time))) return false;
  // Any flag set here has already passed its check, so DEFORM.TXT is looked up only when all three
  // are false.
  return modes || frequencies || times || Held(SolversFolderPath() / "DEFORM.TXT");
}

}  // namespace morvis
