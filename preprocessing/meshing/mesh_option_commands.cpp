// SETMESHOPT, GETMESHOPT, LISTMESHOPT: option texts to and from the task's
// mesher plug-in, called with "solvers" as the current folder.
#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/current_plugin.h"
#include "kernel/tasks/plugin_option_calls.h"
#include "platform/format_text.h"
#include "preprocessing/meshing/mesh_commands.h"

namespace morvis {
namespace {

// The current document's mesher plug-in; nullptr with the message when
// there is none.
Morvis_Solver_DLL* LoadTaskMesher(std::string& message) {
  return LoadTaskTriangulator(CurrentDocument ? CurrentDocument->TaskType : std::string(), message);
}

}  // namespace

int Cmd_SETMESHOPT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                   std::string&) {
  const std::string option = OptionAssignment(parameters);
  Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
  // A refusal says which option was not set; the mesher's reply says why.
  return plugin == nullptr ? kCommandFailed
                           : SetPluginOption(*plugin, option, message,
                                             FormatText("Параметр триангулятора %s не установлен", {option}));
}

int Cmd_GETMESHOPT(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string& result) {
  Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
  return plugin == nullptr ? kCommandFailed : GetPluginOptions(*plugin, message, result);
}

int Cmd_LISTMESHOPT(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  Morvis_Solver_DLL* plugin = LoadTaskMesher(message);
  return plugin == nullptr ? kCommandFailed : ListPluginOptions(*plugin, message);
}

}  // namespace morvis
