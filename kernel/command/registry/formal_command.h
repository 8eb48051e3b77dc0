#pragma once
// Command declarations: what a command is called, which parameters it takes
// with which defaults, whether it writes its own undo text, and its help.
//
// Declaration text: "NAME[,PARAM[=DEFAULT]]...[;FLAG]...", flags "UNDO",
// "INACTIVE" and "REM help text". The whole text is trimmed and upper-cased
// (ASCII letters only) first, so a Latin help text comes out in capitals.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

class tFormalCommand {
 public:
  std::string Name;
  std::uint8_t Active = 1;  // 0 with INACTIVE; stored, never consulted
  tCommandParametersList Parameters;
  std::uint8_t Undo = 0;    // 1 with UNDO: the command writes its inverse
  std::string Help;         // text after REM

  /// "NAME, P1, P2=DEFAULT": a blank after each comma, "=default" only when
  /// the default is not empty.
  std::string GetSyntax() const;
  /// The syntax, then " ->" and the help text when there is one: the line
  /// HELP lists and the help browser's command pages show.
  std::string HelpLine() const;
};

/// Parses a declaration text (see the top of this file).
std::unique_ptr<tFormalCommand> ParseDeclaration(std::string_view text);

/// The declarations, kept in listing order; the latest of a name wins lookups.
class tFCommandList {
 public:
  /// Inserts before the first entry that sorts after it (CompareCommandNames),
  /// so a repeated name lands after the earlier one.
  void Insert(std::unique_ptr<tFormalCommand> command);
  /// The last entry whose name equals `name` byte for byte; nullptr when none.
  tFormalCommand* FindCommand(std::string_view name) const;
  tFormalCommand& GetItem(size_t i) const;
  size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<tFormalCommand>> items_;
};

/// The one list of declarations of the program.
tFCommandList& FormalCommands();

/// Parses a declaration and inserts it into FormalCommands().
void DeclareCommand(std::string_view text);

}  // namespace morvis
