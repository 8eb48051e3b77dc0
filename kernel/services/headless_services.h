#pragma once
// Services for runs without windows (command files from the console, tests):
// console lines go to standard output, message boxes to standard error and
// the warnings log, and every question gets a fixed answer.
#include "kernel/services/user_services.h"

namespace morvis {

class HeadlessServices : public UserServices {
 public:
  /// `answer` is what every question is answered: Ok/Yes by default, so a
  /// command file goes on as a user pressing Enter would.
  explicit HeadlessServices(bool affirmative = true) : affirmative_(affirmative) {}

  MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons, MessageKind kind) override;
  void Beep() override {}
  void EchoCommand(const std::string& text) override;
  void AddResult(const std::string& text) override;
  void AddOutput(const std::string& title, const std::string& text) override;
  void AddError(const std::string& source, const std::string& kind, const std::string& text) override;
  void ClearConsole() override {}
  void ClearCommandMemo() override {}
  void RefreshViews(int) override {}
  void ShowProgress(int) override {}
  void CloseProgress() override {}
  void ProcessEvents() override {}

 private:
  bool affirmative_;
};

}  // namespace morvis
