/*
 * Checks whether each pass found as many eigenvalues as its interval holds. The number held is the
 * difference of two counts of eigenvalues below a shift, taken from the pass or from a new
 * factorisation. Where it exceeds the number found, further counts between and around the found
 * values narrow down where the others lie. Counting refactorises the operators, so a caller must
 * factorise them again at its own shift before the next solve.
 */
#include "solvers/modal/mode_completeness.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "solvers/modal/band_walk.h"

namespace morvis::solvers::modal {
namespace {

/// Eigenvalues below sigma, or nothing when the operators cannot tell. A
/// shift on an eigenvalue (singular) is moved by a resolution, down first.
std::optional<int> CountBelow(ShiftInvertOperators& operators, double sigma, double scale) {
  const double step = EigenvalueResolution(sigma, scale);
  // The first candidate that factorises decides, so the count may belong to a point one step away
  // from sigma.
  for (double candidate : {sigma, sigma - step, sigma + step}) {
    const ShiftFactorStatus status = operators.ShiftAndFactor(candidate);
    if (status.ok) {
      if (status.eigenvalues_below < 0) return std::nullopt;
      return status.eigenvalues_below;
    }
  }
  return std::nullopt;
}

std::string Frequency(double lambda, double c1, double c2) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5E", FrequencyOf(lambda, c1, c2));
  return buffer;
}

}  // namespace

std::vector<MissedModes> FindMissedModes(const EigenStageOutcome& outcome, ShiftInvertOperators& operators,
                                         double scale) {
  std::vector<MissedModes> missed;
  for (size_t p = 0; p < outcome.passes.size(); ++p) {
    const EigenPass& pass = outcome.passes[p];
    if (!(pass.lower < pass.upper)) continue;
    std::optional<int> below_lower, below_upper;
    // A count the pass already carries saves a factorisation.
    if (pass.below_lower >= 0) below_lower = pass.below_lower;
    else below_lower = CountBelow(operators, pass.lower, scale);
    if (pass.below_upper >= 0) below_upper = pass.below_upper;
    else below_upper = CountBelow(operators, pass.upper, scale);
    if (!below_lower || !below_upper) continue;
    // The interval is half-open, so a value on a boundary shared by two passes is credited to the
    // upper one.
    std::vector<double> found;
    for (double lambda : pass.eigenvalues)
      if (lambda >= pass.lower && lambda < pass.upper) found.push_back(lambda);
    std::sort(found.begin(), found.end());
    const int k = static_cast<int>(found.size());
    // Counts of 3 and 7 mean four eigenvalues in the interval; with four found, nothing is
    // missing.
    if (*below_upper - *below_lower <= k) continue;

    // Where: between the midpoints of the found values, each found value
    // accounts for one eigenvalue of its stretch.
    std::vector<double> edge{pass.lower};
    std::vector<int> below{*below_lower};
    // Found values 10, 20 and 40 give the cuts 15 and 30, and stretch j then holds the j-th of
    // them.
    for (int j = 0; j + 1 < k; ++j) {
      const double middle = 0.5 * (found[static_cast<size_t>(j)] + found[static_cast<size_t>(j + 1)]);
      const std::optional<int> count = CountBelow(operators, middle, scale);
      if (!count) break;
      edge.push_back(middle);
      below.push_back(*count);
    }
    // k found values need k - 1 cuts, so edge has k entries here, or one when nothing was found; a
    // shorter list means the loop broke off.
    if (static_cast<int>(edge.size()) != std::max(k, 1)) {
      // A count failed: name the whole interval.
      missed.push_back({static_cast<int>(p) + 1, pass.lower, pass.upper, *below_lower + 1, *below_upper,
                        *below_upper - *below_lower - k});
      continue;
    }
    edge.push_back(pass.upper);
    below.push_back(*below_upper);
    const int stretches = static_cast<int>(edge.size()) - 1;
    for (int j = 0; j < stretches; ++j) {
      const double lo = edge[static_cast<size_t>(j)], hi = edge[static_cast<size_t>(j + 1)];
      const int at_lo = below[static_cast<size_t>(j)], at_hi = below[static_cast<size_t>(j + 1)];
      const int holds = at_hi - at_lo;
      // With nothing found there is one stretch, and all it holds is missing. Modes are numbered
      // from 1, so the first one above at_lo is at_lo + 1.
      if (k == 0) {
        if (holds > 0) missed.push_back({static_cast<int>(p) + 1, lo, hi, at_lo + 1, at_hi, holds});
        continue;
      }
      if (holds <= 1) continue;
      // The stretch's own found value accounts for one; the others lie
      // below or above it.
      const double own = found[static_cast<size_t>(j)];
      const double width = EigenvalueResolution(own, scale);
      const std::optional<int> below_own = CountBelow(operators, own - width, scale);
      const std::optional<int> above_own = CountBelow(operators, own + width, scale);
      if (!below_own || !above_own) {
        missed.push_back({static_cast<int>(p) + 1, lo, hi, at_lo + 1, at_hi, holds - 1});
        continue;
      }
      // With at_lo = 3, below_own = 5, above_own = 8 and at_hi = 9, modes 4 and 5 are missed below
      // the found value and mode 9 above it.
      if (*below_own > at_lo)
        missed.push_back({static_cast<int>(p) + 1, lo, own - width, at_lo + 1, *below_own, *below_own - at_lo});
      if (at_hi > *above_own)
        missed.push_back({static_cast<int>(p) + 1, own + width, hi, *above_own + 1, at_hi, at_hi - *above_own});
      // The same numbers put three eigenvalues in the window around the found value, so two are
      // missing; the found one is taken as mode 6 and the report names 7 to 8. The three reports
      // add up to holds - 1 = 5.
      const int equal = *above_own - *below_own - 1;  // found once, counted more often
      if (equal > 0)
        missed.push_back({static_cast<int>(p) + 1, own - width, own + width, *below_own + 2, *above_own, equal});
    }
  }
  return missed;
}

std::string DescribeMissedModes(const MissedModes& m, double c1, double c2) {
  // After a failed count the range can be longer than the number missing, so the text gives both,
  // as in modes 4 to 7 hold 2 that are not in the results.
  const std::string modes = m.first == m.last ? "mode " + std::to_string(m.first) + " is"
                                              : "modes " + std::to_string(m.first) + " to " + std::to_string(m.last) +
                                                    " hold " + std::to_string(m.count) + " that are";
  return "Pass " + std::to_string(m.pass) + " missed " + std::to_string(m.count) + " natural frequenc" +
         (m.count == 1 ? "y" : "ies") + " between " + Frequency(m.lower, c1, c2) + " and " +
         Frequency(m.upper, c1, c2) + " rad/s: " + modes + " not in the results (counted from the lowest).";
}

}  // namespace morvis::solvers::modal
