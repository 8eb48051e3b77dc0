#include "preprocessing/export/export_commands.h"

#include <exception>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/object_2d.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/export/export_files.h"
#include "preprocessing/export/layer_poly_export.h"
#include "preprocessing/export/layered_export.h"

namespace morvis {

void RegisterExportCommands() {
  DeclareCommand("EXPORTG3D,FILENAME=G3D.3DC");
  RegisterCommandProc("EXPORTG3D", &Cmd_EXPORTG3D);
  DeclareCommand("EXPORTG3DLAYERS");
  RegisterCommandProc("EXPORTG3DLAYERS", &Cmd_EXPORTG3DLAYERS);
}

int Cmd_EXPORTG3D(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int,
                  std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  Object_2D* document = RequireDocument(message);
  if (document == nullptr) return kCommandFailed;
  const std::string file_name = TextParameter(parameters, "FILENAME");
  if (ExportG3D(*document, file_name)) return kCommandDone;
  message = "Ошибка запси в файл " + file_name;
  if (!StaysInsideFolder(file_name)) message += "\r\nФайл экспорта должен лежать в папке solvers";
  return kCommandFailed;
}

int Cmd_EXPORTG3DLAYERS(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
                        std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  Object_2D* document = RequireDocument(message);
  if (document == nullptr) return kCommandFailed;
  std::string error;
  if (ExportLayersAndRun(*document, true, error)) return kCommandDone;
  message = "Ошибка записи слоев";
  if (!error.empty()) message += "\r\n" + error;
  return kCommandFailed;
}

}  // namespace morvis
