#include "kernel/document/commands/material_commands.h"

#include "kernel/command/execution/current_document.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"
#include "kernel/materials/mprop_command.h"

namespace morvis {
namespace {

// MPROP works on the base beside the program and the areas of the document
// the executor names; it redraws nothing and leaves no undo text.
int HandleMPROP(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                std::string&) {
  return Cmd_MPROP(GlobalMaterialBase(), CurrentDocument->Areas, parameters, message);
}

}  // namespace

void RegisterMaterialCommands() {
  DeclareCommand(kMpropDeclaration);
  RegisterCommandProc("MPROP", HandleMPROP, {.no_document = "No document", .keeps_result = true});
}

}  // namespace morvis
