#pragma once
// The meshing commands: MESH, the mesher options of the task's mesher
// plug-in (SETMESHOPT, GETMESHOPT, LISTMESHOPT) and AUTOAREA. Handlers follow
// the contract of kernel/command/registry/command_handlers.h and work on
// CurrentDocument.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds the five commands (start-up, once).
void RegisterMeshCommands();

/// MESH,LOAD=FALSE: meshes the areas (LOAD other than FALSE: reads the
/// mesher's files left in "solvers" instead of running it). Refresh flags 15.
int Cmd_MESH(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
/// AUTOAREA: an area for every closed region of the drawing that has none
/// (SearchAreasForCommand: a search that does not end says why).
int Cmd_AUTOAREA(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);

/// SETMESHOPT,NAME,VALUE: passes "NAME=VALUE" (or NAME alone) to the task's
/// mesher plug-in.
int Cmd_SETMESHOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                   int journalling, std::string& result);
/// GETMESHOPT: the plug-in's option values as the result text.
int Cmd_GETMESHOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                   int journalling, std::string& result);
/// LISTMESHOPT: the plug-in's listing of its options in the message.
int Cmd_LISTMESHOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                    int journalling, std::string& result);

}  // namespace morvis
