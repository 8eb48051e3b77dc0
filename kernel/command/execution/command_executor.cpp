#include "kernel/command/execution/command_executor.h"

#include <atomic>
#include <exception>

#include "kernel/command/execution/command_journal.h"
#include "kernel/command/execution/command_line_parser.h"
#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/variables/text_bounds.h"
#include "kernel/command/variables/variable_list.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

std::string NotProperlyImplemented(const std::string& name, const std::exception& e) {
  if (const auto* memory = dynamic_cast<const std::bad_alloc*>(&e)) return OutOfMemoryText(name, *memory);
  return FormatText("Command %s not properly implemented\r\nRaised Exception %s  as %s",
                    {name, ExceptionClassName(e), e.what()});
}

// Reports a failure that escaped the normal paths; a console that fails
// itself must not turn a reported failure into a crash.
void ReportEscapedFailure(tMidConsole& console, const std::string& text) {
  try {
    console.ShowError("COMMAND", "FAIL", text);
  } catch (...) {
  }
}

// Read from other threads too (the automation's bus thread answers Busy).
std::atomic<int> commands_in_progress = 0;

bool echo_withheld = false;  // of the innermost line running; user-interface thread only
std::string outermost_command;  // user-interface thread only

// Sets whether the line running now has its echo withheld, for as long as
// it lives; the line around it gets its own back.
class EchoScope {
 public:
  explicit EchoScope(bool withheld) : outer_(echo_withheld) { echo_withheld = withheld; }
  ~EchoScope() { echo_withheld = outer_; }
  EchoScope(const EchoScope&) = delete;
  EchoScope& operator=(const EchoScope&) = delete;

 private:
  bool outer_;
};

// Counts one running line for as long as it lives.
class InProgress {
 public:
  InProgress() { outermost_ = ++commands_in_progress == 1; }
  ~InProgress() {
    if (outermost_) outermost_command.clear();
    --commands_in_progress;
  }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
  /// The command's name once parsed, when it is the outermost one.
  void Named(const std::string& name) const {
    if (outermost_) outermost_command = name;
  }

 private:
  bool outermost_ = false;
};

}  // namespace

std::string OutOfMemoryText(const std::string& name, const std::bad_alloc& error) {
  if (dynamic_cast<const CommandOutOfMemory*>(&error) != nullptr) return error.what();
  if (name.empty()) return FormatText("Не хватает памяти (%s)", {ExceptionClassName(error)});
  return FormatText("Не хватает памяти для команды %s (%s)", {name, ExceptionClassName(error)});
}

int CommandsInProgress() { return commands_in_progress.load(); }

bool EchoWithheld() { return echo_withheld; }

std::string CommandInProgressName() { return outermost_command; }

void ExecuteJournalled(Object_2D* document, const std::string& line, int& status, int journalling,
                       std::string& result) {
  const InProgress running;
  const EchoScope echoed(false);  // a typed line is echoed, and so are the files it runs
  tMidConsole console;
  bool handler_returned = false;
  try {
    tCommandParametersList parameters;
    std::string name, message, variable;
    int undo_flag = 0;
    if (std::string refusal = CommandLineLengthRefusal(line.size()); !refusal.empty()) {
      status = kCommandFailed;
      console.ShowError("COMMAND", "Invalid Syntax", refusal);
      return;
    }
    if (!ParseCommandLine(line, name, parameters, message, variable, undo_flag) ||
        !ResolveVariableReferences(parameters, &message)) {
      status = kCommandFailed;
      console.ShowError("COMMAND", "Invalid Syntax", message);
      return;
    }
    running.Named(name);
    tMVCommand* handler = CommandHandlers().FindCommand(name);
    if (handler == nullptr) {
      status = kCommandFailed;
      console.ShowError("COMMAND", "Not implemented", FormatText("Command %s not implemented", {name}));
      return;
    }

    CommandJournal* journal = InstalledCommandJournal();
    if (journalling != 0 && undo_flag == 0 && journal != nullptr) journal->TakeSnapshot();

    std::string undo;
    try {
      CurrentDocument = document;
      int flags = 0;
      status = handler->Execute(parameters, flags, message, undo, journalling, result);
      handler_returned = true;
      RefreshViews(flags);
      if (!variable.empty()) VariableList().SetValue(variable, result);
    } catch (const TextTooLong& refusal) {
      handler_returned = true;
      status = kCommandFailed;
      message = refusal.what();
    } catch (const std::exception& e) {
      handler_returned = true;
      status = kCommandFailed;
      message = NotProperlyImplemented(name, e);
    }

    if (journalling != 0 && undo_flag != 0 && journal != nullptr && !Trim(undo).empty())
      journal->AddUndoText(undo);

    // A stop the user asked for is said as such, without the error box:
    // the command still failed (a command file stops after it).
    if (status == kCommandHint || (status == kCommandFailed && TellsOnlyStop(message)))
      console.ShowResult(message);
    else if (status == kCommandFailed)
      console.ShowError("COMMAND", "FAIL", message);
  } catch (const std::exception& e) {
    if (!handler_returned) status = kCommandFailed;
    ReportEscapedFailure(console, e.what());
  } catch (...) {
    if (!handler_returned) status = kCommandFailed;
    ReportEscapedFailure(console, "Unknown failure while executing " + line);
  }
}

int ExecuteCommandLine(Object_2D* document, const std::string& line, std::string& result, std::string& message,
                       int& flags, int journalling, int refresh, LineEcho echo, bool* out_of_memory) {
  const InProgress running;
  const EchoScope echoed(echo == LineEcho::kWithheld);
  // Refused before any copy is made of it (and not quoted in the message).
  if (std::string refusal = CommandLineLengthRefusal(line.size()); !refusal.empty()) {
    message = std::move(refusal);
    return kCommandFailed;
  }
  tCommandParametersList parameters;
  std::string name, variable;
  int undo_flag = 0;
  if (!ParseCommandLine(line, name, parameters, message, variable, undo_flag)) {
    message = "Syntax error in " + line;
    return kCommandFailed;
  }
  if (!ResolveVariableReferences(parameters)) {
    message = "Cannot resolve variable in " + line;
    return kCommandFailed;
  }
  if (name.empty()) {
    message.clear();
    result.clear();
    return kCommandDone;
  }
  tMVCommand* handler = CommandHandlers().FindCommand(name);
  if (handler == nullptr) {
    message = FormatText("Command %s not implemented", {name});
    return kCommandFailed;
  }
  running.Named(name);

  // Echoed before it runs: what the command prints meanwhile (a solver's
  // output) follows its own line, not the one before.
  if (echo == LineEcho::kShown) tMidConsole().EchoCommand(line);
  try {
    CurrentDocument = document;
    flags = 0;
    std::string undo;  // nothing journals a command run from a file
    const int status = handler->Execute(parameters, flags, message, undo, journalling, result);
    if (!variable.empty()) VariableList().SetValue(variable, result);
    if (refresh != 0) RefreshViews(flags);
    return status;
  } catch (const TextTooLong& refusal) {  // the "$" variable would be too long
    message = refusal.what();
    return kCommandFailed;
  } catch (const std::bad_alloc& e) {
    if (out_of_memory != nullptr) *out_of_memory = true;
    message = OutOfMemoryText(name, e);
    return kCommandFailed;
  } catch (const std::exception& e) {
    message = NotProperlyImplemented(name, e);
    return kCommandFailed;
  }
}

}  // namespace morvis
