// SETSOLVOPT, GETSOLVOPT, LISTSOLVOPT: option texts to and from the task's
// solver plug-in, called with "solvers" as the current folder.
#include "kernel/command/registry/command_handlers.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/plugin_option_calls.h"
#include "solving/commands/command_document.h"
#include "solving/commands/solution_commands.h"
#include "solving/config/solver_parameters.h"

namespace morvis {
namespace {

constexpr const char* kSolverCaption = "MORVIS solver";

}  // namespace

std::string SolverOptionFailure(const std::exception& e) { return PluginCallFailure(kSolverCaption, e); }

namespace {

// The document's task's solver plug-in; nullptr with the message when there is none.
Morvis_Solver_DLL* DocumentSolver(std::string& message, const char* missing) {
  return LoadTaskSolver(CurrentSolutionCommandDocument().task_type, missing, message);
}

constexpr const char* kNoSolverAdapter = "Адаптер солвера для задачи (%s) не найден";

}  // namespace

int Cmd_SETSOLVOPT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                   std::string&) {
  const std::string option = OptionAssignment(parameters);
  Morvis_Solver_DLL* plugin = DocumentSolver(message, kNoSolverAdapter);
  if (!plugin) return kCommandFailed;
  const int status = SetPluginOption(*plugin, option, message);
  // The plug-in stored the option among the solver parameters: take it in.
  LoadSolverParameters();
  return status;
}

int Cmd_GETSOLVOPT(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string& result) {
  Morvis_Solver_DLL* plugin = DocumentSolver(message, kNoSolverAdapter);
  if (!plugin) return kCommandFailed;
  return GetPluginOptions(*plugin, message, result);
}

int Cmd_LISTSOLVOPT(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  Morvis_Solver_DLL* plugin = DocumentSolver(message, "Неправильная конфигурация решателя для задачи (%s)");
  if (!plugin) return kCommandFailed;
  return ListPluginOptions(*plugin, message);
}

}  // namespace morvis
