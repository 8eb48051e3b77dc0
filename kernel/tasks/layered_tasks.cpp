#include "kernel/tasks/layered_tasks.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/solver_plugin.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// GETDIMNUM of the plug-in at `path`; nothing when it is not there or not valid.
std::optional<std::int32_t> DimensionsOf(const std::filesystem::path& path) {
  const Morvis_Solver_DLL* current = CurrentSolverPlugin();
  if (current != nullptr && CurrentSolverPluginName() == path.string()) return current->GetDimNum();
  if (!IsInSolversFolder(path)) return std::nullopt;  // code is loaded from there alone
  try {
    if (!FindPathNoCase(path)) return std::nullopt;  // asking would show a box about a missing file
  } catch (const AmbiguousPathError&) {
    return std::nullopt;
  }
  const Morvis_Solver_DLL plugin(path);
  if (!plugin.IsValid()) return std::nullopt;
  return plugin.GetDimNum();
}

}  // namespace

std::string LayersNotSolvedText(const std::string& task) {
  const std::string solver = Trim(ReadTaskKey(task, "Solver"));
  if (solver.empty()) return {};
  const std::optional<std::int32_t> dimensions = DimensionsOf(std::filesystem::absolute(SolversFolderPath()) / solver);
  if (!dimensions || (*dimensions != 1 && *dimensions != 2)) return {};
  return FormatText("Решатель задачи %s (%s) решает только двумерную (не слоистую) задачу",
                    {task, solver});
}

std::string LayersNotSolvedHint(const std::string& task) {
  const std::string text = LayersNotSolvedText(task);
  if (text.empty()) return {};
  return text + " (слоистую модель можно передать наружу: EXPORTG3D, EXPORTG3DLAYERS)";
}

}  // namespace morvis
