#pragma once
// How a frequency sweep runs: on which factorisation engine and on how many
// workers. The frequencies are independent systems; each worker holds its
// own system and factor and solves its share of them: a thread on the
// envelope engine, a process of its own on MUMPS (the sequential library
// keeps state shared by all its instances in a process:
// symmetric_factorisation.h), so both engines use every worker at once.
//
// Workers. The sweep takes the processors it has to spare (those it may
// run on less their share of the machine's last-minute load), no more workers than half the
// available memory holds, nor than the room the memory bound of a process of
// the run leaves the sweep (memory_room.h: the workers, threads or
// processes, are one solver's, and the bound is its own), and no more than
// there are frequencies.
// MORVIS_SWEEP_THREADS (a positive integer) in the environment sets the
// number instead (memory still permitting on MUMPS, whose factors are the
// large part), for measurements and tests.
//
// Engine. An engine the settings force is always the one. The automatic
// choice weighs one frequency on one worker, as every worker runs one at a
// time on either engine: below settings.crossover unknowns the envelope
// engine, as for any system of the family; from there on the envelope engine
// still when
//   - its workers fit in half the available memory and in the room
//     (either known), and
//   - its work per frequency is below MUMPS's:
//
//         sum_i band_i^2  <  n * kMumpsBand^2
//
//     with band_i the envelope's band of row i, known from the profile before
//     any factorisation (the envelope Cholesky costs about band_i^2 / 2
//     multiply-adds in row i). MUMPS's work cannot be told before its own
//     analysis; it is taken as that of an envelope whose band is kMumpsBand
//     on every row, the band at which the two engines were measured to cost
//     the same per frequency (README). Past that band MUMPS's work grows more
//     slowly than the envelope's, so the rule errs towards MUMPS on wide
//     models.
// Otherwise MUMPS, as for a single large system. The engine does not depend
// on the number of workers (but for memory), so a sweep writes the same
// bytes on any number of them.
#include <complex>
#include <cstddef>
#include <cstdint>

#include "solvers/common/factorisation/sparse_symmetric_matrix.h"
#include "solvers/common/factorisation/symmetric_factorisation.h"

namespace morvis::solvers::acoustic {

/// The envelope band per row at which MUMPS and the envelope engine take
/// the same time per frequency on one thread (measured: README).
inline constexpr double kMumpsBand = 40;

/// What the machine offers a sweep.
struct SweepMachine {
  int spare_cores = 1;      ///< the process's processors less their share of the load, at least 1
  int forced_threads = 0;   ///< MORVIS_SWEEP_THREADS, 0 when not set
  std::size_t memory = 0;   ///< bytes available, 0 when unknown
  /// What the memory bound of a process of the run leaves this process
  /// (RoomNow, memory_room.h), SIZE_MAX when unknown: all the workers
  /// together stay within it.
  std::size_t room = SIZE_MAX;
};

/// The machine as it is now (/proc/meminfo, the load average, the
/// environment, the memory bound).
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
  int threads = 1;                                ///< workers (threads or processes), at least 1
};

/// The engine and workers for `frequencies` systems of `profile` on
/// `machine` under `settings` (see the top).
SweepPlan PlanSweep(const SweepProfile& profile, int frequencies, const SweepMachine& machine,
                    const FactorSettings& settings);

}  // namespace morvis::solvers::acoustic
