/*
 * Puts RUN and CLS into the command table and carries them out. RUN gives the named file to
 * RunCommandFile with a console of its own and the current document, and CLS clears the memo
 * through the services.
 */
#include "kernel/command/files/run_commands.h"

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/services/user_services.h"

namespace morvis {

void RegisterRunCommand() {
  DeclareCommand("RUN,FILENAME");
  // The redraw flags are fixed here because Cmd_RUN leaves its flags parameter untouched;
  // tMVCommand::Execute copies them from the frame before the handler runs.
  RegisterCommandProc("RUN", Cmd_RUN,
                      {.flags = kRefreshGeometry | kRefreshAreas | kRefreshMesh | kRefreshPostprocessing});
  DeclareCommand("CLS");
  RegisterCommandProc("CLS", Cmd_CLS);
}

int Cmd_RUN(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string& result) {
  tMidConsole console;
  bool out_of_memory = false;
  const int status = RunCommandFile(console, CurrentDocument, parameters.Value("FILENAME"), message, result, 0, nullptr,
                                    &out_of_memory);
  // The file that runs this one ends too, saying where the memory ran out.
  if (out_of_memory) throw CommandOutOfMemory(message);
  return status;
}

int Cmd_CLS(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  Services().ClearCommandMemo();
  return kCommandDone;
}

}  // namespace morvis
