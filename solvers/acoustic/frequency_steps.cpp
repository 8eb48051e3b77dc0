/*
 * Expands the frequency intervals into one flat list in solving order, evenly spaced within each
 * interval.
 */
#include "solvers/acoustic/frequency_steps.h"

#include <cstdlib>

namespace morvis::solvers::acoustic {

std::vector<FrequencyStep> SweepFrequencies(const std::vector<FrequencyInterval>& intervals) {
  std::vector<FrequencyStep> steps;
  int written = 0;
  for (const FrequencyInterval& interval : intervals) {
    const double ws = kTwoPi * interval.fs, we = kTwoPi * interval.fe;
    const int every = std::abs(interval.KOUT);
    for (int c = 1; c <= interval.NSTEP + 1; ++c) {
      FrequencyStep s;
      s.omega = ws + (we - ws) * (c - 1) / interval.NSTEP;
      // KOUT 2 with NSTEP 4 writes c = 1, 3 and 5; a zero KOUT, refused by ReadIntervals, would
      // divide by zero.
      if ((c - 1) % every == 0) s.step = ++written;
      steps.push_back(s);
    }
  }
  return steps;
}

}  // namespace morvis::solvers::acoustic
