/*
 * Keeps a command's parameters in the order they were added and finds them by name. Add trims and
 * upper-cases names as they enter, and IndexOf does the same to the name asked for, so a plain
 * string comparison is enough. ParamByName and Value both search through IndexOf and part ways on
 * a missing name.
 */
#include "kernel/command/registry/command_parameters.h"

#include "kernel/global/internal_error.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {

void tCommandParametersList::Add(std::string_view name, std::string_view default_value) {
  items_.push_back({AsciiUpper(Trim(name)), AsciiUpper(Trim(default_value)), ""});
}

// Nothing is normalised here: a name not already trimmed and upper-cased never matches the key
// IndexOf builds.
void tCommandParametersList::Append(tCommandParameter parameter) { items_.push_back(std::move(parameter)); }

tCommandParameter& tCommandParametersList::GetItem(size_t i) {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Parameter", static_cast<long long>(i));
  return items_[i];
}

const tCommandParameter& tCommandParametersList::GetItem(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Parameter", static_cast<long long>(i));
  return items_[i];
}

long tCommandParametersList::IndexOf(std::string_view name) const {
  const std::string key = AsciiUpper(Trim(name));
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].Name == key) return static_cast<long>(i);
  return -1;
}

tCommandParameter* tCommandParametersList::ParamByName(std::string_view name) {
  const long i = IndexOf(name);
  // Points into the vector, so a later Add or Append may leave it dangling.
  if (i >= 0) return &items_[static_cast<size_t>(i)];
  if (Strict == 1) throw EParListException(FormatText("Parameter %s not found ", {name}));
  return nullptr;
}

const std::string& tCommandParametersList::Value(std::string_view name) {
  const long i = IndexOf(name);
  if (i < 0) throw EParListException(FormatText("Parameter %s not found ", {name}));
  return items_[static_cast<size_t>(i)].Value;
}

}  // namespace morvis
