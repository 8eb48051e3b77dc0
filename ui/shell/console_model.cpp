/*
 * Holds the console's state as plain text and reports each kind of change through on_change, so a
 * view can redraw from it. Command lines pass MayRunNow and an optional confirmation before
 * Execute hands them to executor_. Results go to the command page, and exceptions become error
 * entries. The command page grows at the top and the log at the end, which is why recalling takes
 * the last log line.
 */
#include "ui/shell/console_model.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/execution/mid_console.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/services/console_line.h"
#include "kernel/services/user_services.h"
#include "platform/file_replace.h"
#include "platform/format_text.h"
#include "platform/stop_request.h"
#include "platform/text_case.h"
#include "ui/resources/console_texts.h"

namespace morvis {
namespace {

// The kernel's texts carry Windows line breaks; a page shows each as one.
std::string PlainBreaks(std::string text) {
  // Only the "\r" is erased, so the search goes on from the "\n" that moved into its place. A "\r"
  // without a "\n" after it stays.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

// Start offsets of the lines of a page text; a final "\n" opens no line.
std::vector<size_t> LineStarts(const std::string& text) {
  std::vector<size_t> starts;
  if (text.empty()) return starts;
  starts.push_back(0);
  // The loop stops before the last character, so a closing break adds no start: "A\nB\n" gives 0
  // and 2.
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  return starts;
}

}  // namespace

void ConsoleModel::EchoCommand(const std::string& line) {
  const std::string shown = PlainBreaks(line);
  command_text_ = texts::kCommandPrefix + shown + "\n" + command_text_;
  // The log is one text that LineStarts splits at breaks, so a command containing a break is
  // counted and recalled as separate lines.
  log_text_ += shown + "\n";
  Changed(ConsoleChange::kPages);
}

void ConsoleModel::AddResult(const std::string& text) {
  command_text_ = texts::kResultPrefix + PlainBreaks(text) + "\n" + command_text_;
  Changed(ConsoleChange::kPages);
}

void ConsoleModel::AddOutput(const std::string& title, const std::string& text) {
  const std::string line = title + ": " + text;
  output_text_ = PlainBreaks(line) + "\n" + output_text_;
  Changed(ConsoleChange::kPages);
  WriteOemLine(line);
}

void ConsoleModel::AddError(const std::string& where, const std::string& kind, const std::string& message) {
  const std::string line = FormatText(texts::kErrorLine, {where, kind, message});
  const std::string shown = PlainBreaks(line) + "\n";
  output_text_ += shown;
  WriteOemLine(line);
  command_text_ = shown + command_text_;
  // The pages show the error while its box is up.
  Changed(ConsoleChange::kPages);
  // The text is stored and announced before this call, and the carets are moved only once it
  // returns.
  Services().MessageBox(FormatText(texts::kErrorText, {kind, message}), FormatText(texts::kErrorCaption, {where}),
                        MessageButtons::Ok, MessageKind::Error);
  Changed(ConsoleChange::kCaretsToEnd);
}

void ConsoleModel::ClearAll() {
  // The log goes too, so RecallLastLogLine finds nothing afterwards. All fields are reset before
  // the first notification, so a listener never sees a half-cleared model.
  command_text_.clear();
  log_text_.clear();
  output_text_.clear();
  edit_line_.clear();
  current_page_ = kCommandPage;
  Changed(ConsoleChange::kPages);
  Changed(ConsoleChange::kEditLine);
  Changed(ConsoleChange::kCurrentPage);
}

void ConsoleModel::ClearCommandMemo() {
  command_text_.clear();
  Changed(ConsoleChange::kPages);
}

void ConsoleModel::RefuseCommand() { Services().Beep(); }

// Returns a reference to the live text, which later additions change; copy it to keep a snapshot.
// A number that is not one of the three pages throws.
const std::string& ConsoleModel::PageText(int page) const {
  switch (page) {
    case kCommandPage: return command_text_;
    case kLogPage: return log_text_;
    case kOutputPage: return output_text_;
  }
  throw std::logic_error(texts::kNoSuchPage);
}

int ConsoleModel::LogLineCount() const { return static_cast<int>(LineStarts(log_text_).size()); }

std::optional<std::string> ConsoleModel::LogLine(int index) const {
  const std::vector<size_t> starts = LineStarts(log_text_);
  if (index < 0 || index >= static_cast<int>(starts.size())) return std::nullopt;
  const size_t begin = starts[static_cast<size_t>(index)];
  const size_t end = log_text_.find('\n', begin);
  // With the log "A\nB\n", index 1 begins at 2 and ends at the break at 3, which gives "B" without
  // its break.
  return log_text_.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void ConsoleModel::SetCurrentPage(int page) {
  if (page == current_page_) return;
  current_page_ = page;
  Changed(ConsoleChange::kCurrentPage);
}

void ConsoleModel::SetEditLine(const std::string& text) {
  // An unchanged text sends no notification, so a view that writes the same text back while
  // handling the change does not set off another round.
  if (text == edit_line_) return;
  edit_line_ = text;
  Changed(ConsoleChange::kEditLine);
}

bool ConsoleModel::MayRunNow() {
  // Execute calls executor_ without testing it, so each path to Execute has to pass this check
  // first.
  if (!executor_) {
    RefuseCommand();
    return false;
  }
  const tMidConsole console;
  if (console.CanExecute()) return true;
  // A command under way lets the windows work while it waits: what is typed
  // now waits for it, and the user is told why.
  RefuseCommand();
  AddResult(console.BusyText());
  return false;
}

void ConsoleModel::RunEditLine() {
  // A copy is needed because the edit line is emptied before the command runs. Emptying comes
  // after the confirmation, so a refused line stays there for editing.
  const std::string line = edit_line_;
  if (Trim(line).empty()) return;
  // Nothing to run it now: keep the line rather than drop it silently.
  if (!MayRunNow()) return;
  if (confirm_line && !confirm_line(line)) return;
  SetEditLine("");
  Execute(line);
}

void ConsoleModel::EscapeEditLine() { SetEditLine(""); }

void ConsoleModel::RecallLastLogLine() {
  const int count = LogLineCount();
  if (count > 0) SetEditLine(*LogLine(count - 1));
}

void ConsoleModel::PickLogLine(int index) {
  if (const std::optional<std::string> line = LogLine(index)) SetEditLine(*line);
}

void ConsoleModel::RunCommandFile(const std::string& file_name) {
  // Asked before the confirmation, so the user is not questioned about a file that cannot run now.
  if (!MayRunNow()) return;
  if (confirm_command_file && !confirm_command_file(file_name)) return;
  Execute(texts::kRunFileCommand + file_name);
}

// The namespace is spelled out because the bare name would find this method and call itself
// without end.
void ConsoleModel::RequestStop() { morvis::RequestStop(); }

void ConsoleModel::Execute(const std::string& line) {
  int status = 0;
  std::string result;
  try {
    // Whatever the executor throws is caught here and shown as an error, so it does not reach the
    // view that started the command.
    executor_(line, status, result);
  } catch (const std::exception& e) {
    AddError(texts::kExecuteWhere, ExceptionClassName(e), FormatText(texts::kExecuteCrashed, {line}));
    return;
  } catch (...) {
    AddError(texts::kExecuteWhere, "unknown", FormatText(texts::kExecuteCrashed, {line}));
    return;
  }
  // A command without result text adds nothing to the page, and neither does any command while
  // show_data_ is off.
  if (result.empty() || !show_data_) return;
  std::string tree;
  try {
    tree = FormatXMLTree(result);
  } catch (const std::exception&) {
    tree = result;  // not XML: show the text as the command gave it
  }
  AddResult(tree);
}

void ConsoleModel::Changed(ConsoleChange change) {
  // The callback is optional, so the model also works with no view attached.
  if (on_change) on_change(change);
}

FileReplaceOutcome SaveConsoleText(const std::filesystem::path& file, const std::string& selected,
                                   const std::string& whole) {
  // A selection of nothing but white space counts as none, and the whole text is saved. Trimming
  // serves only this test; a real selection is written with its outer spaces.
  const std::string& text = Trim(selected).empty() ? whole : selected;
  // Beside and renamed: a write the disk cuts short keeps the earlier file.
  return ReplaceFileContents(file, text + '\n');
}

}  // namespace morvis
