/*
 * Turns declaration texts into command records and keeps them in one sorted list. DeclareCommand
 * parses a text and hands the record to the program-wide list, which owns it from then on. Parsing
 * cuts at semicolons before commas: what stands before the first semicolon gives the name and
 * parameters, the rest the flags. GetSyntax and HelpLine build display text back from the record.
 */
#include "kernel/command/registry/formal_command.h"

#include "kernel/command/registry/command_names.h"
#include "kernel/global/internal_error.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// Splits at every `separator`; an empty text gives one empty piece.
std::vector<std::string> SplitAll(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    // After a separator at the very end, start equals the text's size, and substr then yields a
    // last empty piece instead of throwing.
    start = at + 1;
  }
}

void ApplyFlag(const std::string& token, tFormalCommand& command) {
  if (token == "INACTIVE") {
    command.Active = 0;
  } else if (token == "UNDO") {
    command.Undo = 1;
  } else if (token.compare(0, 3, "REM") == 0) {
    // In "REM SHOW ALL" the blank is at 3 and Help becomes "SHOW ALL". A semicolon ends the help,
    // as the text is already split there.
    const size_t blank = token.find(' ');
    command.Help = blank == std::string::npos ? std::string() : token.substr(blank + 1);
  }
}

}  // namespace

std::string tFormalCommand::GetSyntax() const {
  std::string syntax = Name;
  for (size_t i = 0; i < Parameters.Count(); ++i) {
    const tCommandParameter& p = Parameters.GetItem(i);
    syntax += ", " + p.Name;
    if (!p.Default.empty()) syntax += "=" + p.Default;
  }
  return syntax;
}

std::string tFormalCommand::HelpLine() const {
  return Help.empty() ? GetSyntax() : GetSyntax() + " ->" + Help;
}

std::unique_ptr<tFormalCommand> ParseDeclaration(std::string_view text) {
  auto command = std::make_unique<tFormalCommand>();
  const std::string upper = AsciiUpper(Trim(text));
  const size_t semicolon = upper.find(';');
  // Without a semicolon the position is npos and the whole text is taken; "DEF,A,B=1;UNDO" leaves
  // "DEF,A,B=1".
  const std::string head = upper.substr(0, semicolon);

  const size_t comma = head.find(',');
  // Trimmed: call lines are trimmed around the name, so "DEF ,X" must declare DEF.
  command->Name = Trim(head.substr(0, comma));
  if (comma != std::string::npos) {
    for (const std::string& piece : SplitAll(std::string_view(head).substr(comma + 1), ',')) {
      // Only the first equals sign separates, so "P=A=B" gives P the default "A=B".
      const size_t equals = piece.find('=');
      if (equals == std::string::npos)
        command->Parameters.Add(piece, "");
      else
        command->Parameters.Add(piece.substr(0, equals), piece.substr(equals + 1));
    }
  }
  if (semicolon != std::string::npos) {
    for (const std::string& token : SplitAll(std::string_view(upper).substr(semicolon + 1), ';'))
      ApplyFlag(token, *command);
  }
  return command;
}

void tFCommandList::Insert(std::unique_ptr<tFormalCommand> command) {
  auto at = items_.begin();
  while (at != items_.end() && CompareCommandNames((*at)->Name, command->Name) <= 0) ++at;
  // Only the owning pointers shift, so a pointer from FindCommand survives later inserts.
  items_.insert(at, std::move(command));
}

tFormalCommand* tFCommandList::FindCommand(std::string_view name) const {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i]->Name == name) return items_[i].get();
  return nullptr;
}

tFormalCommand& tFCommandList::GetItem(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Command", static_cast<long long>(i));
  return *items_[i];
}

tFCommandList& FormalCommands() {
  // Built on the first call, so declarations made during static initialisation find it ready.
  static tFCommandList list;
  return list;
}

void DeclareCommand(std::string_view text) { FormalCommands().Insert(ParseDeclaration(text)); }

}  // namespace morvis
