/*
 * Connects the console to the layered exports: each handler takes the current drawing, calls one
 * export function and turns its false plus error text into a failed command. The drawing is used
 * through a pointer without a null test, so both registrations carry the no_document entry for the
 * case that none is open.
 */
#include "preprocessing/export/export_commands.h"

#include <exception>

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/export/layer_poly_export.h"
#include "preprocessing/export/layered_export.h"

namespace morvis {

void RegisterExportCommands() {
  DeclareCommand("EXPORTG3D,FILENAME=G3D.3DC");
  RegisterCommandProc("EXPORTG3D", &Cmd_EXPORTG3D, {.no_document = kNoOpenDocument});
  DeclareCommand("EXPORTG3DLAYERS");
  RegisterCommandProc("EXPORTG3DLAYERS", &Cmd_EXPORTG3DLAYERS, {.no_document = kNoOpenDocument});
}

int Cmd_EXPORTG3D(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  const std::string file_name = TextParameter(parameters, "FILENAME");
  std::string error;
  if (ExportG3D(*document, file_name, &error)) return kCommandDone;
  // The name appears as the command gave it; the cause, when there is one, follows on a second
  // line.
  message = "Ошибка записи в файл " + file_name;
  if (!error.empty()) message += "\r\n" + error;
  return kCommandFailed;
}

int Cmd_EXPORTG3DLAYERS(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  Object_2D* document = CurrentDocument;
  std::string error;
  // True asks for the outside program to be run as well, not just for the meshed layer files.
  if (ExportLayersAndRun(*document, true, error)) return kCommandDone;
  message = "Ошибка записи слоев";
  if (!error.empty()) message += "\r\n" + error;
  return kCommandFailed;
}

}  // namespace morvis
