#pragma once
// Commands over user variables: DEF, UNDEF, CLVAR, PRNVAR, EVAL, CONCAT and
// ASSIGNVAR here, the XML ones in xml_commands.h. Every variable holds a text
// in the small XML dialect; "the DEFAULT of X" is its root attribute DEFAULT.
// DEF, UNDEF and CLVAR write undo texts; the others are declared with UNDO
// only to spare them the automatic snapshot.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// Declares and binds DEF .. ASSIGNVAR (the XML commands included).
void RegisterVariableCommands();

int Cmd_DEF(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);
int Cmd_UNDEF(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);
int Cmd_CLVAR(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);
int Cmd_PRNVAR(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_EVAL(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_CONCAT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
int Cmd_ASSIGNVAR(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                  int journalling, std::string& result);

}  // namespace morvis
