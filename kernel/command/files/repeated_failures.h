#pragma once
// What a loop tells of its lines while it runs. A line that fails turn after
// turn is echoed and its failure shown the first kToldRepeats times in a
// row; after that its failures, whatever their text, are counted: they still
// reach the file's message (combined_message.h, which bounds them), but the
// console hears only their number, once: when the line next succeeds (a
// block keyword's condition or bounds evaluated), or when the outermost loop
// ends. A line that keeps failing is no longer echoed before it runs (its
// failure names it); should it then succeed, its echo comes after it ran.
// One of these serves one run of one command file's tree; it keeps a few
// numbers and the last failure shown of each line the loops ran, nothing per
// turn.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/command/files/composite_command.h"

namespace morvis {

class RepeatedFailures {
 public:
  /// Failures of a line in a row that are shown before the rest are counted.
  static constexpr long long kToldRepeats = 3;

  /// What to tell after a line in a loop ran.
  struct Verdict {
    bool tell = true;                    // show the outcome; false: count it
    bool counted_from_now = false;       // this was the last one shown; the next ones are counted
    bool late_echo = false;              // the echo was withheld and the line did not fail: echo it now
    std::optional<LineOutcome> summary;  // before all that: the failures counted until now
  };

  /// Before a line in a loop runs: false when its echo is withheld.
  bool Echoes(const tCompositeCommand& line) const;
  /// After it ran, or a block keyword evaluated its condition or bounds.
  /// `message` names the line when the status is 2.
  Verdict Heard(const tCompositeCommand& line, int status, const std::string& message);
  /// The failures counted and not yet told, one summary per line in the
  /// order the lines first ran; forgets every line (the outermost loop ended).
  std::vector<LineOutcome> TakeSummaries();

 private:
  struct LineState {
    const tCompositeCommand* line = nullptr;
    long long failures_in_a_row = 0;
    std::string shown{};         // the last failure shown
    long long same_untold = 0;   // counted, the same as `shown`
    long long other_untold = 0;  // counted, another text
  };
  static LineOutcome Summary(const LineState& state);

  std::vector<LineState> lines_;
  std::unordered_map<const tCompositeCommand*, std::size_t> index_;
};

}  // namespace morvis
