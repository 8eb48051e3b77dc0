#include "kernel/command/variables/variable_definition.h"

#include "kernel/command/variables/text_bounds.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// The message of a call line whose parameter ends up empty.
std::string NotGiven(const char* parameter) { return FormatText("Параметр %s не задан", {parameter}); }

}  // namespace

std::string VariableDefinitionRefusal(std::string_view name, std::string_view value) {
  if (Trim(name).empty()) return NotGiven("NAME");
  // The text keeps no blank around a value: " " would read back as no value.
  if (Trim(value).empty()) return NotGiven("VALUE");
  if (!XmlValueWritable(value)) return XmlValueRefusal(value);
  return VariableLengthRefusal(name, ScalarXml("").size() + value.size());
}

std::string VariableTextRefusal(std::string_view name, std::string_view text) {
  if (Trim(name).empty()) return NotGiven("NAME");
  if (std::string refusal = VariableLengthRefusal(name, text.size()); !refusal.empty()) return refusal;
  const std::string trimmed = Trim(text);
  try {
    mXML document;
    mXMLNode root(&document);
    size_t position = 1;  // 1-based, as the dialect's parser counts
    root.Parse(trimmed, position);
    if (position <= trimmed.size())
      return FormatText("Текст переменной %s недопустим: после элемента %s идёт ещё текст",
                        {std::string(name), root.Name()});
    // DEFAULT is the variable's value, as DEF sets it: DEF refuses it blank.
    if (root.HasAttribute("DEFAULT") && Trim(root.GetAttribute("DEFAULT")).empty()) return NotGiven("VALUE");
  } catch (const XmlParseError& e) {
    return FormatText("Текст переменной %s недопустим: %s", {std::string(name), e.what()});
  }
  return {};
}

}  // namespace morvis
