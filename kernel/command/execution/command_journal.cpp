/*
 * Holds one process-wide journal pointer, null until SetCommandJournal installs one; the journal
 * is never deleted here.
 */
#include "kernel/command/execution/command_journal.h"

namespace morvis {
namespace {

CommandJournal*& Installed() {
  static CommandJournal* journal = nullptr;
  return journal;
}

}  // namespace

CommandJournal* InstalledCommandJournal() { return Installed(); }
void SetCommandJournal(CommandJournal* journal) { Installed() = journal; }

}  // namespace morvis
