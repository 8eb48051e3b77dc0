#pragma once
// Services that remember what the kernel asked of the windows, for tests.
// Questions are answered from a queue (Ok/Yes when it is empty).
#include <deque>
#include <string>
#include <vector>

#include "kernel/services/user_services.h"

namespace morvis::testing {

struct RecordedMessage {
  std::string text;
  std::string caption;
  MessageButtons buttons;
};

class RecordingServices : public UserServices {
 public:
  std::vector<RecordedMessage> messages;
  std::vector<std::string> console;  // "Command> ...", "Result> ...", "title: text", "Error> ..."
  std::vector<int> refreshes;
  std::vector<int> progress;
  std::deque<MessageAnswer> answers;
  int beeps = 0;
  int console_clears = 0;
  int command_memo_clears = 0;
  int events_processed = 0;

  MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons, MessageKind kind) override;
  void Beep() override { ++beeps; }
  void EchoCommand(const std::string& text) override { console.push_back("Command> " + text); }
  void AddResult(const std::string& text) override { console.push_back("Result> " + text); }
  void AddOutput(const std::string& title, const std::string& text) override {
    console.push_back(title + ": " + text);
  }
  void AddError(const std::string& source, const std::string& kind, const std::string& text) override;
  void ClearConsole() override { ++console_clears; }
  void ClearCommandMemo() override { ++command_memo_clears; }
  void RefreshViews(int flags) override { refreshes.push_back(flags); }
  void ShowProgress(int percent) override { progress.push_back(percent); }
  void CloseProgress() override { progress.push_back(-1); }
  void ProcessEvents() override { ++events_processed; }

  /// Texts of all message boxes shown so far.
  std::vector<std::string> MessageTexts() const;
};

/// Installs a RecordingServices for one test.
class ScopedRecordingServices : public RecordingServices {
 public:
  ScopedRecordingServices() : scope_(*this) {}

 private:
  ScopedServices scope_;
};

}  // namespace morvis::testing
