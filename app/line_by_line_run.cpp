#include "app/line_by_line_run.h"

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/combined_message.h"
#include "kernel/command/files/command_file.h"
#include "kernel/command/registry/command_handlers.h"

namespace morvis {

int RunCommandFileLineByLine(Object_2D* document, const std::string& file) {
  tMidConsole console;
  // Every failure once, a repeated one with its number, the shown and the
  // counted alike: bounded however long a loop fails.
  CombinedMessage failures;
  const LineObserver each_line = [&](const LineOutcome& line) {
    if (line.status == kCommandHint && !line.message.empty()) console.ShowResult(line.message);
    if (line.status != kCommandFailed) return;
    if (line.Summary()) {  // of failures heard already
      console.ShowError("COMMAND", "FAIL", WithCountedFailures(line.message, line.repeats, line.other_failures));
      return;
    }
    failures.AddFailure(line.message);
    if (line.counted) return;
    console.ShowError("COMMAND", "FAIL",
                      line.repeats_counted ? line.message + "\r\n" + kFailuresCountedNote : line.message);
  };
  std::string message, result;
  const int status = RunCommandFile(console, document, file, message, result, 0, &each_line);
  // The lines' hints are shown already; what no line said when it fails:
  // the file unreadable or unbuilt, or a stop between (or after) commands.
  if (status == kCommandFailed) {
    if (failures.Empty())
      failures.AddFailure(message);
    else if (message.ends_with(kStoppedMessage))
      failures.AddStop();
  }
  ReportCommandFile(console, file, status, status == kCommandFailed ? failures.Text() : std::string());
  return status;
}

}  // namespace morvis
