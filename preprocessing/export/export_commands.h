#pragma once
// The layered export commands EXPORTG3D and EXPORTG3DLAYERS. Handlers follow
// the contract of kernel/command/registry/command_handlers.h and work on
// CurrentDocument.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds the two commands (start-up, once).
void RegisterExportCommands();

/// EXPORTG3D,FILENAME=G3D.3DC: the solid description and ROAREA.TXT in
/// "solvers"; the name must stay inside that folder.
int Cmd_EXPORTG3D(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                  int journalling, std::string& result);
/// EXPORTG3DLAYERS: the layer files, meshed, then the layered-export program.
int Cmd_EXPORTG3DLAYERS(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                        int journalling, std::string& result);

}  // namespace morvis
