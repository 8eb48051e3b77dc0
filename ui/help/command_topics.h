#pragma once
// The help pages of the command language, made from the command registry
// itself, so that they and HELP always say the same: the index lists every
// declaration's HelpLine in registry order, a command's page gives its
// HelpLine and its parameters with their defaults. Pages are HTML for the
// help window's viewer; a command is linked as "command:NAME".
#include <string>
#include <vector>

namespace morvis {

class tFormalCommand;

/// `text` with the characters HTML reserves written as entities.
std::string HtmlEscaped(const std::string& text);

/// The names of the declared commands in registry order, each once.
std::vector<std::string> DeclaredCommandNames();

/// The index page of all commands.
std::string CommandIndexPage();

/// The page of one command (the declaration that lookups find).
std::string CommandPage(const tFormalCommand& command);

/// The address of a command's page, and the name in such an address ("" when
/// it is not one).
std::string CommandPageAddress(const std::string& name);
std::string CommandOfPageAddress(const std::string& address);

}  // namespace morvis
