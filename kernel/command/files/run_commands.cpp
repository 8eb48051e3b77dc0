#include "kernel/command/files/run_commands.h"

#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/services/user_services.h"

namespace morvis {

void RegisterRunCommand() {
  DeclareCommand("RUN,FILENAME");
  RegisterCommandProc("RUN", Cmd_RUN);
  DeclareCommand("CLS");
  RegisterCommandProc("CLS", Cmd_CLS);
}

int Cmd_RUN(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo, int,
            std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing;
  tMidConsole console;
  return RunCommandFile(console, CurrentDocument, parameters.Value("FILENAME"), message, result, 0);
}

int Cmd_CLS(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
            std::string& result) {
  ClearCommandTexts(message, undo, result);
  flags = 0;
  Services().ClearCommandMemo();
  return kCommandDone;
}

}  // namespace morvis
