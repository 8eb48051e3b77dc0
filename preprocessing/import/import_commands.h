#pragma once
// IMPORT: a 3DS file appended to the document. The handler follows the
// contract of kernel/command/registry/command_handlers.h and works on
// CurrentDocument.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds IMPORT (start-up, once).
void RegisterImportCommands();

/// IMPORT,FILENAME: status 0, or 2 with the reason (the last warning, which
/// is then cleared).
int Cmd_IMPORT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);

}  // namespace morvis
