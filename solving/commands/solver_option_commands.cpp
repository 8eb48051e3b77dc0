// SETSOLVOPT, GETSOLVOPT, LISTSOLVOPT: option texts to and from the task's
// solver plug-in, called with "solvers" as the current folder.
#include <exception>

#include "kernel/command/registry/command_handlers.h"
#include "platform/format_text.h"
#include "solving/commands/command_document.h"
#include "solving/commands/plugin_option_calls.h"
#include "solving/commands/solution_commands.h"
#include "solving/config/solver_parameters.h"
#include "solving/tasks/current_plugin.h"

namespace morvis {
namespace {

constexpr const char* kSolverCaption = "MORVIS solver";

// The task's solver plug-in, loaded afresh (it stays loaded when unchanged).
Morvis_Solver_DLL* LoadTaskSolver(std::string& task) {
  task = CurrentSolutionCommandDocument().task_type;
  LoadSolverForTask(task);
  return CurrentSolverPlugin();
}

}  // namespace

int Cmd_SETSOLVOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int,
                   std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  const std::string option = OptionAssignment(parameters);
  try {
    std::string task;
    Morvis_Solver_DLL* plugin = LoadTaskSolver(task);
    if (!plugin) {
      message = FormatText("Адаптер солвера для задачи (%s) не найден", {task});
      return kCommandFailed;
    }
    const int status = SetPluginOption(*plugin, option, message);
    // The plug-in stored the option among the solver parameters: take it in.
    LoadSolverParameters();
    return status;
  } catch (const std::exception& e) {
    message = PluginCallFailure(kSolverCaption, e);
    return kCommandFailed;
  }
}

int Cmd_GETSOLVOPT(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                   std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  try {
    std::string task;
    Morvis_Solver_DLL* plugin = LoadTaskSolver(task);
    if (!plugin) {
      message = FormatText("Адаптер солвера для задачи (%s) не найден", {task});
      return kCommandFailed;
    }
    return GetPluginOptions(*plugin, message, result);
  } catch (const std::exception& e) {
    message = PluginCallFailure(kSolverCaption, e);
    return kCommandFailed;
  }
}

int Cmd_LISTSOLVOPT(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                    std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  try {
    std::string task;
    Morvis_Solver_DLL* plugin = LoadTaskSolver(task);
    if (!plugin) {
      message = FormatText("Неправильная конфигурация решателя для задачи (%s)", {task});
      return kCommandFailed;
    }
    return ListPluginOptions(*plugin, message);
  } catch (const std::exception& e) {
    // The system's own text names the triangulator here.
    message = PluginCallFailure("MORVIS triangulator", e);
    return kCommandFailed;
  }
}

}  // namespace morvis
