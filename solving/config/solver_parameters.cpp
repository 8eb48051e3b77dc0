/*
 * Holds the run's one record of solver parameters and carries it between memory and four settings
 * sub-keys. Loading goes value by value and replaces a number only when the stored one passes its
 * limits; each Save function writes the record's fields of one sub-key. WithSubKey wraps both
 * directions and turns an exception into a message and false. The value names must agree between
 * loading, saving and the parameter table, because the limits are looked up by key and name.
 */
#include "solving/config/solver_parameters.h"

#include <cmath>
#include <functional>
#include <limits>

#include "kernel/global/warnings.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"
#include "solving/config/solver_parameter_table.h"

namespace morvis {
namespace {

void ShowAccessDenied(const std::string& key, const char* caption) {
  Services().MessageBox(FormatText("Access denied to registry key:\n%s", {key}), caption, MessageButtons::Ok,
                        MessageKind::Error);
}

// The settings file can be edited by hand: a value the input files cannot
// carry keeps the field's value and is logged, rather than failing a solve
// much later.
const SolverParameterEntry* FindParameterEntry(const std::string& key, const char* name) {
  // Both parts must match, since value names repeat: "TaskType" may be 0 to 2 under data1 but only
  // 0 to 1 under data19.
  for (const SolverParameterEntry& entry : kSolverParameterTable)
    if (SolverParameterKey(entry.sub_key) == key && std::string_view(entry.value_name) == name) return &entry;
  // Without an entry there are no table limits, and ReadInteger checks only the 32-bit range.
  return nullptr;
}

void LogRefusedValue(const std::string& key, const char* name, const std::string& text) {
  LogWarning(FormatText("Значение %s в %s вне допустимых пределов: %s", {std::string(name), key, text}));
}

// The field's current value is passed as the default, so a missing value changes nothing. A stored
// "EigenNum" of 12 is above its maximum of 9: it is logged and the field stays as it was.
void ReadInteger(const SettingsStore& store, const std::string& key, const char* name, std::int32_t& field) {
  const long long value = store.ReadInteger(key, name, field);
  const SolverParameterEntry* entry = FindParameterEntry(key, name);
  if (entry != nullptr && (value < entry->min || value > entry->max)) {
    LogRefusedValue(key, name, std::to_string(value));
    return;
  }
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
    field = static_cast<std::int32_t>(value);
}

// Missing text, or text that is not a number, leaves the field alone without a log entry; only a
// parsed number outside the limits is logged.
void ReadReal(const SettingsStore& store, const std::string& key, const char* name, long double& field) {
  const auto text = store.Read(key, name);
  if (!text) return;
  const auto value = ParseReal(*text);
  if (!value) return;
  // Stored in double precision: read back exactly what was stored; a value
  // beyond double range would reach the input files as an infinity, one
  // below 1E-99 as 0.
  if (!std::isfinite(static_cast<double>(*value)) || !SolverRealSound(*value)) {
    LogRefusedValue(key, name, *text);
    return;
  }
  field = static_cast<double>(*value);
}

// Rounds to double before storing, as ReadReal does on the way back, so a field such as Nev, which
// starts as a long double constant, may lose its last digits.
void WriteReal(SettingsStore& store, const std::string& key, const char* name, long double value) {
  store.WriteFloat(key, name, static_cast<double>(value));
}

// Runs the reads or writes of one sub-key; false after showing the failure.
bool WithSubKey(const char* sub_key, const char* caption, const std::function<void(const std::string&)>& work) {
  const std::string key = SolverParameterKey(sub_key);
  try {
    // The work runs before this function returns, so the lambdas may capture locals by reference.
    // If it throws halfway, the values already read or written stay that way; nothing is rolled
    // back.
    work(key);
    return true;
  } catch (const std::exception&) {
    ShowAccessDenied(key, caption);
    return false;
  }
}

constexpr const char* kLoadCaption = "MORVIS initialization";
constexpr const char* kSaveCaption = "MORVIS solver";

}  // namespace

// Built on the first call from the member initialisers. Callers share the one object, so a change
// through the reference is seen by the next load, save or solve step that asks for it.
SolverParametersRecord& SolverParameters() {
  static SolverParametersRecord record;
  return record;
}

// Adds no separator: the sub-key must bring its own leading backslash, as "\data1.ini" does.
std::string SolverParameterKey(const char* sub_key) { return std::string(kMorvisKey) + sub_key; }

// The results of WithSubKey are ignored on purpose of order: a sub-key that fails does not stop
// the ones after it. The function can be called again during a run; a value since removed from the
// settings then keeps its current value and does not return to its initial one.
void LoadSolverParameters() {
  SolverParametersRecord& p = SolverParameters();
  const SettingsStore& store = Settings();
  WithSubKey(kData1SubKey, kLoadCaption, [&](const std::string& key) {
    ReadInteger(store, key, "TaskType", p.TaskType);
    ReadInteger(store, key, "Scheme", p.Scheme);
    ReadReal(store, key, "Omega", p.Omega);
  });
  WithSubKey(kData17SubKey, kLoadCaption, [&](const std::string& key) { ReadReal(store, key, "BetaPhi", p.BetaPhi); });
  WithSubKey(kData18SubKey, kLoadCaption, [&](const std::string& key) {
    ReadReal(store, key, "Gamma", p.Gamma);
    ReadReal(store, key, "BetaNew", p.BetaNew);
  });
  WithSubKey(kData19SubKey, kLoadCaption, [&](const std::string& key) {
    // "TaskType" and "Scheme" also exist under data1, so here they go to EigenTaskType and
    // EigenScheme; mixing up the fields would overwrite the DATA1 values.
    ReadInteger(store, key, "TaskType", p.EigenTaskType);
    ReadInteger(store, key, "EquNum", p.EquNum);
    ReadInteger(store, key, "MaxEigenNum", p.MaxEigenNum);
    ReadInteger(store, key, "MaxIterNum", p.MaxIterNum);
    ReadReal(store, key, "Nev", p.Nev);
    ReadReal(store, key, "Shear", p.Shear);
    ReadInteger(store, key, "EigenNum", p.EigenNum);
    p.NeedVector = store.ReadBool(key, "NeedVector", p.NeedVector);
    ReadInteger(store, key, "Scheme", p.EigenScheme);
    ReadReal(store, key, "w1", p.W1);
    ReadReal(store, key, "w2", p.W2);
  });
}

// Writes the fields as they are; the table's limits act on loading, where a number outside them
// would be refused.
bool SaveData1Parameters() {
  const SolverParametersRecord& p = SolverParameters();
  return WithSubKey(kData1SubKey, kSaveCaption, [&](const std::string& key) {
    // Fetched inside the lambda, so an exception from opening the store also ends in the message
    // and false.
    SettingsStore& store = Settings();
    store.WriteInteger(key, "TaskType", p.TaskType);
    store.WriteInteger(key, "Scheme", p.Scheme);
    WriteReal(store, key, "Omega", p.Omega);
  });
}

bool SaveData17Parameters() {
  const SolverParametersRecord& p = SolverParameters();
  return WithSubKey(kData17SubKey, kSaveCaption,
                    [&](const std::string& key) { WriteReal(Settings(), key, "BetaPhi", p.BetaPhi); });
}

bool SaveData18Parameters() {
  const SolverParametersRecord& p = SolverParameters();
  return WithSubKey(kData18SubKey, kSaveCaption, [&](const std::string& key) {
    WriteReal(Settings(), key, "Gamma", p.Gamma);
    WriteReal(Settings(), key, "BetaNew", p.BetaNew);
  });
}

bool SaveData19Parameters() {
  const SolverParametersRecord& p = SolverParameters();
  return WithSubKey(kData19SubKey, kSaveCaption, [&](const std::string& key) {
    SettingsStore& store = Settings();
    // The stored names differ from the field names here and must stay the ones
    // LoadSolverParameters reads.
    store.WriteInteger(key, "TaskType", p.EigenTaskType);
    store.WriteInteger(key, "EquNum", p.EquNum);
    store.WriteInteger(key, "MaxEigenNum", p.MaxEigenNum);
    store.WriteInteger(key, "MaxIterNum", p.MaxIterNum);
    WriteReal(store, key, "Nev", p.Nev);
    WriteReal(store, key, "Shear", p.Shear);
    store.WriteInteger(key, "EigenNum", p.EigenNum);
    store.WriteBool(key, "NeedVector", p.NeedVector);
    store.WriteInteger(key, "Scheme", p.EigenScheme);
    WriteReal(store, key, "w1", p.W1);
    WriteReal(store, key, "w2", p.W2);
  });
}

}  // namespace morvis
