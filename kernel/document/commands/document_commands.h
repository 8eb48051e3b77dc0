#pragma once
// SAVEFILE,FILENAME (the project as a 5.0 file), LOADFILE,FILENAME,WARNING=1
// (a project, through the document's load callback) and NEWFILE,TYPE=PLANE
// (a new task of class PLANE, LAYERS or 3D, through the new-task callback).
// All three are declared with UNDO, so the console takes no snapshot for
// them; they leave no inverse.
//
// The handlers work on CurrentDocument, which the executors set.
//  - LOADFILE loads transactionally: a file that cannot be read leaves the
//    open project untouched and fails (status 2) with the loader's message.
//    WARNING=0 keeps the loader's message boxes quiet.
//  - NEWFILE passes the class TYPE names to the callback. A LAYERS task
//    whose solver solves two-dimensional models only is made all the same,
//    done with a hint saying so (kernel/tasks/layered_tasks.h).
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

void RegisterDocumentCommands();

int Cmd_SAVEFILE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_LOADFILE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_NEWFILE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);

}  // namespace morvis
