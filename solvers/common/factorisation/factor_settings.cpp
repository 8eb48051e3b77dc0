/*
 * Builds a FactorSettings from the text values in the settings store, starting from the struct's
 * defaults and overwriting a field only when its value is present. Each text is normalised by
 * Lower, then matched against a word list (Choice) or parsed as a number (PositiveSetting). Both
 * end in BadSetting, which throws, so the first bad value stops the read and no partly filled
 * settings are returned.
 */
#include "solvers/common/factorisation/factor_settings.h"

#include <cctype>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/settings_store.h"
#include "solvers/common/exchange/solver_error.h"

namespace morvis::solvers {
namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for a negative char, which a non-ASCII
  // byte can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Blanks around a value typed by hand mean nothing.
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  // Text of blanks alone has no first character to cut from, and substr would throw on npos, so it
  // becomes the empty string.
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
    // stoll stops at the first character it cannot use: "2e4" gives 2 with used = 1 of 3, which
    // the length check below rejects.
    number = std::stoll(value, &used);
  } catch (const std::exception&) {
    // Text without digits and numbers beyond long long both land here and get the same message as
    // other bad input.
    used = 0;
  }
  // The upper limit keeps the cast to int lossless; the message quotes the text as stored, not the
  // lowered copy.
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

}  // namespace

FactorSettings ReadFactorSettings() {
  FactorSettings settings;
  const SettingsStore& store = Settings();
  // A blank Engine counts as automatic through the empty entry; a blank value of the other
  // settings is an error.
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

}  // namespace morvis::solvers
