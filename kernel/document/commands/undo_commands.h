#pragma once
// UNDO (replays the newest undo entry), REDO (replays the next line of the
// command log), #FORCE (reloads the newest snapshot) and UNDOLIST (lists both
// journals). All declared with UNDO, so they take no snapshot; they work on
// the undo object of CurrentDocument. See undo_object.h for the rules.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

void RegisterUndoCommands();

int Cmd_UNDO(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_REDO(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd__FORCE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_UNDOLIST(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);

}  // namespace morvis
