#include "kernel/document/undo_object.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "kernel/document/object_2d.h"
#include "kernel/document/sdo_format.h"
#include "kernel/document/sdo_writer.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

std::string Hex8(std::int64_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
  return text;
}

bool IsSnapshotMarker(const std::string& entry) { return SameTextAscii(Trim(entry), kSnapshotMarker); }

// UNDO or REDO, whatever follows the name.
bool IsUndoOrRedoLine(const std::string& line) {
  const std::string trimmed = Trim(line);
  const std::string name = trimmed.substr(0, trimmed.find_first_of(",; "));
  return SameTextAscii(name, "UNDO") || SameTextAscii(name, "REDO");
}

bool SnapshotExists(const std::string& name) {
  try {
    const auto found = FindPathNoCase(name);
    return found && std::filesystem::is_regular_file(*found);
  } catch (const std::exception&) {
    return false;
  }
}

// The lines of an undo entry; CLVAR's inverse holds one DEF per variable.
std::vector<std::string> EntryLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!Trim(line).empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!Trim(line).empty()) lines.push_back(line);
  return lines;
}

// Sets a flag for its lifetime.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

tUndoObject::tUndoObject(Object_2D* document) : document_(document) {}

tUndoObject::~tUndoObject() {
  if (InstalledCommandJournal() == this) SetCommandJournal(nullptr);
  document_ = nullptr;
}

std::string tUndoObject::SnapshotFileName(int n) const {
  namespace fs = std::filesystem;
  fs::path folder = AppDirPath() / "AutoSave";
  if (const auto found = FindPathNoCase(folder))
    folder = *found;
  else
    fs::create_directories(folder);
  return (folder / ("AAS" + Hex8(TaskId.Time) + Hex8(TaskId.Date) + Hex8(n) + ".sdo")).string();
}

void tUndoObject::TakeSnapshot() {
  if (replaying_ || document_ == nullptr) return;
  std::string failure;
  if (!WriteSnapshot(failure)) document_->Console.ShowError("COMMAND", "FAIL", failure);
}

bool tUndoObject::WriteSnapshot(std::string& failure) {
  failure.clear();
  if (document_ == nullptr) return false;
  const int n = SnapshotCount + 1;
  try {
    const std::string name = SnapshotFileName(n);
    // Written while SnapshotCount is still n - 1: restoring it gives the
    // counter and undo log of the moment before this command. Written beside
    // and renamed: a snapshot cut short never takes the name.
    if (!SaveSdoFile(*document_, name, SdoVersion::k50, /*keep_file_name=*/true, &failure)) return false;
  } catch (const std::exception& e) {
    failure = e.what();
    return false;
  }
  SnapshotCount = n;
  UndoLog.emplace_back(kSnapshotMarker);
  return true;
}

void tUndoObject::AddUndoText(const std::string& text) {
  if (replaying_ || Trim(text).empty()) return;
  UndoLog.push_back(text);
}

void tUndoObject::AddToCommandLog(const std::string& line) {
  // A replayed inverse is not a command of the user's: logged, it would take
  // the slot of the command it undid and REDO would replay the inverse.
  if (replaying_ || Trim(line).empty()) return;
  if (!redoing_ && !IsUndoOrRedoLine(line)) undone_ = 0;  // a new command: nothing left to redo
  const size_t position = static_cast<size_t>(std::max(0, UndoLevel));
  last_log_valid_ = true;
  if (CommandLog.size() > position) {
    last_log_appended_ = false;
    last_log_position_ = position;
    last_log_previous_ = CommandLog[position];
    CommandLog[position] = line;
  } else {
    last_log_appended_ = true;
    last_log_position_ = CommandLog.size();
    CommandLog.push_back(line);
  }
  UndoLevel = static_cast<int>(position) + 1;
}

