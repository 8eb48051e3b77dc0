/*
 * Shows and changes a plug-in's options, which live in the host's settings rather than here. The
 * constructor resolves each option reference to an entry of the shared parameter table, and that
 * entry then supplies the kind, limits, initial value and texts. Reading goes through CurrentValue
 * to the host on each call, so no value is cached. Set finds the entry, converts the text with
 * StoredForm and passes it to the host only when it fits.
 */
#include "solving/plugins/kit/option_set.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis::plugin {
namespace {

// Gives nothing both when there is no host and when the host reports a negative length, so callers
// treat the two alike.
std::optional<std::string> ReadHostSetting(const char* key, const char* name) {
  const MorvisPluginHost* host = Host();
  if (!host) return std::nullopt;
  std::string buffer(256, '\0');
  int32_t length = host->ReadSetting(key, name, buffer.data(), static_cast<uint32_t>(buffer.size()));
  if (length < 0) return std::nullopt;
  // The length does not count the terminating zero, so a text of 256 characters already needs a
  // second call. A length of 300 leads to a buffer of 301.
  if (static_cast<size_t>(length) >= buffer.size()) {
    buffer.assign(static_cast<size_t>(length) + 1, '\0');
    length = host->ReadSetting(key, name, buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (length < 0) return std::nullopt;
  }
  // The setting may have grown between the two calls; the limit keeps the length inside the buffer
  // and leaves out the terminator.
  buffer.resize(std::min(static_cast<size_t>(length), buffer.size() - 1));
  return buffer;
}

// Reals are kept in double precision: the shortest text that brings the same
// double back (0.6, not 0.59999999999999998).
std::string RealText(double value) {
  // Tries 15 and then 16 digits. Seventeen are enough to bring back any finite double, so the last
  // form needs no check.
  for (int digits = 15; digits < 17; ++digits) {
    std::string text = FloatToStr(value, digits);
    const auto back = ParseReal(text);
    if (back && static_cast<double>(*back) == value) return text;
  }
  return FloatToStr(value, 17);
}

// Describes the accepted input in words, for the listing as well as for refusals.
std::string KindText(const SolverParameterEntry& entry) {
  switch (entry.kind) {
    case SolverParameterKind::Integer:
      return FormatText("целое число от %d до %d", {entry.min, entry.max});
    case SolverParameterKind::Real:
      return std::string("вещественное число: ") + kSolverRealRange;
    case SolverParameterKind::Boolean:
      return "1 или 0 (TRUE или FALSE)";
  }
  return "";
}

// The value as the settings keep it, or nothing when it is not of the kind.
std::optional<std::string> StoredForm(const SolverParameterEntry& entry, const std::string& value) {
  switch (entry.kind) {
    case SolverParameterKind::Integer: {
      const auto v = ParseInteger(value);
      // Both limits are accepted values.
      if (!v || *v < entry.min || *v > entry.max) return std::nullopt;
      // Written anew from the number, so the setting holds one uniform spelling whatever form was
      // typed.
      return std::to_string(*v);
    }
    case SolverParameterKind::Real: {
      const auto v = ParseReal(value);
      if (!v || !SolverRealSound(*v)) return std::nullopt;
      return RealText(static_cast<double>(*v));
    }
    case SolverParameterKind::Boolean:
      // Words and digits both end as "1" or "0", which CurrentValue can read back as an integer.
      if (value == "1" || SameTextAscii(value, "TRUE")) return std::string("1");
      if (value == "0" || SameTextAscii(value, "FALSE")) return std::string("0");
      return std::nullopt;
  }
  return std::nullopt;
}

// Both parts must match exactly, including case; the lenient comparison is reserved for names
// typed by the user.
const SolverParameterEntry* FindEntry(const OptionRef& ref) {
  for (const auto& entry : kSolverParameterTable)
    if (std::string_view(entry.sub_key) == ref.sub_key && std::string_view(entry.value_name) == ref.value_name)
      return &entry;
  return nullptr;
}

}  // namespace

OptionSet::OptionSet(const std::vector<OptionRef>& refs) {
  for (const auto& ref : refs) {
    const SolverParameterEntry* entry = FindEntry(ref);
    // A reference without a table entry is a mistake in the plug-in's source, not in user input,
    // so construction fails instead of dropping the option.
    if (!entry) throw std::logic_error(std::string("No solver parameter ") + ref.sub_key + " " + ref.value_name);
    // Points into kSolverParameterTable; nothing is copied or owned.
    entries_.push_back(entry);
  }
}

std::string OptionSet::CurrentValue(const SolverParameterEntry& entry) const {
  // A setting that is absent or does not parse falls back to the entry's initial value. One that
  // parses is shown as it is, without a check of its limits.
  const auto stored = ReadHostSetting(entry.sub_key, entry.value_name);
  switch (entry.kind) {
    case SolverParameterKind::Integer:
    case SolverParameterKind::Boolean: {
      const auto v = stored ? ParseInteger(*stored) : std::nullopt;
      const long long value = v.value_or(static_cast<long long>(entry.initial));
      // Any number other than 0 reads as true.
      return entry.kind == SolverParameterKind::Boolean ? (value != 0 ? "1" : "0") : std::to_string(value);
    }
    case SolverParameterKind::Real: {
      const auto v = stored ? ParseReal(*stored) : std::nullopt;
      return FloatToStr(static_cast<double>(v.value_or(entry.initial)), 15);
    }
  }
  return "";
}

std::string OptionSet::AcceptedNames() const {
  std::string names;
  for (const auto* entry : entries_) names += (names.empty() ? "" : ", ") + std::string(entry->value_name);
  return names;
}

std::string OptionSet::Values() const {
  std::string text;
  for (const auto* entry : entries_)
    text += (text.empty() ? "" : "\r\n") + std::string(entry->value_name) + "=" + CurrentValue(*entry);
  return text;
}

// Unlike Values, each line begins with the line break, the first one included.
std::string OptionSet::Listing() const {
  std::string text;
  for (const auto* entry : entries_)
    text += "\r\n" + std::string(entry->value_name) + "=" + CurrentValue(*entry) + "  (" + KindText(*entry) + "; " +
            entry->meaning + ")";
  return text;
}

bool OptionSet::Set(std::string_view option, std::string& message) const {
  // Without an equals sign the whole text is the name and the value is empty. From " Omega = 5 "
  // the name is "Omega" and the value "5".
  const auto eq = option.find('=');
  const std::string name = Trim(option.substr(0, eq));
  const SolverParameterEntry* entry = nullptr;
  for (const auto* s : entries_)
    if (SameTextAscii(s->value_name, name)) entry = s;
  if (!entry) {
    message = FormatText("Неизвестный параметр (%s). Допустимые параметры: %s", {name, AcceptedNames()});
    return false;
  }
  const std::string value = eq == std::string_view::npos ? "" : Trim(option.substr(eq + 1));
  // Checked before the host is called, so a refused value leaves the stored setting as it was.
  const auto stored = StoredForm(*entry, value);
  if (!stored) {
    message = FormatText("Значение (%s) не подходит для параметра %s: нужно %s. ",
                         {value, entry->value_name, KindText(*entry)});
    // Not all entries have a hint, so the pointer is tested before it is added.
    if (entry->limit_hint) message += std::string(entry->limit_hint) + ". ";
    message += "Допустимые параметры: " + AcceptedNames();
    return false;
  }
  const MorvisPluginHost* host = Host();
  // A missing host is reported in the same way as a failed write: the value was valid but has not
  // been kept.
  if (!host || !host->WriteSetting(entry->sub_key, entry->value_name, stored->c_str())) {
    message = FormatText("Не удалось сохранить параметр %s в настройках", {entry->value_name});
    return false;
  }
  return true;
}

}  // namespace morvis::plugin
