#include "kernel/document/project/undo_object.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>

#include "kernel/command/execution/command_executor.h"
#include "kernel/document/format/sdo_format.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/document/project/snapshot_supplement.h"
#include "platform/app_dir.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/machine_memory.h"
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

std::size_t DefaultUndoMemoryBudget() {
  // Read once: the machine's memory does not change under a session.
  static const std::size_t budget =
      static_cast<std::size_t>(std::min<std::uint64_t>(kDefaultUndoMemoryBudget, MemoryBoundNow() / 4));
  return budget;
}

tUndoObject::tUndoObject(Object_2D* document) : document_(document), memory_budget_(DefaultUndoMemoryBudget()) {}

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
  KeepSupplement(n);
  SnapshotCount = n;
  AlignUndoneLines();
  UndoLog.emplace_back(kSnapshotMarker);
  undoes_.push_back(last_logged_);
  if (!redoing_) redo_.clear();  // a new change: what was undone stays undone
  return true;
}

void tUndoObject::AddUndoText(const std::string& text) {
  if (replaying_ || Trim(text).empty()) return;
  AlignUndoneLines();
  UndoLog.push_back(text);
  undoes_.push_back(last_logged_);
  if (!redoing_) redo_.clear();
}

void tUndoObject::AddToCommandLog(const std::string& line) {
  // A replayed inverse is not a command of the user's: logged, it would take
  // the slot of the command it undid. UNDO and REDO move through the log.
  if (replaying_ || Trim(line).empty() || IsUndoOrRedoLine(line)) return;
  const size_t position = static_cast<size_t>(std::max(0, UndoLevel));
  if (CommandLog.size() > position)
    CommandLog[position] = line;
  else
    CommandLog.push_back(line);
  last_logged_ = {line, static_cast<int>(position)};
  UndoLevel = static_cast<int>(position) + 1;
}

void tUndoObject::ClearUndoLog() {
  UndoLog.clear();
  undoes_.clear();
  redo_.clear();
  // Reloading a snapshot clears the document first: what was kept beside the
  // snapshots is what it is about to put back.
  if (document_ == nullptr || !document_->LoadingSnapshot()) kept_.clear();
}

void tUndoObject::KeepSupplement(int n) {
  if (document_ == nullptr) return;
  std::erase_if(kept_, [&](const KeptSupplement& k) { return k.task == TaskId && k.number >= n; });
  const SnapshotSupplement* previous = kept_.empty() ? nullptr : kept_.back().supplement.get();
  kept_.push_back({TaskId, n, SnapshotSupplement::Take(*document_, previous, memory_budget_)});
  KeepWithinBudget();
}

std::shared_ptr<SnapshotSupplement> tUndoObject::KeptFor(int n) const {
  for (const KeptSupplement& k : kept_)
    if (k.task == TaskId && k.number == n) return k.supplement;
  return nullptr;
}

std::size_t tUndoObject::KeptBytes() const {
  std::set<const void*> counted;
  std::size_t bytes = 0;
  for (const KeptSupplement& k : kept_) {
    if (const MeshCopy* mesh = k.supplement->Mesh().get(); mesh != nullptr && counted.insert(mesh).second)
      bytes += mesh->Bytes();
    if (const ModelRecords* records = k.supplement->Records().get();
        records != nullptr && counted.insert(records).second)
      bytes += records->Bytes();
  }
  return bytes;
}

void tUndoObject::SetMemoryBudget(std::size_t bytes) {
  memory_budget_ = bytes;
  KeepWithinBudget();
}

void tUndoObject::KeepWithinBudget() {
  // The copies of the oldest snapshot go first, each from every snapshot that
  // shares it; those of the newest stay (the next Undo needs them, and a
  // mesh larger than the whole budget was never copied).
  if (kept_.empty()) return;
  const SnapshotSupplement& newest = *kept_.back().supplement;
  for (auto oldest = kept_.begin(); KeptBytes() > memory_budget_ && oldest + 1 < kept_.end(); ++oldest) {
    SnapshotSupplement& s = *oldest->supplement;
    if (const MeshCopy* mesh = s.Mesh().get(); mesh != nullptr && mesh != newest.Mesh().get())
      for (KeptSupplement& k : kept_)
        if (k.supplement->Mesh().get() == mesh) k.supplement->DropMesh();
    if (KeptBytes() <= memory_budget_) return;
    if (const ModelRecords* records = s.Records().get(); records != nullptr && records != newest.Records().get())
      for (KeptSupplement& k : kept_)
        if (k.supplement->Records().get() == records) k.supplement->DropRecords();
  }
}

