#pragma once
// How many frequencies of a sweep are solved at once. The frequencies are
// independent systems, each needing its own copy of the complex matrix; the
// sweep takes the cores the machine has to spare (its cores less the load of
// the last minute), no more copies than half the memory available holds, and
// no more threads than frequencies. The environment variable
// MORVIS_SWEEP_THREADS (a positive integer) sets the number instead, for
// measurements and tests; the results do not depend on it.
#include <cstddef>

namespace morvis::solvers::acoustic {

/// Threads for `frequencies` systems of about `bytes_per_thread` each (>= 1).
int SweepThreads(int frequencies, std::size_t bytes_per_thread);

}  // namespace morvis::solvers::acoustic
