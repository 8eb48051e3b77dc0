#pragma once
// Commands that take variables apart and put them together as XML trees, and
// move them to and from files: XMLNODE, XMLATTR, XMLLOAD, XMLSAVE.
#include <exception>
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

/// XMLNODE's message for a failure: the exception's class and text.
std::string XmlCommandFailure(const std::exception& e);

int Cmd_XMLNODE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_XMLATTR(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_XMLLOAD(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);
int Cmd_XMLSAVE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                int journalling, std::string& result);

}  // namespace morvis
