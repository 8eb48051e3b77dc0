// SETMESHOPT, GETMESHOPT, LISTMESHOPT: option texts to and from the task's
// mesher plug-in, called with "solvers" as the current folder.
#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/document/object_2d.h"
#include "platform/format_text.h"
#include "preprocessing/meshing/mesh_commands.h"
#include "preprocessing/meshing/mesh_model.h"
#include "solving/commands/plugin_option_calls.h"
#include "solving/tasks/current_plugin.h"

namespace morvis {
namespace {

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
  const std::string option = OptionAssignment(parameters);
  try {
    Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
    return plugin == nullptr ? kCommandFailed : SetPluginOption(*plugin, option, message);
  } catch (const std::exception& e) {
    message = PluginCallFailure(kTriangulatorName, e);
    return kCommandFailed;
  }
}

int Cmd_GETMESHOPT(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                   std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  try {
    Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
    return plugin == nullptr ? kCommandFailed : GetPluginOptions(*plugin, message, result);
  } catch (const std::exception& e) {
    message = PluginCallFailure(kTriangulatorName, e);
    return kCommandFailed;
  }
}

int Cmd_LISTMESHOPT(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                    std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  try {
    Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
    return plugin == nullptr ? kCommandFailed : ListPluginOptions(*plugin, message);
  } catch (const std::exception& e) {
    message = PluginCallFailure(kTriangulatorName, e);
    return kCommandFailed;
  }
}

}  // namespace morvis
