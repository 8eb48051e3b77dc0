#pragma once
// What the journalling executor asks of the global document's undo object.
//
// Only lines sent through the console entry (tMidConsole::ExecCommand) are
// journalled. For one such line the executor calls, in this order:
//   AddToCommandLog(line)   always, before parsing;
//   TakeSnapshot()          when journalling is on and the command is declared
//                           without UNDO, before it runs (also for commands
//                           that only read, and also when they then fail);
//   AddUndoText(undo)       when journalling is on and the command is declared
//                           with UNDO, after it ran whatever its status, and
//                           only when its undo text is not blank.
// Command files and automation run through the plain executor and call none
// of these. The undo object installs itself with SetCommandJournal when the
// global document is created; with none installed nothing is journalled.
#include <string>

namespace morvis {

class CommandJournal {
 public:
  virtual ~CommandJournal() = default;
  /// Saves the document so that UNDO can bring it back.
  virtual void TakeSnapshot() = 0;
  /// Records the command line that reverses the command just run.
  virtual void AddUndoText(const std::string& text) = 0;
  /// Records the line as it was sent.
  virtual void AddToCommandLog(const std::string& line) = 0;
};

/// The journal in force, or nullptr.
CommandJournal* InstalledCommandJournal();
/// Installs the journal (not owned); nullptr removes it.
void SetCommandJournal(CommandJournal* journal);

}  // namespace morvis
