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
//    each instead of toggling.
//  - UNDO and REDO lines are not written into the command log: they move
//    through it. UNDO sets UndoLevel back to where the undone command was
//    logged (the next command is written over it), also when the undoing
//    reloaded a snapshot, whose log and level are those of its own moment;
//    the log as it stood is kept, so it still holds every undone command.
//  - What REDO repeats is kept beside the logs, one line per command undone
//    and not yet redone, newest undone last: REDO repeats them in the order
//    they were first run, as many levels as were undone, however they were
//    undone (inverse line or snapshot) and whether UNDO and REDO came from
//    the console, a menu or a command file. A new command that pushes an
//    undo entry (a snapshot or an inverse line) empties it; those that push
//    none, as the view switches (SWIN, REFRESH), do not. A project loaded
//    or started anew has nothing to redo, and an entry read from a project
//    file is undone but not offered for REDO: which logged line it undoes is
//    not recorded, and repeating a wrong one would be worse than none.
//  - A snapshot file holds what a project file holds: no mesh, reals to 15
//    digits, no vertex normals. What it does not hold (the mesh with its
//    results and solved state, the records to the last bit, which areas
//    were linked to the material base, the current intervals, the result
//    lists shown) is kept in memory beside it (SnapshotSupplement) for as
//    long as the snapshot can be reloaded, and put back with it: an Undo
//    gives the model of that step whole, and a command redone finds what it
//    found then (a SOLVE its mesh). A copy that did not change between
//    snapshots is kept once. Beyond a memory budget the copies of the oldest
//    snapshots are given up; such a snapshot comes back with what its file
//    holds and says what it lacks.
//  - A marker whose snapshot file is missing is refused with a message and
//    stays on the log; the document is untouched.
//  - An entry of several lines (CLVAR's inverse) is replayed line by line.
//  - UNDO or REDO met while an entry or a redo line is replayed does
//    nothing, so a journal cannot recurse through itself.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "kernel/command/execution/command_journal.h"
#include "kernel/document/project/time_stamp.h"

namespace morvis {

class Object_2D;
class SnapshotSupplement;

inline constexpr const char* kSnapshotMarker = "#force";
/// Memory the copies kept for Undo (meshes, records) may take, in bytes, by
/// default, and at most a quarter of the memory bound of a process
/// (MemoryBoundNow, platform/machine_memory.h): the mesh size bound lets the
/// model itself take that bound, and Undo must not double it.
inline constexpr std::size_t kDefaultUndoMemoryBudget = std::size_t{1} << 30;
std::size_t DefaultUndoMemoryBudget();

class tUndoObject : public CommandJournal {
 public:
  explicit tUndoObject(Object_2D* document);
  ~tUndoObject() override;
  tUndoObject(const tUndoObject&) = delete;
  tUndoObject& operator=(const tUndoObject&) = delete;

  TimeStamp TaskId;
  int SnapshotCount = 0;                // number of the newest snapshot
  int UndoLevel = 0;                    // where the next command line is written in CommandLog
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
  /// Writes a line that is not blank, nor UNDO or REDO, at UndoLevel (over
  /// an older entry, or appended) and moves UndoLevel on.
  void AddToCommandLog(const std::string& line) override;

  /// The newest undo entry, removed, with UndoLevel one down (not below 0);
  /// empty when the log is empty.
  void PopUndoText(std::string& text);

  /// Undoes the newest entry. Status 0, or 2 with `message` when a marker's
  /// snapshot is missing (nothing changes then).
  int Undo(std::string& message);
  /// Repeats the command undone last, journalled as a new one.
  int Redo();
  /// Reloads snapshot SnapshotCount through the document's load (nothing
  /// when the counter is 0), with what was kept beside it. Status 0; 1 with
  /// `message` when it came back without its mesh; 2 with `message` when
  /// the snapshot is missing or cannot be read (the document is then
  /// untouched).
  int RestoreSnapshot(std::string& message);

  /// The memory the copies kept beside the snapshots may take; beyond it
  /// those of the oldest snapshots are given up.
  void SetMemoryBudget(std::size_t bytes);
  /// The memory the kept copies take now (each shared copy once).
  std::size_t KeptBytes() const;

  /// Whether REDO would repeat a command that UNDO took back.
  bool CanRedo() const;

  /// Empties UndoLog and what REDO would repeat, and gives up what was kept
  /// beside the snapshots (not while a snapshot is being reloaded).
  void ClearUndoLog();
  void ClearCommandLog();
  void SetTaskId(const TimeStamp& stamp) { TaskId = stamp; }
  void SetSnapshotCount(int count) { SnapshotCount = count; }

  /// AutoSave/AAS<time><date><n>.sdo in the program folder (each number as
  /// eight upper-case hexadecimal digits); creates the folder when missing.
  std::string SnapshotFileName(int n) const;

 private:
  // A command line with the place it was logged at; for an undo entry, the
  // command it undoes (position -1 when unknown).
  struct LoggedLine {
    std::string line;
    int position = -1;
  };

  /// Worst status of the lines of the entry.
  int Replay(const std::string& text);
  /// Makes `undoes_` one per UndoLog entry: entries read from a file come
  /// first and their commands are unknown.
  void AlignUndoneLines();

  // What snapshot `number` of task `task` does not hold.
  struct KeptSupplement {
    TimeStamp task;
    int number = 0;
    std::shared_ptr<SnapshotSupplement> supplement;
  };
  /// Keeps the supplement of snapshot n, just written, in place of any kept
  /// for n and later (they can no longer be reloaded).
  void KeepSupplement(int n);
  std::shared_ptr<SnapshotSupplement> KeptFor(int n) const;
  /// Gives up the copies of the oldest snapshots while the kept ones exceed
  /// the budget.
  void KeepWithinBudget();

  Object_2D* document_;
  std::vector<KeptSupplement> kept_;  // oldest first
  std::size_t memory_budget_;
  bool replaying_ = false;          // an undo entry is being replayed
  bool redoing_ = false;            // a redo line is being replayed
  LoggedLine last_logged_;          // the command line logged last
  std::vector<LoggedLine> undoes_;  // per UndoLog entry, what it undoes
  std::vector<LoggedLine> redo_;    // undone commands, the next to redo last
};

}  // namespace morvis
