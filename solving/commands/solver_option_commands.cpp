// SETSOLVOPT, GETSOLVOPT, LISTSOLVOPT: option texts to and from the task's
// solver plug-in, called with "solvers" as the current folder.
#include <exception>

#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "platform/format_text.h"
#include "solving/commands/command_document.h"
#include "solving/commands/solution_commands.h"
#include "solving/config/solver_parameters.h"
#include "solving/tasks/current_plugin.h"
#include "solving/tasks/solvers_folder.h"

namespace morvis {
namespace {

constexpr const char* kNotSupported = "Библиотека не поддердивает программируемые параметры";

std::string FailureText(const char* source, const std::exception& e) {
  return std::string(source) + " error !" + FormatText("Class %s\r\n%s", {ExceptionClassName(e), e.what()});
}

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
  const std::string value = parameters.Value("VALUE");
  const std::string option = parameters.Value("NAME") + (value.empty() ? "" : "=" + value);
  try {
    std::string task;
    Morvis_Solver_DLL* plugin = LoadTaskSolver(task);
    if (!plugin) {
      message = FormatText("Адаптер солвера для задачи (%s) не найден", {task});
      return kCommandFailed;
    }
    int status = kCommandDone;
    {
      ScopedSolversFolder in_solvers;
      std::string reply;
      if (plugin->SetOpts(option, reply)) {
        message = reply;
        status = reply.empty() ? kCommandDone : kCommandHint;
      } else {
        message = std::string(kNotSupported) + ":\r\n" + reply;
        status = kCommandFailed;
      }
    }
    // The plug-in stored the option among the solver parameters: take it in.
    LoadSolverParameters();
    return status;
  } catch (const std::exception& e) {
    message = FailureText("MORVIS solver", e);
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
    ScopedSolversFolder in_solvers;
    std::string options;
    if (!plugin->GetOpts(options)) {
      message = kNotSupported;
      return kCommandFailed;
    }
    message = "Значения возвращены успешно";
    result = options;
    return kCommandHint;
  } catch (const std::exception& e) {
    message = FailureText("MORVIS solver", e);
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
    ScopedSolversFolder in_solvers;
    std::string listing;
    if (!plugin->GetOptionString(listing)) {
      message = kNotSupported;
      return kCommandFailed;
    }
    message = "Возможные значения параметров:" + listing;
    return kCommandHint;
  } catch (const std::exception& e) {
    message = FailureText("MORVIS triangulator", e);
    return kCommandFailed;
  }
}

}  // namespace morvis
