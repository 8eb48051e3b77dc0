#include "solvers/modal/band_walk.h"
#include "solvers/common/exchange/one_based.h"

#include <algorithm>
#include <cmath>

namespace morvis::solvers::modal {

double EigenvalueResolution(double lambda, double scale) {
  return 1e-6 * std::max(std::fabs(lambda), 1e-6 * scale);
}

BandStep PlanBandStep(std::span<const double> eigenvalues, double boundary, double upper, double scale) {
  BandStep step;
  // The pass's own values: at or above its boundary. (With fewer than NEV
  // eigenvalues above the shift, LA also returns some from below.)
  int first = 0;
  const int count = static_cast<int>(eigenvalues.size());
  while (first < count && eigenvalues[static_cast<size_t>(first)] < boundary) ++first;
  if (first == count) return step;  // nothing new: the band ends here

  const double top = eigenvalues.back();
  if (top >= upper) {
    // The window's top is reached: keep what lies inside it, and stop.
    const double limit = upper + EigenvalueResolution(upper, scale);
    for (int j = first; j < count && eigenvalues[static_cast<size_t>(j)] <= limit; ++j) step.kept.push_back(j);
    return step;
  }

  // The top group: values within a resolution of the top.
  int group = count - 1;
  const double width = EigenvalueResolution(top, scale);
  while (group > first && top - OneBased(eigenvalues, group) <= width) --group;

  if (group > first) {
    // Leave the top group to the next pass, which starts in the gap below it.
    for (int j = first; j < group; ++j) step.kept.push_back(j);
    step.next_boundary = 0.5 * (OneBased(eigenvalues, group) + OneBased(eigenvalues, group + 1));
  } else {
    // One group only: keep it, and go on just above it.
    for (int j = first; j < count; ++j) step.kept.push_back(j);
    step.next_boundary = top + width;
  }
  step.next = step.next_boundary <= upper && std::isfinite(step.next_boundary);
  return step;
}

}  // namespace morvis::solvers::modal
