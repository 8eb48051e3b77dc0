#pragma once
// The post-processing commands:
//   POSTVALNAME,NAME=U        which result value the view shows (by name)
//   POSTEG,VALUE=1            chooses entry VALUE (0-based) of the list of
//                             natural frequencies, modes or steps and loads it
//   POSTMASK,NODAL=123,ELEMENTAL=123
//                             writes the mask files (postprocessor_masks.h)
//   POSTPROC                  runs the task's post-processor and loads its
//                             nodal field files (postproc_command.cpp)
//   EGLIST                    the entries of that list as XML
//   VALLIST                   the names of the values the view offers as XML
// Handlers follow the command handler contract (command_handlers.h).
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds the six commands.
void RegisterPostprocessorCommands();

int Cmd_POSTVALNAME(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                    int journalling, std::string& result);
int Cmd_POSTEG(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_POSTMASK(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_POSTPROC(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_EGLIST(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_VALLIST(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);

}  // namespace morvis
