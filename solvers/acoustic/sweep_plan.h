#pragma once
// How a frequency sweep runs: on which factorisation engine and on how many
// threads. The frequencies are independent systems; each thread holds its
// own system and factor and solves its share of them.
//
// Threads. The sweep takes the cores the machine has to spare (its cores
// less the load of the last minute), no more threads than half the available
// memory holds, and no more than there are frequencies. MORVIS_SWEEP_THREADS
// (a positive integer) in the environment sets the number instead, for
// measurements and tests. On MUMPS at most two: the sequential library takes
// one call at a time in a process (symmetric_factorization.h), so more
// threads would only hold more factors while they wait.
//
// Engine. An engine the settings force is always the one. The automatic
// choice weighs the whole sweep, not one system: below settings.crossover
// unknowns the envelope engine, as for any system of the family; from there
// on the envelope engine still, one factorisation per thread, when
//   - the sweep has at least two threads for it,
//   - that many envelope workers fit in half the available memory (known), and
//   - its work per frequency shared among them is below MUMPS's on one:
//
//         sum_i band_i^2 / threads  <  n * kMumpsBand^2
//
//     with band_i the envelope's band of row i, known from the profile before
//     any factorisation (the envelope Cholesky costs about band_i^2 / 2
//     multiply-adds in row i). MUMPS's work cannot be told before its own
//     analysis; it is taken as that of an envelope whose band is kMumpsBand
//     on every row, the band at which the two engines were measured to cost
//     the same per frequency on one thread (README). Past that band MUMPS's
//     work grows more slowly than the envelope's, so the rule errs towards
//     MUMPS on wide models.
// Otherwise MUMPS, as for a single large system.
//
// The engine may thus depend on the threads: a run of a large model on one
// thread and one on several can differ in the last digits of their results
// (each engine's own rounding). With a forced engine, or below the
// crossover, every thread count writes the same bytes.
#include <complex>
#include <cstddef>

#include "solvers/common/sparse_symmetric_matrix.h"
#include "solvers/common/symmetric_factorization.h"

namespace morvis::solvers::acoustic {

/// The envelope band per row at which MUMPS and the envelope engine take
/// the same time per frequency on one thread (measured: README).
inline constexpr double kMumpsBand = 40;

/// What the machine offers a sweep.
struct SweepMachine {
  int spare_cores = 1;      ///< the machine's cores less the last minute's load, at least 1
  int forced_threads = 0;   ///< MORVIS_SWEEP_THREADS, 0 when not set
  std::size_t memory = 0;   ///< bytes available, 0 when unknown
};

/// The machine as it is now (/proc/meminfo, the load average, the environment).
SweepMachine ReadSweepMachine();

/// The figures of a sweep's system the plan weighs, from its pattern and
/// profile before any factorisation.
struct SweepProfile {
  int unknowns = 0;
  double band_squares = 0;                ///< sum over the rows of their envelope band squared
  std::size_t envelope_worker_bytes = 0;  ///< one thread's system, envelope factor and vectors
  std::size_t mumps_worker_bytes = 0;     ///< the same on MUMPS (its factor guessed)
};

/// The profile of the complex system over `pattern` (its envelope profile
/// as assembled, before the conditions widen it anywhere).
SweepProfile ProfileOf(const SparseSymmetricMatrix<std::complex<double>>& pattern);

struct SweepPlan {
  FactorEngine engine = FactorEngine::kEnvelope;  ///< never kAutomatic
  int threads = 1;                                ///< at least 1
};

/// The engine and threads for `frequencies` systems of `profile` on
/// `machine` under `settings` (see the top).
SweepPlan PlanSweep(const SweepProfile& profile, int frequencies, const SweepMachine& machine,
                    const FactorSettings& settings);

}  // namespace morvis::solvers::acoustic
