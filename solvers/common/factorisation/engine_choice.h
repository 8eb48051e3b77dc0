#pragma once
// Which engine factorises a system (the engines: symmetric_factorisation.h).
// Two rules, for two kinds of run:
//  - EngineBySize: a run that factorises its system once (the static
//    solvers) takes the envelope below the settings' crossover and MUMPS
//    from there on. MakeFactorisation applies it; a harmonic sweep starts
//    from it and weighs its workers (solvers/acoustic/sweep_plan.h).
//  - EngineByExpectedWork: a run that factorises and solves many times (a
//    transient run, the modal eigen stage) takes, past the crossover, the
//    engine of the smaller expected time for its factorisations, solves and
//    envelope (ExpectedCosts, the cost model), and says why for its listing.
// Both give way to an engine the settings force.
#include <cstdint>
#include <string>

#include "solvers/common/factorisation/factor_settings.h"
#include "solvers/common/factorisation/sparse_symmetric_matrix.h"

namespace morvis::solvers {

/// The engine for n equations by size: the one the settings force, else the
/// envelope below settings.crossover unknowns and MUMPS from there on.
FactorEngine EngineBySize(int n, const FactorSettings& settings);

/// What a run expects to ask of the factorisation of one pattern: how many
/// factorisations (a transient run one per step size, a band walk one per
/// pass and per inertia check) and how many right-hand sides in all.
struct ExpectedWork {
  int factorisations = 1;
  double solves = 1;
};

/// The figures of a system the choice weighs, from its pattern and envelope
/// profile before any factorisation.
struct SystemProfile {
  int unknowns = 0;
  double matrix_entries = 0;    ///< entries of the matrix, the diagonal and both triangles
  double envelope_entries = 0;  ///< sum of the rows' envelope bands: the envelope factor's size
  double band_squares = 0;      ///< sum of the bands squared: the envelope factorisation's work
};

template <class T>
SystemProfile ProfileOf(const SparseSymmetricMatrix<T>& A) {
  SystemProfile profile;
  profile.unknowns = A.size();
  for (int i = 1; i <= A.size(); ++i) {
    const double band = A.EnvelopeBand(i);
    profile.matrix_entries += 1 + A.RowLength(i);
    profile.envelope_entries += band;
    profile.band_squares += band * band;
  }
  return profile;
}

/// Expected seconds of a run's factorisations and solves on each engine, by
/// the cost model of the development machine (README): the envelope's
/// factorisation grows with its bands squared and its solve with its size
/// (two passes over the factor, as fast as memory streams it); MUMPS's
/// analysis, factorisation and solve of a 2-D model grow about with the
/// matrix's entries (its factor, some n log n entries, is not known before
/// its own analysis). Only their ratio decides; the seconds are no forecast
/// for another machine.
struct EngineCosts {
  double envelope = 0;
  double mumps = 0;
};
EngineCosts ExpectedCosts(const SystemProfile& profile, const ExpectedWork& work);

/// The engine for a system and the work a run expects of it, and why, in
/// words for the listing.
struct EngineChoice {
  FactorEngine engine = FactorEngine::kEnvelope;  ///< never kAutomatic
  std::string reason;
};

/// The engine by the work a run expects: the one the settings force; else,
/// below settings.crossover unknowns, the envelope (its factor is small and
/// MUMPS's fixed costs are not), and from there on the engine of the smaller
/// expected time (ExpectedCosts), but MUMPS where the envelope factor (of
/// doubles) would not fit in `room`, the bytes the process may still take
/// (memory_room.h): MUMPS's factor is many times smaller.
EngineChoice EngineByExpectedWork(const SystemProfile& profile, const ExpectedWork& work,
                                  const FactorSettings& settings, std::uint64_t room);

/// `settings` with the engine `choice` took, for MakeFactorisation.
inline FactorSettings WithEngine(FactorSettings settings, const EngineChoice& choice) {
  settings.engine = choice.engine;
  return settings;
}

}  // namespace morvis::solvers
