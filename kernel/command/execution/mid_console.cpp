/*
 * Takes a command line through a length check, echo, log and execution, in that order, and stops
 * at the first step that refuses it. The other methods pass console output on to the user services
 * or ask the executor whether a command is running.
 */
#include "kernel/command/execution/mid_console.h"

#include <exception>

#include "kernel/command/execution/command_executor.h"
#include "kernel/command/execution/command_journal.h"
#include "kernel/command/execution/command_stop.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/variables/text_bounds.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

constexpr const char* kCommandUnderWay = "Выполняется команда %s: дождитесь её окончания";

}  // namespace

void tMidConsole::ExecCommand(Object_2D* document, const std::string& line, int& status, int journalling,
                              std::string& result) {
  // Lives until the call returns, so the executor and any file it runs count as nested and do not
  // clear a stop requested meanwhile.
  const OutermostWork work;
  // Neither echoed nor logged: the log would keep, and a replay repeat, what
  // the bound refuses.
  if (std::string refusal = CommandLineLengthRefusal(line.size()); !refusal.empty()) {
    // Both early exits set `status` themselves, since the executor is never reached; `result`
    // stays as the caller passed it.
    status = kCommandFailed;
    ShowError("COMMAND", "Invalid Syntax", refusal);
    return;
  }
  EchoCommand(line);
  try {
    // Without an installed journal the line is simply run unlogged. Logging comes before
    // execution, so a line that later fails is in the log as well.
    if (CommandJournal* journal = InstalledCommandJournal()) journal->AddToCommandLog(line);
  } catch (const std::exception& e) {
    // A line that cannot be logged is not run: the journal must stay complete.
    status = kCommandFailed;
    ShowError("COMMAND", "FAIL", e.what());
    return;
  }
  ExecuteJournalled(document, line, status, journalling, result);
}

// ExecCommand does not ask this itself, so a caller that must not start a nested command has to
// check first.
bool tMidConsole::CanExecute() const { return CommandsInProgress() == 0; }

std::string tMidConsole::BusyText() const {
  const std::string name = CommandInProgressName();
  // The name can be empty, and the dots then keep the sentence readable.
  return FormatText(kCommandUnderWay, {name.empty() ? std::string("...") : name});
}

void tMidConsole::EchoCommand(const std::string& line) { Services().EchoCommand(line); }

void tMidConsole::ShowResult(const std::string& text) { Services().AddResult(text); }

void tMidConsole::ShowError(const std::string& source, const std::string& kind, const std::string& text) {
  Services().Beep();
  Services().AddError(source, kind, text);
}

void tMidConsole::ShowOutput(const std::string& title, const std::string& text) {
  Services().AddOutput(title, text);
}

void tMidConsole::Clear() { Services().ClearConsole(); }

void RefreshViews(int flags) { Services().RefreshViews(flags); }

}  // namespace morvis
