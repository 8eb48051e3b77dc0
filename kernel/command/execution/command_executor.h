#pragma once
// The two executors of call lines.
//
// Both refuse a line longer than kMaxCommandLineLength before they parse it,
// and a "$" variable whose text would be too long (variables/text_bounds.h).
//
// ExecuteJournalled: the console and window path (reached through
// tMidConsole::ExecCommand). For one line, in this order: parse and resolve
// "$" references (failure: console error "COMMAND" / "Invalid Syntax"), find
// the handler (none: "Not implemented"), snapshot when journalling and the
// command is declared without UNDO, set CurrentDocument, run, RefreshViews
// (always), store the result in the "$" variable, record the undo text when
// journalling and declared with UNDO, report status 1 as a result line and 2
// as an error "COMMAND" / "FAIL".
//
// ExecuteCommandLine: the command-file and automation path. No snapshot, no
// log, no undo text; it returns status, message and result to its caller and
// echoes the line before the handler runs, so that what the command prints
// while it runs follows its line, unless its caller withholds the echo.
#include <new>
#include <string>

namespace morvis {

class Object_2D;

void ExecuteJournalled(Object_2D* document, const std::string& line, int& status, int journalling,
                       std::string& result);

/// Whether ExecuteCommandLine echoes its line: a command file's loop
/// withholds the echo of a line that keeps failing (its failure names it).
enum class LineEcho { kShown, kWithheld };

/// Returns the status; `flags` receives the handler's refresh flags, which
/// are passed to RefreshViews only when `refresh` is non-zero. A handler
/// that ran out of memory (std::bad_alloc) fails with OutOfMemoryText and
/// sets `out_of_memory` when given: nothing sound can follow it in a file.
int ExecuteCommandLine(Object_2D* document, const std::string& line, std::string& result, std::string& message,
                       int& flags, int journalling, int refresh, LineEcho echo = LineEcho::kShown,
                       bool* out_of_memory = nullptr);

/// A command that ran out of memory and says where: a RUN whose file ended
/// so raises it with that file's message, so the file around it ends too.
class CommandOutOfMemory : public std::bad_alloc {
 public:
  explicit CommandOutOfMemory(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

/// What a command `name` that met `error` says: a CommandOutOfMemory's own
/// text, else "Не хватает памяти для команды MESH (bad_alloc)" ("Не хватает
/// памяти (bad_alloc)" without a name).
std::string OutOfMemoryText(const std::string& name, const std::bad_alloc& error);

/// True while the innermost line either executor is running was run with its
/// echo withheld: a command file it runs (RUN) withholds its lines' echoes
/// too. A line that arrives while it lets the windows process events (WAIT,
/// a solver run), typed or from automation, is a line of its own: it and
/// the files it runs are echoed.
bool EchoWithheld();

/// How many lines either executor is running right now: 0 between commands,
/// more than 1 when a line arrived while another one let the windows process
/// events (WAIT, a solver run) and ran inside it. Callers from outside the
/// program refuse to start a line while this is not 0. Any thread may ask.
int CommandsInProgress();

/// The name of the outermost command under way ("SOLVE", "RUN"), empty
/// between commands. User-interface thread only.
std::string CommandInProgressName();

}  // namespace morvis
