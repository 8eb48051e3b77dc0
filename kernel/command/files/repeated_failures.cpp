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
  const bool echo_withheld = state.failures_in_a_row >= kToldRepeats;
  const bool same = status == kCommandFailed && state.same_in_a_row > 0 && message == state.message;
  // A run of counted repeats ends: told before whatever came instead.
  if (!same && state.untold > 0) {
    verdict.summary = Summary(state);
    state.untold = 0;
  }
  if (status != kCommandFailed) {
    state.failures_in_a_row = 0;
    state.same_in_a_row = 0;
    state.message.clear();
    verdict.late_echo = echo_withheld;
    return verdict;
  }
  ++state.failures_in_a_row;
  if (!same) {
    state.message = message;
    state.same_in_a_row = 1;
    return verdict;
  }
  ++state.same_in_a_row;
  if (state.same_in_a_row > kToldRepeats) {
    ++state.untold;
    verdict.tell = false;
  } else {
    verdict.counted_from_now = state.same_in_a_row == kToldRepeats;
  }
  return verdict;
}

std::vector<LineOutcome> RepeatedFailures::TakeSummaries() {
  std::vector<LineOutcome> summaries;
  for (const LineState& state : lines_)
    if (state.untold > 0) summaries.push_back(Summary(state));
  lines_.clear();
  index_.clear();
  return summaries;
}

LineOutcome RepeatedFailures::Summary(const LineState& state) {
  LineOutcome summary{state.line->LineNumber, state.line->Source, kCommandFailed, state.message};
  summary.repeats = state.untold;
  return summary;
}

}  // namespace morvis
