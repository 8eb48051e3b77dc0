#pragma once
// The current task plug-in: morvis keeps at most one loaded at a time and
// reloads it by task type before each use; loading the file that is already
// current keeps it. Plug-ins are loaded only from the "solvers" folder.
#include <filesystem>
#include <string>

#include "kernel/tasks/solver_plugin.h"

namespace morvis {

/// True for a file directly in the "solvers" folder, by absolute path: the
/// only place plug-ins are loaded from.
bool IsInSolversFolder(const std::filesystem::path& path);

/// The current plug-in; nullptr when none is loaded.
Morvis_Solver_DLL* CurrentSolverPlugin();
/// The file the current plug-in was loaded from; empty when none.
const std::string& CurrentSolverPluginName();

/// Makes the plug-in at `path` current (keeping it when it already is). A
/// plug-in that is not valid, or a path outside the "solvers" folder, shows
/// "Решатель\n(%s)\nне корректен!" and leaves no plug-in current.
void LoadSolverPlugin(const std::filesystem::path& path);

/// Frees the current plug-in, if any, and forgets its name.
void UnloadSolverPlugin();

/// Loads the task type's "Triangulator". An empty key shows
/// "Неправильная конфигурация триангулятора" captioned with the task name and
/// keeps the current plug-in.
void LoadTriangulatorForTask(const std::string& task);

/// Loads the task type's "Solver" and resets the result display for the new
/// task (task kind from the plug-in, or 255 when it is not valid; no step
/// chosen; first result; no deformation). An empty key unloads the current
/// plug-in, shows "Неправильная конфигурация решателя" captioned with the task
/// name and leaves the result display as it was.
void LoadSolverForTask(const std::string& task);

/// What a command that needs the document's task type says when it has none
/// (a command file that began with neither NEWFILE nor SSOL); empty when
/// `task` names one.
std::string NoTaskTypeMessage(const std::string& task);

/// The task's triangulator plug-in, loaded (it stays loaded when
/// unchanged); nullptr with `message` when the task has no type
/// (NoTaskTypeMessage) or no triangulator.
Morvis_Solver_DLL* LoadTaskTriangulator(const std::string& task, std::string& message);

/// The task's solver plug-in, loaded afresh (it stays loaded when
/// unchanged); nullptr with `message` when the task has no type
/// (NoTaskTypeMessage) or no solver (`missing`, its %s the task).
Morvis_Solver_DLL* LoadTaskSolver(const std::string& task, const char* missing, std::string& message);

}  // namespace morvis
