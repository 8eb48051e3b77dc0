#include "solvers/common/factorisation/engine_choice.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/machine_memory.h"

namespace morvis::solvers {

FactorEngine EngineBySize(int n, const FactorSettings& settings) {
  if (settings.engine != FactorEngine::kAutomatic) return settings.engine;
  return n >= settings.crossover ? FactorEngine::kMumps : FactorEngine::kEnvelope;
}

namespace {

// The cost model, seconds on the development machine (one thread, a quiet
// machine; transient_step_benchmark's bar from 4 000 to 200 000 unknowns, some 23
// matrix entries a row, and modal_band_benchmark's disc of 29 253 unknowns, some 35). The
// envelope's solve streams its factor from memory at about 1 ns an entry
// and pass. MUMPS's costs follow the matrix's entries; its solve's cost an
// entry grows once its factor no longer fits the caches.
constexpr double kEnvelopeMultiplyAdd = 0.5e-9;   // per band^2 / 2 of a factorisation
constexpr double kEnvelopeEntrySolved = 1.05e-9;  // per factor entry and pass of a solve
constexpr double kMumpsAnalysisPerEntry = 0.21e-6;
constexpr double kMumpsFactorPerEntry = 0.125e-6;
constexpr double kMumpsSolvePerEntry = 17e-9;
constexpr double kMumpsSolveGrowth = 400000;  // unknowns at which the solve's cost an entry has doubled

std::string Count(double count, const char* what) {
  const long long whole = std::llround(count);
  return std::to_string(whole) + " " + what + (whole == 1 ? "" : "s");
}

std::string Ratio(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
  return std::string(buffer, end);
}

}  // namespace

EngineCosts ExpectedCosts(const SystemProfile& profile, const ExpectedWork& work) {
  const double n = profile.unknowns;
  EngineCosts costs;
  costs.envelope = work.factorisations * kEnvelopeMultiplyAdd * (profile.band_squares / 2 + n) +
                   work.solves * kEnvelopeEntrySolved * 2 * (profile.envelope_entries + n);
  const double entries = profile.matrix_entries;
  costs.mumps = kMumpsAnalysisPerEntry * entries + work.factorisations * kMumpsFactorPerEntry * entries +
                work.solves * kMumpsSolvePerEntry * entries * (1 + n / kMumpsSolveGrowth);
  return costs;
}

EngineChoice EngineByExpectedWork(const SystemProfile& profile, const ExpectedWork& work,
                                  const FactorSettings& settings, std::uint64_t room) {
  EngineChoice choice;
  if (settings.engine != FactorEngine::kAutomatic) {
    choice.engine = settings.engine;
    choice.reason = "by the settings (Engine)";
    return choice;
  }
  if (profile.unknowns < settings.crossover) {
    choice.engine = FactorEngine::kEnvelope;
    choice.reason = "below the crossover of " + std::to_string(settings.crossover) + " unknowns";
    return choice;
  }
  const EngineCosts costs = ExpectedCosts(profile, work);
  const double envelope_bytes = (profile.envelope_entries + profile.unknowns) * sizeof(double);
  if (costs.envelope <= costs.mumps && envelope_bytes > static_cast<double>(room)) {
    choice.engine = FactorEngine::kMumps;
    choice.reason = "the envelope of " + std::to_string(std::llround(profile.envelope_entries)) +
                    " entries would not fit in the memory left (" + std::to_string(WholeMegabytes(room)) + " MB)";
    return choice;
  }
  choice.engine = costs.envelope <= costs.mumps ? FactorEngine::kEnvelope : FactorEngine::kMumps;
  const bool envelope = choice.engine == FactorEngine::kEnvelope;
  choice.reason = "for " + Count(work.factorisations, "factorisation") + " and " + Count(work.solves, "solve") +
                  " of an envelope of " + std::to_string(std::llround(profile.envelope_entries)) +
                  " entries: expected time " +
                  Ratio(envelope ? costs.envelope / costs.mumps : costs.mumps / costs.envelope) + " of " +
                  (envelope ? "MUMPS's" : "the envelope's");
  return choice;
}

}  // namespace morvis::solvers
