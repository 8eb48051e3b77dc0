/*
 * Wraps the mXML parser in calls that take and return plain text. The attribute and dump calls
 * parse their input into a local document, work from its root and drop it on return. SetXMLAttr is
 * the single write path, which ScalarXml reuses from an empty text. The writable checks and
 * refusal texts stand apart: SetXMLAttr does not call them, so a caller has to run them first.
 */
#include "kernel/command/xml/xml_helpers.h"

#include "kernel/command/xml/mxml.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

// Appends to `out` depth first, so a node's children follow its attribute line directly. A
// grandchild of the root has level 2 and is indented by 4 blanks.
void DumpXMLNode(int level, const mXMLNode& node, std::string& out) {
  out += Spaces(2 * level) + node.Name() + ":\r\n";
  out += Spaces(2 * level);
  for (const auto& a : node.Attributes()) out += FormatText("%15s %s ", {a.Name, a.Value});
  out += "\r\n";
  for (size_t i = 0; i < node.ChildCount(); ++i) DumpXMLNode(level + 1, *node.GetChild(i), out);
}

}  // namespace

std::string GetXMLAttr(std::string_view text, std::string_view name) {
  if (text.empty()) return {};
  mXML document;
  document.SetText(text);
  return document.Root().GetAttribute(name);
}

void SetXMLAttr(std::string& text, std::string_view name, std::string_view value) {
  if (text.empty()) text = kEmptyXml;
  mXML document;
  document.SetText(text);
  document.Root().SetAttribute(name, value);
  // Rewritten last, so a parse failure leaves a non-empty `text` as the caller passed it.
  text = document.GetText();
}

std::string ScalarXml(std::string_view value) {
  std::string text;
  SetXMLAttr(text, "DEFAULT", value);
  return text;
}

std::string FormatXMLTree(std::string_view text) {
  mXML document;
  document.SetText(text);
  std::string out;
  DumpXMLNode(0, document.Root(), out);
  return out;
}

bool XmlValueWritable(std::string_view value) { return value.find('"') == std::string_view::npos; }

bool XmlNameWritable(std::string_view name) {
  return !name.empty() && name.find_first_of(" \t\r\n\"=<>") == std::string_view::npos;
}

std::string XmlValueRefusal(std::string_view value) {
  return FormatText("Значение %s недопустимо: кавычка (\") не может быть записана в переменную", {std::string(value)});
}

std::string XmlNameRefusal(std::string_view name) {
  return FormatText("Имя %s недопустимо: имя узла или атрибута не может быть пустым и содержать пробел, кавычку и "
                    "знаки = < >",
                    {std::string(name)});
}

// The test keeps a negative n from turning into a huge size_t in the cast.
std::string Spaces(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

}  // namespace morvis
