#pragma once
// CPU time of the calling thread: what a piece of work costs, whatever else
// the machine runs meanwhile. For tests that compare the cost of two sizes.
#include <ctime>

namespace morvis::testing {

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace morvis::testing