void tUndoObject::ClearCommandLog() {
  CommandLog.clear();
  UndoLevel = 0;
  last_logged_ = {};
}

void tUndoObject::AlignUndoneLines() {
  if (undoes_.size() > UndoLog.size())
    undoes_.resize(UndoLog.size());
  else if (undoes_.size() < UndoLog.size())
    undoes_.insert(undoes_.begin(), UndoLog.size() - undoes_.size(), LoggedLine{});
}

void tUndoObject::PopUndoText(std::string& text) {
  text.clear();
  if (UndoLog.empty()) return;
  AlignUndoneLines();
  UndoLevel = std::max(0, UndoLevel - 1);
  text = UndoLog.back();
  UndoLog.pop_back();
  undoes_.pop_back();
}

int tUndoObject::Replay(const std::string& text) {
  int worst = 0;
  if (document_ == nullptr) return worst;
  for (const std::string& line : EntryLines(text)) {
    int status = 0;
    std::string result;
    // The marker is the journal's own, no line of the user's: it reloads the
    // snapshot without being echoed into the console's history.
    if (IsSnapshotMarker(line))
      ExecuteJournalled(document_, line, status, 1, result);
    else
      document_->Console.ExecCommand(document_, line, status, 1, result);
    worst = std::max(worst, status);
  }
  return worst;
}

int tUndoObject::Undo(std::string& message) {
  message.clear();
  // An entry that is itself UNDO or REDO does nothing: a crafted journal
  // must not recurse once per entry.
  if (replaying_ || redoing_ || UndoLog.empty()) return 0;
  if (IsSnapshotMarker(UndoLog.back())) {
    const std::string name = SnapshotCount > 0 ? SnapshotFileName(SnapshotCount) : std::string();
    if (name.empty() || !SnapshotExists(name)) {
      message = FormatText("Отмена невозможна: нет файла автосохранения %s", {name.empty() ? "AAS..." : name});
      return 2;
    }
  }
  AlignUndoneLines();
  const LoggedLine undone = undoes_.back();
  std::string text;
  PopUndoText(text);
  if (text.empty()) return 0;
  // A snapshot reloaded by the replay brings the journals of its own moment
  // and a load empties what is kept beside them: the log as it stands now
  // holds every undone command, so it and the redo lines are kept.
  std::vector<std::string> log = CommandLog;
  std::vector<LoggedLine> undoes = undoes_;
  std::vector<LoggedLine> redo = redo_;
  const int level = undone.position >= 0 ? undone.position : UndoLevel;
  int status = 0;
  {
    const FlagScope replaying(replaying_);  // the undoing itself: nothing it does is pushed
    status = Replay(text);
  }
  CommandLog = std::move(log);
  UndoLevel = std::min(level, static_cast<int>(CommandLog.size()));
  undoes_ = std::move(undoes);
  AlignUndoneLines();
  redo_ = std::move(redo);
  // A failed undoing changed nothing (or not all): repeating the command on
  // top of it would make things worse.
  if (status == 2 || undone.line.empty())
    redo_.clear();
  else
    redo_.push_back(undone);
  return 0;
}

int tUndoObject::Redo() {
  if (replaying_ || redoing_ || redo_.empty()) return 0;  // REDO replaying REDO or UNDO: no recursion
  const LoggedLine next = redo_.back();
  redo_.pop_back();
  // The repeat is logged where the command was, and is journalled (and so
  // undoable) as when it was first run; the lines still to redo stay.
  std::vector<LoggedLine> rest = redo_;
  if (next.position >= 0) UndoLevel = std::min(next.position, static_cast<int>(CommandLog.size()));
  int status = 0;
  {
    const FlagScope redoing(redoing_);
    status = Replay(next.line);
  }
  redo_ = status == 2 ? std::vector<LoggedLine>{} : std::move(rest);
  return 0;
}

bool tUndoObject::CanRedo() const { return !redo_.empty(); }

int tUndoObject::RestoreSnapshot(std::string& message) {
  message.clear();
  if (SnapshotCount <= 0 || document_ == nullptr) return 0;
  const std::string name = SnapshotFileName(SnapshotCount);
  if (!SnapshotExists(name)) {
    message = FormatText("Отмена невозможна: нет файла автосохранения %s", {name});
    return 2;
  }
  // The load replaces the journals with those the snapshot holds (counter
  // SnapshotCount - 1); a failed load leaves everything as it was. The
  // supplement stays kept: a REDO and a second UNDO come back to it.
  const std::shared_ptr<SnapshotSupplement> kept = KeptFor(SnapshotCount);
  if (!document_->LoadSnapshot(name, message, kept.get())) return 2;
  return message.empty() ? 0 : 1;
}

}  // namespace morvis
