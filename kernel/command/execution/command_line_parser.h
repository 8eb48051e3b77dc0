#pragma once
// Call lines: "[$VAR=]NAME[,piece]...[;comment]".
//
// The line is trimmed and upper-cased (ASCII letters only) first. A piece is a
// positional value, NAME=value (cut at the first "="), or empty / "=..."
// (the default of the parameter at its position). A value "$X" stands for the
// DEFAULT of user variable X. Positional pieces after a named one continue
// after it. Every declared parameter ends up in the list exactly once: the
// bound ones in piece order, then the defaults of the others.
#include <cstddef>
#include <string>
#include <string_view>

#include "kernel/command/registry/command_parameters.h"
#include "kernel/command/registry/formal_command.h"

namespace morvis {

/// Parses `line` against FormalCommands(). True with an empty name for an
/// empty line. On failure `message` says why: "Command %s not found",
/// "Parameter %d incorrect " (0-based position), "Parameter %s not found ",
/// "Parameter %s given twice" or "Параметр %s не задан".
bool ParseCommandLine(std::string_view line, std::string& name, tCommandParametersList& parameters,
                      std::string& message, std::string& result_variable, int& undo_flag);

/// Binds one trimmed piece at `position` (advanced to the bound parameter's
/// index). False for a piece outside the declaration or a named "$" reference
/// without a value; raises EParListException for an undeclared name.
bool BindActualParameter(std::string_view piece, const tFormalCommand& declaration, size_t& position,
                         tCommandParameter& parameter);

/// Replaces every value "$X" by the DEFAULT of variable X. False at the first
/// one that is undefined or has no DEFAULT; `message` (when given) names it.
bool ResolveVariableReferences(tCommandParametersList& parameters, std::string* message = nullptr);

/// The value that "$X" stands for, or "" (undefined, no DEFAULT, or a text
/// that is not in the XML dialect).
std::string VariableReferenceValue(std::string_view reference);

}  // namespace morvis
