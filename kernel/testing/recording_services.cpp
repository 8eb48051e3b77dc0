/*
 * Records each message box and chooses its answer: the next queued one, or else Yes for a question
 * and Ok otherwise; errors are recorded both as a console line and as a box.
 */
#include "kernel/testing/recording_services.h"

namespace morvis::testing {

MessageAnswer RecordingServices::MessageBox(const std::string& text, const std::string& caption,
                                            MessageButtons buttons, MessageKind) {
  messages.push_back({text, caption, buttons});
  // Every box uses up a queued answer, even one with only an Ok button or one raised by AddError,
  // so a test must queue answers for those boxes too.
  if (!answers.empty()) {
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) ? MessageAnswer::Yes
                                                                                      : MessageAnswer::Ok;
}

void RecordingServices::AddError(const std::string& source, const std::string& kind, const std::string& text) {
  console.push_back("Error> " + source + ": (" + kind + ") " + text + " ");
  MessageBox("Error class: " + kind + "\r\n" + text, "MORVIS Error occured in " + source,
             MessageButtons::Ok, MessageKind::Error);
}

std::vector<std::string> RecordingServices::MessageTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

}  // namespace morvis::testing
