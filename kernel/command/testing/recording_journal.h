#pragma once
// A command journal that remembers what the journalling executor asked of it,
// for tests. Installs itself for its lifetime.
#include <string>
#include <vector>

#include "kernel/command/execution/command_journal.h"

namespace morvis::testing {

class RecordingJournal : public CommandJournal {
 public:
  RecordingJournal() : previous_(InstalledCommandJournal()) { SetCommandJournal(this); }
  ~RecordingJournal() override { SetCommandJournal(previous_); }
  RecordingJournal(const RecordingJournal&) = delete;
  RecordingJournal& operator=(const RecordingJournal&) = delete;

  /// "log:<line>", "snapshot", "undo:<text>" in call order.
  std::vector<std::string> events;
  /// Called on every event, e.g. to interleave with other recorders.
  std::vector<std::string>* shared = nullptr;

  void TakeSnapshot() override { Record("snapshot"); }
  void AddUndoText(const std::string& text) override { Record("undo:" + text); }
  void AddToCommandLog(const std::string& line) override { Record("log:" + line); }

 private:
  void Record(const std::string& event) {
    events.push_back(event);
    if (shared != nullptr) shared->push_back(event);
  }
  CommandJournal* previous_;
};

}  // namespace morvis::testing
