#pragma once
// SOLVE runs the task's solver on the document and reads the solution back;
// SSOL chooses the task type by alias or by position in the task file and
// leaves it in the document, whose task type the main window follows after
// every command; on a layered project whose chosen solver solves
// two-dimensional models only it is done with a hint saying so. Handlers
// follow the command handler contract (command_handlers.h).
#include <string>

#include "kernel/command/registry/command_handlers.h"

namespace morvis {

/// Declares and binds SOLVE and SSOL.
void RegisterSolveCommands();

int Cmd_SOLVE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);
int Cmd_SSOL(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);

}  // namespace morvis
