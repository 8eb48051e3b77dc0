/*
 * Serves the program without windows: console lines pass through WriteOemLine to standard output,
 * message boxes are printed to standard error, and no call waits for input. AddError uses both
 * routes, first the line and then the box.
 */
#include "kernel/services/headless_services.h"

#include <cstdio>

#include "kernel/services/console_line.h"
#include "platform/format_text.h"

namespace morvis {

MessageAnswer HeadlessServices::MessageBox(const std::string& text, const std::string& caption,
                                           MessageButtons buttons, MessageKind) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  // With affirmative_ false, YesNoCancel yields No, not Cancel; a box with Ok alone yields Ok
  // whatever the flag says.
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::OkCancel: return affirmative_ ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return affirmative_ ? MessageAnswer::Yes : MessageAnswer::No;
  }
  // Reached only when buttons holds a value outside the enumeration.
  return MessageAnswer::Ok;
}

void HeadlessServices::EchoCommand(const std::string& text) { WriteOemLine("Command> " + text); }

void HeadlessServices::AddResult(const std::string& text) { WriteOemLine("Result> " + text); }

void HeadlessServices::AddOutput(const std::string& title, const std::string& text) {
  WriteOemLine(title + ": " + text);
}

void HeadlessServices::AddError(const std::string& source, const std::string& kind, const std::string& text) {
  WriteOemLine(FormatText("Error> %s: (%s) %s ", {source, kind, text}));
  MessageBox(FormatText("Error class: %s\r\n%s", {kind, text}),
             FormatText("MORVIS Error occured in %s", {source}), MessageButtons::Ok, MessageKind::Error);
}

}  // namespace morvis