void tUndoObject::TakeBackLastLogEntry() {
  if (!last_log_valid_ || last_log_position_ >= CommandLog.size()) return;
  if (last_log_appended_)
    CommandLog.erase(CommandLog.begin() + static_cast<long>(last_log_position_));
  else
    CommandLog[last_log_position_] = last_log_previous_;
  UndoLevel = static_cast<int>(last_log_position_);
  last_log_valid_ = false;
}

void tUndoObject::ClearCommandLog() {
  CommandLog.clear();
  UndoLevel = 0;
  undone_ = 0;
  last_log_valid_ = false;
}

void tUndoObject::PopUndoText(std::string& text) {
  text.clear();
  if (UndoLog.empty()) return;
  UndoLevel = std::max(0, UndoLevel - 1);
  text = UndoLog.back();
  UndoLog.pop_back();
}

void tUndoObject::NextRedoCommand(std::string& text) {
  text.clear();
  const int position = UndoLevel - 1;
  if (CommandLog.empty() || position < 0 || position >= static_cast<int>(CommandLog.size())) return;
  // The level stays: the replayed line is logged there, right after the
  // command it repeats. Moving it on first left a gap once an undo had
  // reloaded a snapshot (whose log ends at that command), and the next
  // REDO found nothing.
  text = CommandLog[static_cast<size_t>(position)];
}

void tUndoObject::Replay(const std::string& text) {
  if (document_ == nullptr) return;
  for (const std::string& line : EntryLines(text)) {
    int status = 0;
    std::string result;
    document_->Console.ExecCommand(document_, line, status, 1, result);
  }
}

int tUndoObject::Undo(std::string& message, bool own_entry_logged) {
  message.clear();
  // An entry that is itself UNDO or REDO does nothing: a crafted journal
  // must not recurse once per entry.
  if (replaying_ || UndoLog.empty()) return 0;
  if (IsSnapshotMarker(UndoLog.back())) {
    const std::string name = SnapshotCount > 0 ? SnapshotFileName(SnapshotCount) : std::string();
    if (name.empty() || !SnapshotExists(name)) {
      message = FormatText("Отмена невозможна: нет файла автосохранения %s", {name.empty() ? "AAS..." : name});
      return 2;
    }
  }
  // The pop steps back over the UNDO line the console logged; from a command
  // file there is no such line, so the level is moved on first and both ways
  // leave REDO pointing at the undone command.
  if (!own_entry_logged) ++UndoLevel;
  std::string text;
  PopUndoText(text);
  if (text.empty()) return 0;
  // The replayed entry is the undoing itself: nothing it does is pushed.
  {
    const FlagScope replaying(replaying_);
    Replay(text);
  }
  ++undone_;  // after the replay: a snapshot it reloads brings the journals of its time
  return 0;
}

int tUndoObject::Redo(bool own_entry_logged) {
  if (own_entry_logged) TakeBackLastLogEntry();
  if (replaying_ || redoing_) return 0;  // REDO replaying REDO or UNDO: no recursion
  std::string text;
  NextRedoCommand(text);
  if (text.empty()) return 0;
  {
    const FlagScope redoing(redoing_);
    Replay(text);
  }
  if (undone_ > 0) --undone_;
  return 0;
}

bool tUndoObject::CanRedo() const {
  const int position = UndoLevel - 1;
  return undone_ > 0 && position >= 0 && position < static_cast<int>(CommandLog.size());
}

int tUndoObject::RestoreSnapshot(std::string& message) {
  message.clear();
  if (SnapshotCount <= 0 || document_ == nullptr) return 0;
  const std::string name = SnapshotFileName(SnapshotCount);
  if (!SnapshotExists(name)) {
    message = FormatText("Отмена невозможна: нет файла автосохранения %s", {name});
    return 2;
  }
  // The load replaces the journals with those the snapshot holds (counter
  // SnapshotCount - 1); a failed load leaves everything as it was.
  return document_->LoadSnapshot(name, message) ? 0 : 2;
}

}  // namespace morvis
