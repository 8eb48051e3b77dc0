#pragma once
// The message a command file, block or loop gives back: the hints and
// failures of the commands it ran, in the order they came.
//
// A hint is what a command printed (PRNVAR's value among them): each one is
// kept whole and in its place, however often the same text comes, up to the
// bound of a variable's text; the hint that reaches that bound is cut there,
// a note says so, and the hints after it are counted only.
//
// A failure is kept once, in the place it first came, with how many times it
// came: a loop of a million failing passes keeps one text and a number. A
// loop whose failures all differ (a message naming the counter) keeps the
// first ones and counts the rest.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/command/variables/text_bounds.h"

namespace morvis {

class CombinedMessage {
 public:
  /// Distinct failures kept in full; the first one is kept whatever its size.
  static constexpr std::size_t kMaxFailures = 20;
  /// Bytes of the failures kept; a failure that would pass it is counted only.
  static constexpr std::size_t kMaxFailureBytes = std::size_t{16} << 10;
  /// Bytes of the hints kept, a line break after each one included.
  static constexpr std::size_t kMaxHintBytes = kMaxVariableTextLength;

  /// A hint without a text adds nothing.
  void AddHint(std::string_view text);
  /// `text` failed `times` more times; an empty text adds nothing.
  void AddFailure(const std::string& text, long long times = 1);
  /// A stop request ended the work: said once, last, and not again when the
  /// last failure kept already says it (the line the stop ended).
  void AddStop();

  bool Empty() const { return pieces_.empty() && failures_left_out_ == 0 && !stopped_; }
  /// A stop request ended the work and nothing else failed: every failure
  /// kept is the line the stop ended, none was left out.
  bool OnlyStopped() const;
  /// The pieces one line apart, a repeated failure followed by "(повторилось
  /// N раз)", then the number of failures counted only, then the stop.
  std::string Text() const;

 private:
  enum class Kind { kHints, kFailure, kHintsCut };
  struct Piece {
    Kind kind = Kind::kHints;
    std::string text{};   // hints that came one after another, one line apart; or a failure
    long long times = 0;  // a failure's
  };
  std::vector<Piece> pieces_;
  std::size_t hint_bytes_ = 0;
  bool hints_cut_ = false;
  long long hints_left_out_ = 0;  // after the cut
  std::size_t failures_ = 0;      // distinct ones kept
  std::size_t failure_bytes_ = 0;
  long long failures_left_out_ = 0;  // beyond the bounds, each time counted
  bool stopped_ = false;
};

/// "раз" or "раза", as the number before it asks: 2, 3, 4, 22 раза; 5, 11, 12 раз.
const char* TimesWord(long long n);

/// text + " (повторилось N раз)": a text that came N times in all.
std::string WithRepeats(const std::string& text, long long times);

/// What the console says of a loop line's failures that it counted instead
/// of showing: the last failure shown, then " (повторилось ещё N раз)" for
/// the `same` ones and " (ещё M ошибок этой строки с другими сообщениями)"
/// for the `others`.
std::string WithCountedFailures(const std::string& shown, long long same, long long others);

/// Said with the failure of a loop's line after which its further failures,
/// whatever their text, are counted, not shown one by one.
inline constexpr const char* kFailuresCountedNote = "(дальше ошибки этой строки в цикле не показываются, а считаются)";

}  // namespace morvis
