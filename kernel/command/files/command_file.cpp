#include "kernel/command/files/command_file.h"

#include <exception>

#include "kernel/command/execution/command_stop.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/files/composite_command.h"
#include "kernel/command/files/user_file.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/variables/text_bounds.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

// Files running now, the start-up one included.
int& RunningFiles() {
  static int depth = 0;
  return depth;
}

struct LongLine {
  long long number = 0;  // 1-based; 0: none
  size_t length = 0;
};

// The first line longer than a call line may be (CR LF, LF or CR end a line,
// as SplitTextLines reads them).
LongLine FirstTooLongLine(std::string_view bytes) {
  long long number = 1;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r';
    if (!end) continue;
    if (i - start > kMaxCommandLineLength) return {number, i - start};
    if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
    ++number;
  }
  return {};
}

class DepthGuard {
 public:
  DepthGuard() { ++RunningFiles(); }
  ~DepthGuard() { --RunningFiles(); }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Reads, builds and runs the file; `ran` tells whether any command ran.
int ReadBuildAndRun(tMidConsole& console, Object_2D* document, const std::string& file_name, std::string& message,
                    std::string& result, int& flags, bool& ran, bool* out_of_memory) {
  if (RunningFiles() >= kMaxCommandFileDepth) {
    message = FormatText("Command files nested deeper than %d levels: %s", {kMaxCommandFileDepth, file_name});
    return kCommandFailed;
  }
  DepthGuard guard;

  const std::optional<std::string> bytes = ReadUserFile(file_name);
  if (!bytes) {
    message = FormatText("Cannot open file %s", {file_name});
    return kCommandFailed;
  }
  // A NUL byte is in no text (a binary file, a UTF-16 one, a file zeroed by
  // a crash): running what the rest of it happens to hold would be a guess.
  if (bytes->find('\0') != std::string::npos) {
    message = FormatText("File %s is not a text file", {file_name});
    return kCommandFailed;
  }
  // A line beyond the bound is refused before the file is split into its
  // lines, the copies of it that running it would make.
  if (const LongLine longest = FirstTooLongLine(*bytes); longest.number != 0) {
    message =
        FormatText("Файл %s, строка %d: %s", {file_name, longest.number, CommandLineLengthRefusal(longest.length)});
    return kCommandFailed;
  }
  const std::vector<std::string> lines = SplitTextLines(*bytes);

  message.clear();
  size_t line = 0;
  bool ok = false;
  std::string od_condition;
  int else_flag = 0;
  const auto tree =
      tCompositeCommand::BuildTree(lines, line, ok, od_condition, else_flag, tCompositeCommand::kTopLevel);
  if (!ok) {
    message = FormatText("Error JvParsing file %s in line %d", {file_name, static_cast<long long>(line + 1)});
    return kCommandFailed;
  }
  ran = true;
  return RunCompositeCommand(console, tree.get(), document, result, message, flags, out_of_memory);
}

}  // namespace

int RunCommandFile(tMidConsole& console, Object_2D* document, const std::string& file_name, std::string& message,
                   std::string& result, int report, const LineObserver* observer, bool* out_of_memory) {
  const OutermostWork work;
  const ScopedLineObserver heard(observer);
  int status = kCommandFailed;
  int flags = 0;
  bool ran = false;
  try {
    status = ReadBuildAndRun(console, document, file_name, message, result, flags, ran, out_of_memory);
  } catch (...) {
    message = "Ошибка выполнения комманд";
    status = kCommandFailed;
  }
  if (report != 0) {
    // A file that could not be read or built is reported too: from the
    // command line nobody else would tell the user.
    try {
      if (ran) RefreshViews(flags);
      ReportCommandFile(console, file_name, status, message);
    } catch (...) {
      message = "Ошибка выполнения комманд";
      status = kCommandFailed;
    }
  }
  return status;
}

void ReportCommandFile(tMidConsole& console, const std::string& file_name, int status, const std::string& message) {
  if (status == kCommandDone)
    console.ShowResult(FormatText("File %s executed succesfully", {file_name}));
  else if (status == kCommandHint && message.empty())
    console.ShowResult(FormatText("File %s executed with hints", {file_name}));
  else if (status == kCommandHint)
    console.ShowResult(FormatText("File %s executed with hints: \r\n%s", {file_name, message}));
  else if (TellsOnlyStop(message))  // the user's stop: no error box
    console.ShowResult(FormatText("File %s stopped: %s", {file_name, message}));
  else
    console.ShowError("COMMANDFILE", "Execution Error",
                      FormatText("File %s executed with errors: %s", {file_name, message}));
}

}  // namespace morvis
