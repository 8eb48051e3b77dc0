#pragma once
// RUN,FILENAME (a command file as one command: the console's snapshot before
// RUN protects the whole file) and CLS (empties the console's command memo).
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

void RegisterRunCommand();

int Cmd_RUN(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);
int Cmd_CLS(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);

}  // namespace morvis
