#pragma once
// The frequencies of a sweep: every interval of DATA18.TXT gives NSTEP + 1
// frequencies from its first to its last (both ends included), of which the
// 1st, (KOUT+1)-th, (2 KOUT+1)-th ... are written to step files, numbered on
// across all intervals (00000001.EG, 00000002.EG, ...).
//
// Frequency and circular frequency convert through TWOPI, 8 atan(1) rounded
// to single precision (6.2831854820251465), as the step files and listings
// have always shown them: the circular frequency of f is TWOPI f, and the
// frequency written for w is w / TWOPI rounded to single precision (an input
// frequency of 0.1 is written 0.10000000149012E+00).
#include <vector>

#include "solvers/acoustic/harmonic_input.h"

namespace morvis::solvers::acoustic {

inline constexpr double kTwoPi = static_cast<double>(static_cast<float>(6.283185307179586));

struct FrequencyStep {
  double omega = 0;   ///< circular frequency solved for
  int step = 0;       ///< number of its step file, 0 when it is not written
  /// The frequency as the step file and listing show it.
  double ShownFrequency() const { return static_cast<double>(static_cast<float>(omega / kTwoPi)); }
};

/// Every frequency of the intervals in the order they are solved.
std::vector<FrequencyStep> SweepFrequencies(const std::vector<FrequencyInterval>& intervals);

}  // namespace morvis::solvers::acoustic
