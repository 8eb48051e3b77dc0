/*
 * Registers three built-in commands and implements their handlers, which read parameters by name,
 * write their text into `message` and return a status saying how it ended. HELP and SYNTAX only
 * look up the command declarations and hand back text as a hint. WAIT holds its caller in a loop
 * that alternates event processing with short sleeps, until the time is up or a stop is requested.
 */
#include "kernel/command/execution/console_commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/stop_request.h"

namespace morvis {

void RegisterConsoleCommands() {
  DeclareCommand("HELP;REM Выводит список команд");
  RegisterCommandProc("HELP", Cmd_HELP);
  DeclareCommand("SYNTAX,NAME;UNDO");
  RegisterCommandProc("SYNTAX", Cmd_SYNTAX);
  // The default makes a bare WAIT pause for 3 seconds. The parameter name here must match the one
  // Cmd_WAIT reads.
  DeclareCommand("WAIT,DURATION=3;REM Сделать паузу (в секундах)");
  RegisterCommandProc("WAIT", Cmd_WAIT);
}

int Cmd_HELP(tCommandParametersList&, int&, std::string& message, std::string&, int, std::string&) {
  message = "AVAILABLE Commands:\r\n";
  const tFCommandList& commands = FormalCommands();
  for (size_t i = 0; i < commands.Count(); ++i) {
    message += commands.GetItem(i).HelpLine() + "\r\n";
  }
  // The hint status matters: a command file adds a hint's text to its combined message, but not
  // the text of a command that is merely done.
  return kCommandHint;
}

int Cmd_SYNTAX(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::string name = parameters.Value("NAME");
  const tFormalCommand* command = FormalCommands().FindCommand(name);
  if (command == nullptr) {
    message = FormatText("Unknown command %s\r\n", {name});
    return kCommandFailed;
  }
  message = "Command Syntax:\r\n" + command->GetSyntax() + "\r\n";
  if (!command->Help.empty()) message += "->" + command->Help + "\r\n";
  return kCommandHint;
}

int Cmd_WAIT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::optional<long double> duration = ParseReal(parameters.Value("DURATION"));
  if (!duration) throw BadParameterValue(parameters, "DURATION", "a number of seconds");
  // The windows stay responsive: events are processed between short sleeps.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (;;) {
    const std::chrono::duration<long double> elapsed = Clock::now() - start;
    // Written as a negation so that a NaN duration ends the loop too. Zero or a negative number
    // returns at once, before any event is processed.
    if (!(elapsed.count() < *duration)) break;
    Services().ProcessEvents();
    // Checked right after the events, since one of them may have been the user's stop. The message
    // is exactly the stop text, which TellsOnlyStop recognises.
    if (StopRequested()) {
      message = kStoppedMessage;
      return kCommandFailed;
    }
    const long double left = *duration - elapsed.count();
    // Sleeping at most 5 ms keeps the windows and the stop responsive; with 2 ms left it asks for
    // 2 ms only.
    std::this_thread::sleep_for(std::chrono::duration<long double>(std::min<long double>(left, 0.005L)));
  }
  return kCommandDone;
}

}  // namespace morvis
