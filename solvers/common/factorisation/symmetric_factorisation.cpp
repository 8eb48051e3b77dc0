#include "solvers/common/factorisation/symmetric_factorisation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/settings_store.h"
#include "solvers/common/factorisation/mumps_engine.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Blanks around a value typed by hand mean nothing.
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

[[noreturn]] void BadSetting(const char* name, const std::string& value, const char* expected) {
  throw SolverInputError(std::string("The factorisation setting ") + name + " = \"" + value + "\" (key " +
                         kFactorisationKey + ") is not understood; expected " + expected);
}

int PositiveSetting(const char* name, const std::string& text) {
  const std::string value = Lower(text);
  size_t used = 0;
  long long number = 0;
  try {
    number = std::stoll(value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != value.size() || number < 1 || number > 1000000000)
    BadSetting(name, text, "a whole number from 1 on");
  return static_cast<int>(number);
}

/// The choice a setting names (any case, blanks around ignored).
template <class Value>
Value Choice(const char* name, const std::string& text, std::initializer_list<std::pair<const char*, Value>> choices,
             const char* expected) {
  const std::string value = Lower(text);
  for (const auto& [word, choice] : choices)
    if (value == word) return choice;
  BadSetting(name, text, expected);
}

/// The envelope engine: the system in envelope form over the matrix's
/// profile, factorised by the solver's own envelope method.
template <class T>
class EnvelopeEngine : public SymmetricFactorisation<T> {
 public:
  EnvelopeEngine(int n, std::unique_ptr<EnvelopeMethod<T>> method) : n_(n), method_(std::move(method)) {
    if (!method_) throw FactorisationError("the envelope engine needs an envelope method");
    statistics_.engine = "envelope";
    statistics_.method = method_->name();
  }

  int size() const override { return n_; }

  void Analyse(const SparseSymmetricMatrix<T>& A) override {
    this->CheckSize(A);
    analysed_ = true;  // the profile is the ordering's: nothing to compute
  }

  bool HasPattern(const SparseSymmetricMatrix<T>& A) const override { return analysed_ && A.size() == n_; }

  FactorOutcome Factorise(const SparseSymmetricMatrix<T>& A) override {
    if (!analysed_) Analyse(A);
    this->CheckSize(A);
    const auto start = std::chrono::steady_clock::now();
    A.ToEnvelope(factor_);  // the last factor's storage, not fresh memory
    FactorOutcome outcome = method_->Factorise(factor_);
    factored_ = outcome.ok();
    statistics_.factorise_seconds += this->SecondsSince(start);
    ++statistics_.factorisations;
    statistics_.factor_entries = static_cast<long long>(factor_.Size()) + n_;
    statistics_.factor_megabytes = static_cast<double>(factor_.StorageBytes()) / (1024.0 * 1024.0);
    return outcome;
  }

  bool Solve(T* b, int nrhs) override {
    if (!factored_) throw FactorisationError("solve without a factorisation");
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int r = 0; r < nrhs; ++r) {
      T* column = b + static_cast<std::ptrdiff_t>(r) * n_;
      work_.values().assign(column, column + n_);
      ok = method_->Solve(factor_, work_) && ok;
      std::copy(work_.values().begin(), work_.values().end(), column);
    }
    statistics_.solve_seconds += this->SecondsSince(start);
    statistics_.solves += nrhs;
    return ok;
  }

  const FactorStatistics& statistics() const override { return statistics_; }
  bool PublishesSolveProgress() const override { return method_->PublishesProgress(); }

 protected:
  bool SolveVector(Array1<T>& x) override {
    return SolveWhereItLies(x, [&] { return method_->Solve(factor_, x); });
  }
  bool SolveVectorPublishing(Array1<T>& x, SolveProgress& progress) override {
    if (x.size() != n_) return SymmetricFactorisation<T>::SolveVectorPublishing(x, progress);
    return SolveWhereItLies(x, [&] { return method_->SolvePublishing(factor_, x, progress); });
  }

 private:
  int n_;
  std::unique_ptr<EnvelopeMethod<T>> method_;
  EnvelopeMatrix<T> factor_;
  Array1<T> work_;
  bool analysed_ = false;
  bool factored_ = false;
  FactorStatistics statistics_;

  // A vector of n values solved where it lies by `solve`, counted and timed.
  template <class Run>
  bool SolveWhereItLies(Array1<T>& x, const Run& solve) {
    if (x.size() != n_) return this->Solve(x.values().data(), 1);
    if (!factored_) throw FactorisationError("solve without a factorisation");
    const auto start = std::chrono::steady_clock::now();
    const bool ok = solve();
    statistics_.solve_seconds += this->SecondsSince(start);
    statistics_.solves += 1;
    return ok;
  }
};

}  // namespace

