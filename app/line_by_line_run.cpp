#include "app/line_by_line_run.h"

#include <vector>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/registry/command_handlers.h"

namespace morvis {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

}  // namespace

int RunCommandFileLineByLine(Object_2D* document, const std::string& file) {
  tMidConsole console;
  std::vector<std::string> failures;
  const LineObserver each_line = [&](const LineOutcome& line) {
    if (line.status == kCommandHint && !line.message.empty()) console.ShowResult(line.message);
    if (line.status == kCommandFailed) {
      console.ShowError("COMMAND", "FAIL", line.message);
      failures.push_back(line.message);
    }
  };
  std::string message, result;
  const int status = RunCommandFile(console, document, file, message, result, 0, &each_line);
  // The lines' hints are shown already; what no line said when it fails:
  // the file unreadable or unbuilt, or a stop between (or after) commands.
  if (status == kCommandFailed) {
    if (failures.empty())
      failures.push_back(message);
    else if (message.ends_with(kStoppedMessage) && !failures.back().ends_with(kStoppedMessage))
      failures.push_back(kStoppedMessage);
  }
  ReportCommandFile(console, file, status, status == kCommandFailed ? Joined(failures) : std::string());
  return status;
}

}  // namespace morvis
