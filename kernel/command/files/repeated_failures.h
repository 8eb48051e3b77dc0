#pragma once
// What a loop tells of its lines while it runs. A line that fails the same
// way turn after turn is echoed and reported the first kToldRepeats times;
// after that the same failure is counted, and the count told once: when the
// line stops failing that way, or when the outermost loop ends. A line that
// keeps failing, in whatever way, is no longer echoed before it runs (its
// failure names it); should it then succeed, its echo comes after it ran.
// One of these serves one run of one command file's tree; it keeps a few
// numbers and the last failure of each line the loops ran, nothing per turn.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/command/files/composite_command.h"

namespace morvis {

class RepeatedFailures {
 public:
  /// Times the same failure of a line is told before it is counted.
  static constexpr long long kToldRepeats = 3;

  /// What to tell after a line in a loop ran.
  struct Verdict {
    bool tell = true;             // report the outcome as it came
    bool counted_from_now = false;  // this was the last one told; the next ones are counted
    bool late_echo = false;       // the echo was withheld and the line did not fail: echo it now
    std::optional<LineOutcome> summary;  // before all that: the repeats counted until now
  };

  /// Before a line in a loop runs: false when its echo is withheld.
  bool Echoes(const tCompositeCommand& line) const;
  /// After it ran (a block keyword: when its condition or bounds failed).
  /// `message` names the line when the status is 2.
  Verdict Heard(const tCompositeCommand& line, int status, const std::string& message);
  /// The repeats counted and not yet told, one summary per line in the order
  /// the lines first ran; forgets every line (the outermost loop ended).
  std::vector<LineOutcome> TakeSummaries();

 private:
  struct LineState {
    const tCompositeCommand* line = nullptr;
    long long failures_in_a_row = 0;  // of any kind
    std::string message{};            // the last failure
    long long same_in_a_row = 0;      // times `message` came in a row
    long long untold = 0;             // of those, counted and not told
  };
  static LineOutcome Summary(const LineState& state);

  std::vector<LineState> lines_;
  std::unordered_map<const tCompositeCommand*, std::size_t> index_;
};

}  // namespace morvis
