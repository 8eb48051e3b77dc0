/*
 * Binds the solution and solver-option commands to their handlers and carries out the two that
 * move nodal results between the mesh and XML text. Both fetch the document anew and fail unless
 * it has vertex and edge lists. SOL only reads the mesh, while APPLYSOL overwrites its results and
 * raises the solved flag that a later SOL consults.
 */
#include "solving/commands/solution_commands.h"

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/services/user_services.h"
#include "kernel/tasks/plugin_option_calls.h"
#include "solving/commands/command_document.h"
#include "solving/commands/solution_xml.h"

namespace morvis {
namespace {

constexpr const char* kNoDocument = "Нет документа с сеткой";
constexpr const char* kNotSolved = "Task not solved yet: the mesh vertices are listed without values";

}  // namespace

void RegisterSolutionCommands() {
  DeclareCommand("SOL;UNDO");
  RegisterCommandProc("SOL", &Cmd_SOL);
  DeclareCommand("APPLYSOL,XMLVAR");
  RegisterCommandProc("APPLYSOL", &Cmd_APPLYSOL, {.flags = kRefreshPostprocessing});
  DeclareCommand("SETSOLVOPT,NAME,VALUE");
  RegisterCommandProc("SETSOLVOPT", &Cmd_SETSOLVOPT, {.failure = SolverOptionFailure});
  DeclareCommand("GETSOLVOPT");
  RegisterCommandProc("GETSOLVOPT", &Cmd_GETSOLVOPT, {.failure = SolverOptionFailure});
  DeclareCommand("LISTSOLVOPT");
  // The system's own text names the triangulator here.
  RegisterCommandProc("LISTSOLVOPT", &Cmd_LISTSOLVOPT, {.failure = [](const std::exception& e) {
                        return PluginCallFailure("MORVIS triangulator", e);
                      }});
}

int Cmd_SOL(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string& result) {
  const SolutionCommandDocument document = CurrentSolutionCommandDocument();
  // Also covers the case of no installed access, where the default document has null lists.
  if (!document.mesh_vertices || !document.mesh_edges) {
    message = kNoDocument;
    return kCommandFailed;
  }
  // After a SOLVE that failed the slots hold zeros or an older mesh's
  // values, not a solution: the mesh alone is listed, and a hint says so.
  const bool solved = document.solved != nullptr && *document.solved;
  // Filled before the status is chosen, so the hint for an unsolved mesh still comes with its
  // vertices and edges.
  result = BuildSolutionXml(*document.mesh_vertices, *document.mesh_edges, solved);
  if (solved) return kCommandDone;
  message = kNotSolved;
  return kCommandHint;
}

int Cmd_APPLYSOL(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const SolutionCommandDocument document = CurrentSolutionCommandDocument();
  if (!document.mesh_vertices || !document.mesh_edges) {
    message = kNoDocument;
    return kCommandFailed;
  }
  // The parameter holds the name of a variable, and the XML is that variable's value.
  const std::string text = VariableList().GetValue(parameters.Value("XMLVAR"));
  // On failure ApplySolutionXml has set the message and left the results alone, so returning here
  // also leaves the solved flag as it was.
  if (!ApplySolutionXml(text, *document.mesh_vertices, *document.mesh_edges, message)) return kCommandFailed;
  if (document.solved) *document.solved = true;  // the mesh now holds a solution
  return kCommandDone;
}

}  // namespace morvis
