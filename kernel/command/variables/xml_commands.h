#pragma once
// Commands that take variables apart and put them together as XML trees, and
// move them to and from files: XMLNODE, XMLATTR, XMLLOAD, XMLSAVE.
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

int Cmd_XMLNODE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_XMLATTR(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_XMLLOAD(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_XMLSAVE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);

}  // namespace morvis
