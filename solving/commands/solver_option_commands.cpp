// SETSOLVOPT, GETSOLVOPT, LISTSOLVOPT: option texts to and from the task's
// solver plug-in, called with "solvers" as the current folder.
#include "kernel/command/registry/command_handlers.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/plugin_option_calls.h"
#include "platform/format_text.h"
#include "solving/commands/command_document.h"
#include "solving/commands/solution_commands.h"
#include "solving/config/solver_parameters.h"

namespace morvis {
namespace {

constexpr const char* kSolverCaption = "MORVIS solver";

}  // namespace

std::string SolverOptionFailure(const std::exception& e) { return PluginCallFailure(kSolverCaption, e); }

namespace {

// The task's solver plug-in, loaded afresh (it stays loaded when unchanged).
Morvis_Solver_DLL* LoadTaskSolver(std::string& task) {
  task = CurrentSolutionCommandDocument().task_type;
  LoadSolverForTask(task);
  return CurrentSolverPlugin();
}

}  // namespace

int Cmd_SETSOLVOPT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                   std::string&) {
  const std::string option = OptionAssignment(parameters);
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
}

int Cmd_GETSOLVOPT(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string& result) {
  std::string task;
  Morvis_Solver_DLL* plugin = LoadTaskSolver(task);
  if (!plugin) {
    message = FormatText("Адаптер солвера для задачи (%s) не найден", {task});
    return kCommandFailed;
  }
  return GetPluginOptions(*plugin, message, result);
}

int Cmd_LISTSOLVOPT(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  std::string task;
  Morvis_Solver_DLL* plugin = LoadTaskSolver(task);
  if (!plugin) {
    message = FormatText("Неправильная конфигурация решателя для задачи (%s)", {task});
    return kCommandFailed;
  }
  return ListPluginOptions(*plugin, message);
}

}  // namespace morvis
