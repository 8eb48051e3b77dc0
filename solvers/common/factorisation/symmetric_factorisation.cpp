/*
 * Merges the running figures of several factorisation objects, words them as one listing line and
 * builds the object that solves a system. The total is a plain accumulator the caller owns: it may
 * start default-constructed and be passed on for wording at any time. The engine choice is made
 * once, at construction, and callers then see only the common interface.
 */
#include "solvers/common/factorisation/symmetric_factorisation.h"

#include <algorithm>
#include <charconv>
#include <complex>
#include <string>
#include <utility>

#include "solvers/common/factorisation/engine_choice.h"
#include "solvers/common/factorisation/envelope_engine.h"
#include "solvers/common/factorisation/mumps_engine.h"

namespace morvis::solvers {

void AddFactorStatistics(FactorStatistics& total, const FactorStatistics& more) {
  if (more.engine.empty()) return;
  // The last figures added that name an engine decide both names, so the order of adding matters
  // for these two fields alone.
  total.engine = more.engine;
  total.method = more.method;
  total.analyse_seconds += more.analyse_seconds;
  total.factorise_seconds += more.factorise_seconds;
  total.solve_seconds += more.solve_seconds;
  total.factorisations += more.factorisations;
  total.solves += more.solves;
  // Each maximum is taken on its own: 5 million entries and then 3 million leave 5 million, and
  // the megabytes may come from another factor.
  total.factor_entries = std::max(total.factor_entries, more.factor_entries);
  total.factor_megabytes = std::max(total.factor_megabytes, more.factor_megabytes);
}

std::string DescribeFactorisation(int n, const FactorStatistics& statistics) {
  auto seconds = [](double value) {
    char buffer[32];
    // to_chars writes no terminating null, so the string is built from the range up to its end
    // pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    return std::string(buffer, end) + " s";
  };
  auto times = [](int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s") + " ";
  };
  std::string line =
      "Factorisation: " + statistics.engine + " (" + statistics.method + "), " + std::to_string(n) + " equations";
  if (statistics.analyse_seconds > 0) line += ", analysis " + seconds(statistics.analyse_seconds);
  line += ", " + times(statistics.factorisations, "factorisation") + seconds(statistics.factorise_seconds);
  line += ", " + times(statistics.solves, "solve") + seconds(statistics.solve_seconds);
  return line;
}

template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeFactorisation(int n, const FactorSettings& settings,
                                                             std::unique_ptr<EnvelopeMethod<T>> envelope) {
  if (EngineBySize(n, settings) == FactorEngine::kMumps) return MakeMumpsFactorisation<T>(n, settings);
  return MakeEnvelopeFactorisation<T>(n, std::move(envelope));
}

// The template's body is visible only here, so another scalar type needs an instantiation here and
// an extern declaration in the header.
template std::unique_ptr<SymmetricFactorisation<double>> MakeFactorisation<double>(
    int, const FactorSettings&, std::unique_ptr<EnvelopeMethod<double>>);
template std::unique_ptr<SymmetricFactorisation<std::complex<double>>> MakeFactorisation<std::complex<double>>(
    int, const FactorSettings&, std::unique_ptr<EnvelopeMethod<std::complex<double>>>);

}  // namespace morvis::solvers
