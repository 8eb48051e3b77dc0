#pragma once
// The solution and solver-option commands:
//   SOL          the nodal solution of the mesh as XML (solution_xml.h)
//   APPLYSOL     puts a solution kept in a user variable back into the mesh
//   SETSOLVOPT   passes "NAME=VALUE" to the task's solver plug-in
//   GETSOLVOPT   the plug-in's option values
//   LISTSOLVOPT  the plug-in's option listing
// Handlers follow the command handler contract (command_handlers.h); the
// document comes from CurrentSolutionCommandDocument().
#include <exception>
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds the five commands in the order above. Called once by
/// the program's registration of all commands, after the document commands.
void RegisterSolutionCommands();

int Cmd_SOL(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);
int Cmd_APPLYSOL(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_SETSOLVOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                   int journalling, std::string& result);
int Cmd_GETSOLVOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                   int journalling, std::string& result);
int Cmd_LISTSOLVOPT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                    int journalling, std::string& result);

/// SETSOLVOPT's and GETSOLVOPT's message for a failing plug-in call.
std::string SolverOptionFailure(const std::exception& e);

}  // namespace morvis
