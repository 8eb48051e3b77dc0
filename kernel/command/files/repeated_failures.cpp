/*
 * Decides, outcome by outcome, whether a loop line's failures are shown or only counted. Echoes is
 * asked before a line runs, Heard takes its outcome afterwards, and TakeSummaries gives what is
 * still untold and empties the state. lines_ keeps the states in first-run order while index_ maps
 * a node's address to its position there, so the two must grow and be cleared together.
 */
#include "kernel/command/files/repeated_failures.h"

#include "kernel/command/registry/command_handlers.h"

namespace morvis {

bool RepeatedFailures::Echoes(const tCompositeCommand& line) const {
  const auto found = index_.find(&line);
  return found == index_.end() || lines_[found->second].failures_in_a_row < kToldRepeats;
}

RepeatedFailures::Verdict RepeatedFailures::Heard(const tCompositeCommand& line, int status,
                                                  const std::string& message) {
  auto [found, added] = index_.try_emplace(&line, lines_.size());
  if (added) lines_.push_back({&line});
  LineState& state = lines_[found->second];
  Verdict verdict;
  if (status != kCommandFailed) {
    // The failures in a row end: their count is told before this outcome.
    if (state.same_untold > 0 || state.other_untold > 0) verdict.summary = Summary(state);
    verdict.late_echo = state.failures_in_a_row >= kToldRepeats;
    // Reset only now, since the summary and late_echo are read from the old state; the next
    // failure counts as the first again.
    state = {&line};
    return verdict;
  }
  ++state.failures_in_a_row;
  // With the limit at 3, failures 1 to 3 are shown, the third with counted_from_now set, and the
  // fourth is the first one counted.
  if (state.failures_in_a_row <= kToldRepeats) {
    state.shown = message;
    verdict.counted_from_now = state.failures_in_a_row == kToldRepeats;
    return verdict;
  }
  verdict.tell = false;
  ++(message == state.shown ? state.same_untold : state.other_untold);
  return verdict;
}

std::vector<LineOutcome> RepeatedFailures::TakeSummaries() {
  std::vector<LineOutcome> summaries;
  for (const LineState& state : lines_)
    if (state.same_untold > 0 || state.other_untold > 0) summaries.push_back(Summary(state));
  lines_.clear();
  index_.clear();
  return summaries;
}

LineOutcome RepeatedFailures::Summary(const LineState& state) {
  LineOutcome summary{state.line->LineNumber, state.line->Source, kCommandFailed, state.shown};
  summary.repeats = state.same_untold;
  summary.other_failures = state.other_untold;
  return summary;
}

}  // namespace morvis
