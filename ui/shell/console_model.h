#pragma once
// The command console without its window: the texts of its three pages, the
// edit line with its keys, and the running of a typed line. The window
// (TMVConsole) shows this state and forwards its events here.
//
// Page texts use "\n" line breaks; a line break inside a message ("\r\n" of the
// kernel's texts) is shown as one. The command and output pages put the newest
// line at the top, the history page at the bottom.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_replace.h"

namespace morvis {

/// Runs one command line typed in the console. The shell binds it to
/// tMidConsole::ExecCommand with journalling on; it sets the status (0 done,
/// 1 hint, 2 failed) and the command's result text, and echoes, journals and
/// reports errors itself.
using ConsoleExecutor = std::function<void(const std::string& line, int& status, std::string& result)>;

enum ConsolePage : int { kCommandPage = 0, kLogPage = 1, kOutputPage = 2 };

/// What changed, for the window to show.
enum class ConsoleChange {
  kPages,        // a page text
  kEditLine,     // the edit line's text
  kCurrentPage,  // the page shown
  kCaretsToEnd,  // an error was reported: command and output carets to the end
};

class ConsoleModel {
 public:
  // What the kernel's console object writes (through the user services).
  /// "Command> " + line at the top of the command page; line at the end of the history.
  void EchoCommand(const std::string& line);
  /// "Result> " + text at the top of the command page.
  void AddResult(const std::string& text);
  /// title + ": " + text at the top of the output page and on standard output.
  void AddOutput(const std::string& title, const std::string& text);
  /// The error line at the end of the output page, on standard output and at
  /// the top of the command page, then the box "MORVIS Error occured in ...".
  void AddError(const std::string& where, const std::string& kind, const std::string& message);
  /// Empties the three pages and the edit line and shows the command page.
  void ClearAll();
  /// Empties the command page only (CLS).
  void ClearCommandMemo();
  /// The warning sound of a line the console will not run.
  void RefuseCommand();

  const std::string& CommandText() const { return command_text_; }
  const std::string& LogText() const { return log_text_; }
  const std::string& OutputText() const { return output_text_; }
  /// Text of a page; a page number other than the three throws std::logic_error.
  const std::string& PageText(int page) const;

  /// Lines of the history page (a final line break opens no new line).
  int LogLineCount() const;
  /// Line `index` (0-based) of the history; empty outside 0 .. count-1.
  std::optional<std::string> LogLine(int index) const;

  int CurrentPage() const { return current_page_; }
  void SetCurrentPage(int page);

  // The edit line and its keys.
  const std::string& EditLine() const { return edit_line_; }
  void SetEditLine(const std::string& text);
  /// Enter or "Выполнить": runs the edit line (nothing for blanks), unless
  /// `confirm_line` says no, which leaves the line in the edit line. A line
  /// the kernel's console object refuses (tMidConsole::CanExecute: another
  /// command is under way) sounds, says why at the top of the command page
  /// and stays in the edit line too.
  void RunEditLine();
  /// Esc: empties the edit line.
  void EscapeEditLine();
  /// Up arrow: the last history line into the edit line (always the last one).
  void RecallLastLogLine();
  /// Double click on history line `index`: that line into the edit line, not run.
  void PickLogLine(int index);
  /// "Из файла ...": runs the command file through "RUN," + its name, unless
  /// `confirm_command_file` says no; refused as a typed line is while
  /// another command is under way.
  void RunCommandFile(const std::string& file_name);
  /// "Стоп": the running command file ends before its next command, a
  /// program it waits for is killed; nothing happens when nothing runs.
  void RequestStop();

  /// "Отображать данные": a command's result text is shown as an XML tree.
  void SetShowData(bool on) { show_data_ = on; }

  void SetExecutor(ConsoleExecutor executor) { executor_ = std::move(executor); }

  /// Called after every change, for the window.
  std::function<void(ConsoleChange)> on_change;
  /// Asked before a command file chosen with "Из файла ..." runs (the main
  /// window asks the user when the file would drop work: unsaved changes, a
  /// solution); false
  /// runs nothing. None: every file runs.
  std::function<bool(const std::string& file_name)> confirm_command_file;
  /// Asked before a typed line runs (the main window asks the user when the
  /// line would drop work, as for a file); false runs nothing. None: every
  /// line runs.
  std::function<bool(const std::string& line)> confirm_line;

 private:
  /// Whether a line of the user's may run now; says why not when it may not.
  bool MayRunNow();
  /// Sends one line through the executor; an exception escaping it is reported.
  void Execute(const std::string& line);
  void Changed(ConsoleChange change);

  std::string command_text_;
  std::string log_text_;
  std::string output_text_;
  std::string edit_line_;
  int current_page_ = kCommandPage;
  bool show_data_ = false;
  ConsoleExecutor executor_;
};

/// "В файл ...": writes `selected` (or `whole` when the selection is blank)
/// and one line break to `file`, replacing it. False, with why, when it
/// cannot be written.
FileReplaceOutcome SaveConsoleText(const std::filesystem::path& file, const std::string& selected,
                                   const std::string& whole);

}  // namespace morvis
