/*
 * Keeps named texts in one program-wide list and reads or writes the DEFAULT attribute inside
 * them. The readers are stacked: GetVariableValue parses what ReadVariableDefault extracts, and
 * that starts from GetValue, which answers an unknown name with the empty XML text. XmlParseError
 * is caught in ReadVariableDefault and SetVariableDefault, so a text outside the dialect gives
 * their callers a fallback instead of an exception.
 */
#include "kernel/command/variables/variable_list.h"

#include "kernel/command/variables/text_bounds.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/global/internal_error.h"
#include "platform/number_text.h"

namespace morvis {

long tVariableList::IndexOf(std::string_view name) const {
  // The test runs before the decrement, so the body sees size-1 down to 0 and an empty list never
  // wraps the unsigned index.
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i]->Name == name) return static_cast<long>(i);
  return -1;
}

tVariable& tVariableList::GetItem(size_t i) const {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Variable", static_cast<long long>(i));
  return *items_[i];
}

std::string tVariableList::GetValue(std::string_view name) const {
  const long i = IndexOf(name);
  return i < 0 ? std::string(kEmptyXml) : items_[static_cast<size_t>(i)]->Text;
}

void tVariableList::SetValue(std::string_view name, std::string_view text) {
  CheckVariableLength(name, text.size());
  const long i = IndexOf(name);
  if (i >= 0)
    items_[static_cast<size_t>(i)]->Text = std::string(text);
  else
    items_.push_back(std::make_unique<tVariable>(tVariable{std::string(name), std::string(text)}));
}

void tVariableList::Delete(size_t i) {
  if (i >= items_.size()) MORVIS_INDEX_ERROR("Variable", static_cast<long long>(i));
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

tVariableList& VariableList() {
  static tVariableList list;
  return list;
}

bool ReadVariableDefault(std::string_view name, std::string& value) {
  try {
    value = GetXMLAttr(VariableList().GetValue(name), "DEFAULT");
    return true;
  } catch (const XmlParseError&) {
    // Drops whatever the caller's string held before, since the failed assignment left it
    // untouched.
    value.clear();
    return false;
  }
}

std::string ShownVariableValue(std::string_view name) {
  std::string value;
  return ReadVariableDefault(name, value) ? value : VariableList().GetValue(name);
}

void SetVariableDefault(std::string_view name, std::string_view value) {
  std::string text = VariableList().GetValue(name);
  try {
    SetXMLAttr(text, "DEFAULT", value);
  } catch (const XmlParseError&) {
    text = ScalarXml(value);
  }
  // Appends the variable when the name was unknown; its text then grew from <XML></XML>.
  VariableList().SetValue(name, text);
}

bool GetVariableValue(std::string_view name, long double& value) {
  value = 0;
  std::string text;
  if (!ReadVariableDefault(name, text)) return false;  // a text that is not in the dialect has no value
  const auto number = ParseReal(text);
  if (!number) return false;
  value = *number;
  return true;
}

}  // namespace morvis
