#pragma once
// tUndoObject: the undo and command journals of a document and its
// automatic snapshots. The global document installs its undo object as the
// command journal, so every line sent through the console entry is logged
// and protected: a command declared with UNDO leaves its inverse line on the
// undo log, any other is preceded by a snapshot of the whole project in
// AutoSave/ and a "#force" marker. UNDO pops the newest entry and replays it
// (a marker reloads its snapshot).
//
// How this differs from a plain reading of the journal rules, and why:
//  - The marker is pushed only after its snapshot was written, and a
//    snapshot is written with SnapshotCount still at the previous number;
//    the project file stores SnapshotCount + 1 and the loader takes it back
//    minus one. So a restored snapshot has the undo log and counter of the
//    moment before its command, and a project saved and reloaded keeps its
//    counter (its newest marker still names its newest snapshot).
//  - While an undo entry is replayed, nothing is pushed (no inverse, no
//    snapshot) and nothing is logged: successive UNDOs go back one level
//    each instead of toggling, and REDO finds the undone command, not its
//    inverse, whether UNDO came from the console or a command file.
//  - A marker whose snapshot file is missing is refused with a message and
//    stays on the log; the document is untouched.
//  - An entry of several lines (CLVAR's inverse) is replayed line by line.
//  - REDO sent through the console first takes back its own command-log
//    entry, so it does what REDO from a command file does.
//  - UNDO or REDO met while an entry or a redo line is replayed does
//    nothing, so a journal cannot recurse through itself.
#include <string>
#include <vector>

#include "kernel/command/execution/command_journal.h"
#include "kernel/document/time_stamp.h"

namespace morvis {

class Object_2D;

inline constexpr const char* kSnapshotMarker = "#force";

class tUndoObject : public CommandJournal {
 public:
  explicit tUndoObject(Object_2D* document);
  ~tUndoObject() override;
  tUndoObject(const tUndoObject&) = delete;
  tUndoObject& operator=(const tUndoObject&) = delete;

  TimeStamp TaskId;
  int SnapshotCount = 0;  // number of the newest snapshot
  int UndoLevel = 0;      // where the next command line is written in CommandLog
  std::vector<std::string> UndoLog;     // inverse lines and markers, newest last
  std::vector<std::string> CommandLog;  // executed lines

  Object_2D* Document() const { return document_; }

  // The journal of the console entry.
  /// Writes the next snapshot, then pushes the marker; a failure is reported
  /// in the console ("COMMAND", "FAIL") and pushes nothing.
  void TakeSnapshot() override;
  /// The same without the console: false, with the reason (the file and
  /// why it could not be written) in `failure`, when no snapshot was made.
  bool WriteSnapshot(std::string& failure);
  /// Appends a text that is not blank (nothing while an entry is replayed).
  void AddUndoText(const std::string& text) override;
  /// Writes a line that is not blank at UndoLevel (over an older entry, or
  /// appended) and moves UndoLevel on.
  void AddToCommandLog(const std::string& line) override;

  /// The newest undo entry, removed, with UndoLevel one down (not below 0);
  /// empty when the log is empty.
  void PopUndoText(std::string& text);
  /// CommandLog[UndoLevel - 1]; empty when that is no entry. The replay
  /// of that line logs it at UndoLevel and moves the level on.
  void NextRedoCommand(std::string& text);
  /// Puts back the entry the last AddToCommandLog wrote over (or removes the
  /// one it appended) and moves UndoLevel back.
  void TakeBackLastLogEntry();

  /// Status 0, or 2 with `message` when a marker's snapshot is missing.
  /// `own_entry_logged` when UNDO came through the console and its own line
  /// was just logged.
  int Undo(std::string& message, bool own_entry_logged = true);
  /// Replays the next redo line; `own_entry_logged` when REDO came through
  /// the console and its own line was just logged.
  int Redo(bool own_entry_logged);
  /// Reloads snapshot SnapshotCount through the document's load (nothing
  /// when the counter is 0). Status 0, or 2 with `message` when the snapshot
  /// is missing or cannot be read (the document is then untouched).
  int RestoreSnapshot(std::string& message);

  /// Whether REDO would repeat a command that UNDO took back: some UNDO
  /// undid one, and no command of the user's came after it. (REDO itself also
  /// repeats the last command when nothing was undone; the windows offer it
  /// only after an undo.)
  bool CanRedo() const;

  void ClearUndoLog() { UndoLog.clear(); }
  void ClearCommandLog();
  void SetTaskId(const TimeStamp& stamp) { TaskId = stamp; }
  void SetSnapshotCount(int count) { SnapshotCount = count; }

  /// AutoSave/AAS<time><date><n>.sdo in the program folder (each number as
  /// eight upper-case hexadecimal digits); creates the folder when missing.
  std::string SnapshotFileName(int n) const;

 private:
  void Replay(const std::string& text);

  Object_2D* document_;
  bool replaying_ = false;  // an undo entry is being replayed
  bool redoing_ = false;    // a redo line is being replayed
  int undone_ = 0;          // commands undone since the user's last own command
  // What the last AddToCommandLog did, for TakeBackLastLogEntry.
  bool last_log_valid_ = false;
  bool last_log_appended_ = false;
  size_t last_log_position_ = 0;
  std::string last_log_previous_;
};

}  // namespace morvis
