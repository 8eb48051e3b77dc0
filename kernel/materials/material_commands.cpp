#include "kernel/materials/material_commands.h"

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/mprop_command.h"

namespace morvis {
namespace {

// MPROP works on the base beside the program and the areas of the document
// the executor names; it leaves the refresh flags and the undo text alone.
int HandleMPROP(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                std::string&) {
  message.clear();
  if (!CurrentDocument) {
    message = "No document";
    return kCommandFailed;
  }
  return Cmd_MPROP(GlobalMaterialBase(), CurrentDocument->Areas, parameters, message);
}

}  // namespace

void RegisterMaterialCommands() {
  DeclareCommand(kMpropDeclaration);
  RegisterCommandProc("MPROP", HandleMPROP);
}

}  // namespace morvis