FactorSettings ReadFactorSettings() {
  FactorSettings settings;
  const SettingsStore& store = Settings();
  if (const std::optional<std::string> engine = store.Read(kFactorisationKey, "Engine"))
    settings.engine = Choice<FactorEngine>("Engine", *engine,
                                           {{"auto", FactorEngine::kAutomatic},
                                            {"", FactorEngine::kAutomatic},
                                            {"envelope", FactorEngine::kEnvelope},
                                            {"mumps", FactorEngine::kMumps}},
                                           "auto, envelope or mumps");
  if (const std::optional<std::string> crossover = store.Read(kFactorisationKey, "Crossover"))
    settings.crossover = PositiveSetting("Crossover", *crossover);
  if (const std::optional<std::string> threads = store.Read(kFactorisationKey, "BlasThreads"))
    settings.blas_threads = PositiveSetting("BlasThreads", *threads);
  if (const std::optional<std::string> ordering = store.Read(kFactorisationKey, "Ordering"))
    settings.ordering = Choice<MumpsOrdering>("Ordering", *ordering,
                                              {{"scotch", MumpsOrdering::kScotch},
                                               {"pord", MumpsOrdering::kPord},
                                               {"amd", MumpsOrdering::kAmd},
                                               {"amf", MumpsOrdering::kAmf},
                                               {"qamd", MumpsOrdering::kQamd},
                                               {"auto", MumpsOrdering::kAutomatic}},
                                              "scotch, pord, amd, amf, qamd or auto");
  return settings;
}

void AddFactorStatistics(FactorStatistics& total, const FactorStatistics& more) {
  if (more.engine.empty()) return;
  total.engine = more.engine;
  total.method = more.method;
  total.analyse_seconds += more.analyse_seconds;
  total.factorise_seconds += more.factorise_seconds;
  total.solve_seconds += more.solve_seconds;
  total.factorisations += more.factorisations;
  total.solves += more.solves;
  total.factor_entries = std::max(total.factor_entries, more.factor_entries);
  total.factor_megabytes = std::max(total.factor_megabytes, more.factor_megabytes);
}

std::string DescribeFactorisation(int n, const FactorStatistics& statistics) {
  auto seconds = [](double value) {
    char buffer[32];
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

FactorEngine ChosenEngine(int n, const FactorSettings& settings) {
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

EngineChoice ChooseEngine(const SystemProfile& profile, const ExpectedWork& work, const FactorSettings& settings) {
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
  choice.engine = costs.envelope <= costs.mumps ? FactorEngine::kEnvelope : FactorEngine::kMumps;
  const bool envelope = choice.engine == FactorEngine::kEnvelope;
  choice.reason = "for " + Count(work.factorisations, "factorisation") + " and " + Count(work.solves, "solve") +
                  " of an envelope of " + std::to_string(std::llround(profile.envelope_entries)) +
                  " entries: expected time " +
                  Ratio(envelope ? costs.envelope / costs.mumps : costs.mumps / costs.envelope) + " of " +
                  (envelope ? "MUMPS's" : "the envelope's");
  return choice;
}

template <class T>
std::unique_ptr<SymmetricFactorisation<T>> MakeFactorisation(int n, const FactorSettings& settings,
                                                             std::unique_ptr<EnvelopeMethod<T>> envelope) {
  if (ChosenEngine(n, settings) == FactorEngine::kMumps) return MakeMumpsFactorisation<T>(n, settings);
  return std::make_unique<EnvelopeEngine<T>>(n, std::move(envelope));
}

template std::unique_ptr<SymmetricFactorisation<double>> MakeFactorisation<double>(
    int, const FactorSettings&, std::unique_ptr<EnvelopeMethod<double>>);
template std::unique_ptr<SymmetricFactorisation<std::complex<double>>> MakeFactorisation<std::complex<double>>(
    int, const FactorSettings&, std::unique_ptr<EnvelopeMethod<std::complex<double>>>);

}  // namespace morvis::solvers
