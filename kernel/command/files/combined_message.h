#pragma once
// The message a command file, block or loop gives back: the hints and
// failures of the commands it ran, each distinct text once, in the order it
// first came, with how many times it came. A loop of a million failing
// passes keeps one text and a number; a loop whose texts all differ (a
// message naming the counter) keeps the first ones and counts the rest. So
// the message stays small whatever a loop does, far below the bound of a
// variable's text.
#include <cstddef>
#include <string>
#include <vector>

namespace morvis {

class CombinedMessage {
 public:
  /// Distinct texts kept in full; the first one is kept whatever its size.
  static constexpr std::size_t kMaxTexts = 20;
  /// Bytes of all the texts kept; a text that would pass it is counted only.
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 10;

  /// `text` came `times` more times; an empty text adds nothing.
  void Add(const std::string& text, long long times = 1);
  /// Everything another combined message holds, its stop included.
  void Add(const CombinedMessage& other);
  /// A stop request ended the work: said once, last, and not again when the
  /// last text kept already says it (the line the stop ended).
  void AddStop();

  bool Empty() const { return entries_.empty() && left_out_ == 0 && !stopped_; }
  /// The texts one line apart, a repeated one followed by "(повторилось N
  /// раз)", then the number of texts counted only, then the stop.
  std::string Text() const;

 private:
  struct Entry {
    std::string text;
    long long times = 0;
  };
  std::vector<Entry> entries_;
  std::size_t bytes_ = 0;
  long long left_out_ = 0;  // texts that came beyond the bounds, each time counted
  bool stopped_ = false;
};

/// "раз" or "раза", as the number before it asks: 2, 3, 4, 22 раза; 5, 11, 12 раз.
const char* TimesWord(long long n);

/// text + " (повторилось N раз)": a text that came N times in all.
std::string WithRepeats(const std::string& text, long long times);

/// text + " (повторилось ещё N раз)": N more times after those shown.
std::string WithFurtherRepeats(const std::string& text, long long more);

/// Said after a loop's line failed the same way so often that its further
/// failures of that kind are counted, not shown one by one.
inline constexpr const char* kRepeatsCountedNote =
    "(дальше та же ошибка этой строки в цикле не показывается, а считается)";

}  // namespace morvis
