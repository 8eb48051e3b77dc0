#pragma once
// HELP (every declaration with its syntax and help), SYNTAX,NAME (one
// declaration) and WAIT,DURATION (a pause in seconds during which the windows
// keep processing events).
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

void RegisterConsoleCommands();

int Cmd_HELP(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_SYNTAX(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_WAIT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);

}  // namespace morvis
