#pragma once
// One-call helpers over the small XML dialect: the scalar attribute "DEFAULT"
// that every command result and user variable carries, and the indented dump
// the console shows.
#include <string>
#include <string_view>

namespace morvis {

/// Attribute `name` of the root of `text`; "" for an empty text. Raises
/// XmlParseError for a malformed text.
std::string GetXMLAttr(std::string_view text, std::string_view name);

/// Sets attribute `name` of the root of `text` and rewrites `text` in the
/// written form; an empty text starts as "<XML></XML>".
void SetXMLAttr(std::string& text, std::string_view name, std::string_view value);

/// "<XML DEFAULT="v" > </XML>": a result holding one scalar.
std::string ScalarXml(std::string_view value);

/// The tree as indented lines: "name:" then the attributes as
/// "%15s %s " pairs on one line, children two blanks further in.
std::string FormatXMLTree(std::string_view text);

/// What the dialect can write and read back: an attribute value without a
/// quote mark; a node or attribute name that is not empty and holds no blank,
/// quote mark, "=", "<" or ">". The commands that take a value or a name from
/// the user refuse the rest, which would leave a variable no one can read.
bool XmlValueWritable(std::string_view value);
bool XmlNameWritable(std::string_view name);
/// The refusals of those commands.
std::string XmlValueRefusal(std::string_view value);
std::string XmlNameRefusal(std::string_view name);

/// n blanks.
std::string Spaces(int n);

}  // namespace morvis
