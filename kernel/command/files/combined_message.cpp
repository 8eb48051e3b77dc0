/*
 * Collects hints and failures as an ordered list of pieces and turns them into one text on
 * request. Neighbouring hints share a piece, a repeated failure only raises its count, and
 * whatever exceeds the bounds is reduced to a number. The stop is a separate flag rather than a
 * piece, so that it comes out last.
 */
#include "kernel/command/files/combined_message.h"

#include "kernel/command/execution/command_stop.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

constexpr std::size_t kLineBreak = 2;  // "\r\n"

// The form of a word that a number asks: 1, 21 -> one; 2, 3, 4, 22 -> few;
// 5, 11, 12, 14 -> many.
const char* Plural(long long n, const char* one, const char* few, const char* many) {
  // The teens go first: 111 takes the "many" form although it ends in 1, while 121 takes "one".
  const long long tens = n % 100, ones = n % 10;
  if (tens >= 11 && tens <= 14) return many;
  if (ones == 1) return one;
  return ones >= 2 && ones <= 4 ? few : many;
}

}  // namespace

void CombinedMessage::AddHint(std::string_view text) {
  if (text.empty()) return;
  // After the cut even a short hint is only counted, so the text shown has no gaps before the
  // note.
  if (hints_cut_) {
    ++hints_left_out_;
    return;
  }
  // Cannot wrap below zero: a hint is charged its kept bytes plus the break, which never exceeds
  // the room left.
  const std::size_t room = kMaxHintBytes - hint_bytes_;
  const bool whole = text.size() + kLineBreak <= room;
  // With 10 bytes of room, a 12-byte ASCII hint keeps 8, and its line break uses up the other 2.
  const std::string_view kept =
      whole ? text : text.substr(0, Utf8PrefixBytes(text, room > kLineBreak ? room - kLineBreak : 0));
  if (!kept.empty()) {
    // A failure in between starts a new hints piece, which preserves the order of arrival.
    if (pieces_.empty() || pieces_.back().kind != Kind::kHints) pieces_.push_back({Kind::kHints});
    std::string& hints = pieces_.back().text;
    if (!hints.empty()) hints += "\r\n";
    hints += kept;
    hint_bytes_ += kept.size() + kLineBreak;
  }
  if (whole) return;
  hints_cut_ = true;
  // The note is a piece of its own, so failures that come later are printed after it.
  pieces_.push_back({Kind::kHintsCut});
}

void CombinedMessage::AddFailure(const std::string& text, long long times) {
  if (text.empty() || times <= 0) return;
  // Known texts are looked up before the bounds are tested, so a kept failure goes on counting
  // when there is no room for new ones.
  for (Piece& piece : pieces_) {
    if (piece.kind == Kind::kFailure && piece.text == text) {
      piece.times += times;
      return;
    }
  }
  // A first failure of 20000 bytes is kept although the limit is 16384; after it every different
  // text is only counted.
  const bool room = failures_ == 0 || (failures_ < kMaxFailures && failure_bytes_ + text.size() <= kMaxFailureBytes);
  if (!room) {
    failures_left_out_ += times;
    return;
  }
  pieces_.push_back({Kind::kFailure, text, times});
  ++failures_;
  failure_bytes_ += text.size();
}

void CombinedMessage::AddStop() {
  if (stopped_) return;
  // Only the last piece is examined: if a hint followed the stopped line, the stop is said again
  // at the end.
  if (!pieces_.empty() && pieces_.back().kind == Kind::kFailure && pieces_.back().text.ends_with(kStoppedMessage))
    return;
  stopped_ = true;
}

bool CombinedMessage::OnlyStopped() const {
  // The texts of left-out failures are gone, so nothing can show that they were stops.
  if (failures_left_out_ > 0) return false;
  bool stopped = stopped_;
  for (const Piece& piece : pieces_) {
    if (piece.kind != Kind::kFailure) continue;
    if (!piece.text.ends_with(kStoppedMessage)) return false;
    stopped = true;
  }
  return stopped;
}

std::string CombinedMessage::Text() const {
  std::string text;
  const auto line = [&text](const std::string& piece) {
    if (!text.empty()) text += "\r\n";
    text += piece;
  };
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case Kind::kHints:
        line(piece.text);
        break;
      case Kind::kFailure:
        line(piece.times > 1 ? WithRepeats(piece.text, piece.times) : piece.text);
        break;
      case Kind::kHintsCut:
        // The number of dropped hints is read when the text is built, so it includes those that
        // came after the note was placed.
        line(FormatText("Текст подсказок обрезан здесь: он длиннее допустимого (%d байт)",
                        {static_cast<long long>(kMaxHintBytes)}) +
             (hints_left_out_ > 0 ? FormatText("; не показано других подсказок: %d", {hints_left_out_}) : ""));
        break;
    }
  }
  if (failures_left_out_ > 0) line(FormatText("Не показано других ошибок: %d", {failures_left_out_}));
  if (stopped_) line(kStoppedMessage);
  return text;
}

const char* TimesWord(long long n) { return Plural(n, "раз", "раза", "раз"); }

std::string WithRepeats(const std::string& text, long long times) {
  return FormatText("%s (повторилось %d %s)", {text, times, TimesWord(times)});
}

// With `same` 2 and `others` 1 the text gains " (повторилось ещё 2 раза)" and then " (ещё 1 ошибка
// этой строки с другим сообщением)"; a zero count adds nothing.
std::string WithCountedFailures(const std::string& shown, long long same, long long others) {
  std::string text = shown;
  if (same > 0) text += FormatText(" (повторилось ещё %d %s)", {same, TimesWord(same)});
  if (others > 0)
    text += FormatText(" (ещё %d %s этой строки с %s)", {others, Plural(others, "ошибка", "ошибки", "ошибок"),
                                                         others == 1 ? "другим сообщением" : "другими сообщениями"});
  return text;
}

}  // namespace morvis
