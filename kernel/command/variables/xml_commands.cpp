/*
 * Handles four console commands that take a variable's text from VariableList, work on a copy, and
 * return a text or a status. XMLNODE and XMLATTR share one convention: "#" as the new content
 * means read, anything else means write, and writes reach the variable only through SetValue.
 * Refused input sets the message and returns kCommandFailed. The handlers catch nothing
 * themselves, so a parse error leaves them as an exception before SetValue is reached.
 */
#include "kernel/command/variables/xml_commands.h"

#include <exception>

#include "kernel/command/execution/exception_class_name.h"
#include "kernel/command/files/user_file.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/variables/text_bounds.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/write_failure.h"

namespace morvis {

std::string XmlCommandFailure(const std::exception& e) {
  return FormatText(" An error occurs - class %s \nMessage: %s", {ExceptionClassName(e), e.what()});
}

int Cmd_XMLNODE(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                std::string& result) {
  const std::string& name = parameters.Value("NAME");
  const std::string& node_name = parameters.Value("NODENAME");
  const std::string& new_var = parameters.Value("NEWVAR");
  if (new_var != "#" && !XmlNameWritable(node_name)) {
    message = XmlNameRefusal(node_name);
    return kCommandFailed;
  }
  mXML document;
  // The tree is built from a copy. A read of a missing child X therefore appends it to this tree
  // alone and returns <X > </X>, while the stored variable stays as it was.
  document.SetText(VariableList().GetValue(name));
  mXMLNode& root = document.Root();
  // A number picks a child by position, unless a child bears that name.
  mXMLNode* node = nullptr;
  // Positions are 0-based: with two children, "1" picks the second, while "2" is out of range and
  // is looked up as a name.
  const auto index = ParseInteger(node_name);
  if (index && *index >= 0 && static_cast<size_t>(*index) < root.ChildCount() && !root.HasChild(node_name))
    node = root.GetChild(static_cast<size_t>(*index));
  else
    node = root.NodeByPath(node_name);
  if (new_var != "#") {
    node->SetXML(VariableList().GetValue(new_var));
    // Must follow SetXML, which takes the name from the parsed text. With NODENAME A and a new
    // variable of <XML DEFAULT="5" > </XML>, the fresh child ends as <A DEFAULT="5" > </A>.
    node->SetName(node_name);
    VariableList().SetValue(name, document.GetText());
  }
  result = node->GetText();
  return kCommandDone;
}

int Cmd_XMLATTR(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                std::string& result) {
  const std::string& name = parameters.Value("NAME");
  const std::string& attribute = parameters.Value("ATTR");
  const std::string& new_value = parameters.Value("NEWVALUE");
  std::string text = VariableList().GetValue(name);
  if (new_value != "#") {
    if (!XmlNameWritable(attribute)) {
      message = XmlNameRefusal(attribute);
      return kCommandFailed;
    }
    // The dialect has no escapes, so a double quote inside the value would end the attribute early
    // when the text is read back.
    if (!XmlValueWritable(new_value)) {
      message = XmlValueRefusal(new_value);
      return kCommandFailed;
    }
    SetXMLAttr(text, attribute, new_value);
    VariableList().SetValue(name, text);
  }
  // Read from the local copy, which already holds the new value after a write.
  result = ScalarXml(GetXMLAttr(text, attribute));
  return kCommandHint;
}

int Cmd_XMLLOAD(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
                std::string& result) {
  const std::string& file = parameters.Value("FILENAME");
  const std::optional<std::string> bytes = ReadUserFile(file);
  if (!bytes) {
    message = FormatText("Ошибка загрузки %s", {file});
    return kCommandFailed;
  }
  // Texts inside are UTF-8; a file written on Windows in its code page is converted.
  std::string text = TextFileToUtf8(*bytes);
  // The content is a variable's text, stored or not.
  message = VariableLengthRefusal(file, text.size());
  // Measured after the conversion because that can lengthen the text: a Cyrillic letter takes one
  // byte in code page 1251 and two in UTF-8.
  if (!message.empty()) return kCommandFailed;
  result = std::move(text);
  return kCommandDone;
}

int Cmd_XMLSAVE(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string&) {
  const std::string& file = parameters.Value("FILENAME");
  // Beside and renamed: a write the disk cuts short keeps the earlier file.
  const FileReplaceOutcome written = ReplaceFileContents(file, VariableList().GetValue(parameters.Value("VARNAME")));
  if (!written) {
    message = FormatText("Ошибка записи в файл %s: %s", {file, WriteFailureReason(file, written)});
    return kCommandFailed;
  }
  return kCommandDone;
}

}  // namespace morvis
