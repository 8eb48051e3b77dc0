/*
 * Holds the single current plug-in and its path in one static record that all the functions here
 * share. The task loaders read a plug-in name from the task's file, build a path in the "solvers"
 * folder and pass it to LoadSolverPlugin, which swaps the record. LoadTaskPlugin wraps either
 * loader for commands that want a pointer or a message. Pointers handed out stay owned by the
 * record and die with the next unload or change of plug-in.
 */
#include "kernel/tasks/current_plugin.h"

#include <memory>

#include "kernel/global/view_options.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace fs = std::filesystem;
namespace {

struct CurrentPlugin {
  std::unique_ptr<Morvis_Solver_DLL> plugin;
  std::string file_name;
};

CurrentPlugin& Current() {
  static CurrentPlugin current;
  return current;
}

void ShowNotValid(const std::string& name) {
  Services().MessageBox(FormatText("Решатель\n(%s)\nне корректен!", {name}), "MORVIS solver",
                        MessageButtons::Ok, MessageKind::Error);
}

}  // namespace

// Only files directly in the "solvers" folder, by absolute path: a task file
// that names "../x" or another folder must not make us load code from there.
bool IsInSolversFolder(const fs::path& path) {
  // A relative path is refused rather than resolved against the current folder. Normalising makes
  // "<folder>/../x" count as a file of the parent folder.
  if (!path.is_absolute() || !path.has_filename()) return false;
  return path.lexically_normal().parent_path() == fs::absolute(SolversFolderPath()).lexically_normal();
}

Morvis_Solver_DLL* CurrentSolverPlugin() { return Current().plugin.get(); }

const std::string& CurrentSolverPluginName() { return Current().file_name; }

// The plug-in is identified by the exact text of its path, so another spelling of the same file
// causes a reload.
void LoadSolverPlugin(const fs::path& path) {
  CurrentPlugin& current = Current();
  const std::string name = path.string();
  // The old plug-in goes before the new path is checked, so a refused path leaves none current
  // instead of the previous one.
  if (current.plugin && name != current.file_name) UnloadSolverPlugin();
  if (!IsInSolversFolder(path)) {
    ShowNotValid(name);
    return;
  }
  if (!current.plugin) current.plugin = std::make_unique<Morvis_Solver_DLL>(path);
  current.file_name = name;
  if (!current.plugin->IsValid()) {
    // The message must come before the unload, which clears the name it shows.
    ShowNotValid(current.file_name);
    UnloadSolverPlugin();
  }
}

void UnloadSolverPlugin() {
  CurrentPlugin& current = Current();
  try {
    current.plugin.reset();
  } catch (const std::exception&) {
    // freeing a broken plug-in must not stop the program
  }
  // Reached even when freeing threw a std::exception, so the name is emptied in that case too.
  current.file_name.clear();
}

void LoadTriangulatorForTask(const std::string& task) {
  const std::string triangulator = Trim(ReadTaskKey(task, "Triangulator"));
  if (triangulator.empty()) {
    Services().MessageBox("Неправильная конфигурация триангулятора", task, MessageButtons::Ok, MessageKind::Error);
    return;
  }
  // If the key holds an absolute path, "/" discards the folder on its left; the check in
  // LoadSolverPlugin still refuses files outside it.
  LoadSolverPlugin(fs::absolute(SolversFolderPath()) / triangulator);
}

void LoadSolverForTask(const std::string& task) {
  const std::string solver = Trim(ReadTaskKey(task, "Solver"));
  if (solver.empty()) {
    if (CurrentSolverPlugin()) UnloadSolverPlugin();
    Services().MessageBox("Неправильная конфигурация решателя", task, MessageButtons::Ok, MessageKind::Error);
    return;
  }
  LoadSolverPlugin(fs::absolute(SolversFolderPath()) / solver);
  ViewOptionsRecord& view = ViewOptions();
  const Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  // The pointer is null here when the load was refused; the display is reset all the same, with
  // the "no kind" value as task type.
  view.TaskType = plugin ? plugin->GetTaskType() : static_cast<std::uint8_t>(kTaskKindNone);
  view.CurrentStep = -1;
  view.ResultSlot = 0;
  view.DeformZoom = 0;
}

std::string NoTaskTypeMessage(const std::string& task) {
  // A name of blanks only counts as no task type.
  if (!Trim(task).empty()) return {};
  return "Task type not selected: begin the command file with NEWFILE or SSOL (for example SSOL,STATSYMM)";
}

namespace {

// The plug-in `load` brings for the task, or nullptr with the message: no
// task type, or `missing` (its %s the task) when there is no such plug-in.
Morvis_Solver_DLL* LoadTaskPlugin(const std::string& task, void (*load)(const std::string&), const char* missing,
                                  std::string& message) {
  message = NoTaskTypeMessage(task);
  if (!message.empty()) return nullptr;
  // The loader reports through the shared record and its own message boxes, so the outcome is read
  // back from CurrentSolverPlugin.
  load(task);
  Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  if (plugin == nullptr) message = FormatText(missing, {task});
  return plugin;
}

}  // namespace

Morvis_Solver_DLL* LoadTaskTriangulator(const std::string& task, std::string& message) {
  return LoadTaskPlugin(task, LoadTriangulatorForTask, "Триангулятор для задачи (%s) не найден", message);
}

Morvis_Solver_DLL* LoadTaskSolver(const std::string& task, const char* missing, std::string& message) {
  return LoadTaskPlugin(task, LoadSolverForTask, missing, message);
}

}  // namespace morvis
