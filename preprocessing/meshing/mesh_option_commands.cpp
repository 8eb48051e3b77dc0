// SETMESHOPT, GETMESHOPT, LISTMESHOPT: option texts to and from the task's
// mesher plug-in, called with "solvers" as the current folder.
#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/document/object_2d.h"
#include "platform/format_text.h"
#include "preprocessing/meshing/mesh_commands.h"
#include "preprocessing/meshing/mesh_model.h"
#include "solving/tasks/current_plugin.h"
#include "solving/tasks/solvers_folder.h"

namespace morvis {
namespace {

constexpr const char* kNotSupported = "Библиотека не поддердивает программируемые параметры";

std::string FailureText(const std::exception& e) {
  return std::string(kTriangulatorName) + " error !" +
         FormatText("Class %s\r\n%s", {ExceptionClassName(e), e.what()});
}

// The task's mesher plug-in, loaded afresh (it stays loaded when unchanged);
// nullptr with the message when there is none.
Morvis_Solver_DLL* LoadTaskMesher(std::string& message) {
  const std::string task = CurrentDocument ? CurrentDocument->TaskType : std::string();
  LoadTriangulatorForTask(task);
  Morvis_Solver_DLL* plugin = CurrentSolverPlugin();
  if (plugin == nullptr) message = FormatText("Триангулятор для задачи (%s) не найден", {task});
  return plugin;
}

}  // namespace

int Cmd_SETMESHOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int,
                   std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  const std::string value = parameters.Value("VALUE");
  const std::string option = parameters.Value("NAME") + (value.empty() ? "" : "=" + value);
  try {
    Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
    if (plugin == nullptr) return kCommandFailed;
    ScopedSolversFolder in_solvers;
    std::string reply;
    if (!plugin->SetOpts(option, reply)) {
      message = std::string(kNotSupported) + ":\r\n" + reply;
      return kCommandFailed;
    }
    message = reply;
    return reply.empty() ? kCommandDone : kCommandHint;
  } catch (const std::exception& e) {
    message = FailureText(e);
    return kCommandFailed;
  }
}

int Cmd_GETMESHOPT(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                   std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  try {
    Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
    if (plugin == nullptr) return kCommandFailed;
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
    message = FailureText(e);
    return kCommandFailed;
  }
}

int Cmd_LISTMESHOPT(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                    std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  try {
    Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
    if (plugin == nullptr) return kCommandFailed;
    ScopedSolversFolder in_solvers;
    std::string listing;
    if (!plugin->GetOptionString(listing)) {
      message = kNotSupported;
      return kCommandFailed;
    }
    message = "Возможные значения параметров:" + listing;
    return kCommandHint;
  } catch (const std::exception& e) {
    message = FailureText(e);
    return kCommandFailed;
  }
}

}  // namespace morvis
