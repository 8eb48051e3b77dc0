#include "kernel/command/files/combined_message.h"

#include "kernel/command/execution/command_stop.h"
#include "platform/format_text.h"

namespace morvis {

void CombinedMessage::Add(const std::string& text, long long times) {
  if (text.empty() || times <= 0) return;
  for (Entry& entry : entries_) {
    if (entry.text == text) {
      entry.times += times;
      return;
    }
  }
  const bool room = entries_.empty() || (entries_.size() < kMaxTexts && bytes_ + text.size() <= kMaxBytes);
  if (!room) {
    left_out_ += times;
    return;
  }
  entries_.push_back({text, times});
  bytes_ += text.size();
}

void CombinedMessage::Add(const CombinedMessage& other) {
  for (const Entry& entry : other.entries_) Add(entry.text, entry.times);
  left_out_ += other.left_out_;
  if (other.stopped_) AddStop();
}

void CombinedMessage::AddStop() {
  if (stopped_) return;
  if (!entries_.empty() && entries_.back().text.ends_with(kStoppedMessage)) return;
  stopped_ = true;
}

std::string CombinedMessage::Text() const {
  std::string text;
  const auto line = [&text](const std::string& piece) { text += (text.empty() ? "" : "\r\n") + piece; };
  for (const Entry& entry : entries_) line(entry.times > 1 ? WithRepeats(entry.text, entry.times) : entry.text);
  if (left_out_ > 0) line(FormatText("Не показано других сообщений: %d", {left_out_}));
  if (stopped_) line(kStoppedMessage);
  return text;
}

const char* TimesWord(long long n) {
  const long long tens = n % 100, ones = n % 10;
  return ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14) ? "раза" : "раз";
}

std::string WithRepeats(const std::string& text, long long times) {
  return FormatText("%s (повторилось %d %s)", {text, times, TimesWord(times)});
}

std::string WithFurtherRepeats(const std::string& text, long long more) {
  return FormatText("%s (повторилось ещё %d %s)", {text, more, TimesWord(more)});
}

}  // namespace morvis
