/*
 * Turns one command line into a command name and a complete list of named values, checked against
 * the command's declaration. ParseCommandLine cuts the line into comma pieces, lets
 * BindActualParameter match each one while both move a shared position, then fills in defaults.
 * ResolveVariableReferences is a separate pass over that list, made after parsing, for values that
 * still start with "$". The commands must be registered first, since an undeclared name is
 * refused.
 */
#include "kernel/command/execution/command_line_parser.h"

#include <vector>

#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/format_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

// Empty pieces are kept because each takes up a parameter position: "1,,3" gives "1", "" and "3".
// An empty text still gives one empty piece.
std::vector<std::string> SplitPieces(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    pieces.push_back(Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                : comma - start)));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

}  // namespace

// A stored text that is not valid XML counts as having no value, so callers need only test for an
// empty result.
std::string VariableReferenceValue(std::string_view reference) {
  try {
    return GetXMLAttr(VariableList().GetValue(reference), "DEFAULT");
  } catch (const XmlParseError&) {
    return {};
  }
}

// The caller adds one to position after each piece, so values after a named one continue from it.
// With parameters A, B, C the pieces "B=5,7" set B to 5 and C to 7, whereas anything after "C=5"
// is out of range and returns false.
bool BindActualParameter(std::string_view piece, const tFormalCommand& declaration, size_t& position,
                         tCommandParameter& parameter) {
  const size_t equals = piece.find('=');
  const std::string before = Trim(piece.substr(0, equals));
  const std::string value = equals == std::string_view::npos ? std::string() : Trim(piece.substr(equals + 1));
  const tCommandParametersList& declared = declaration.Parameters;

  if (before.empty()) {  // "" or "=...": the default of the parameter here
    if (position >= declared.Count()) return false;
    parameter.Name = declared.GetItem(position).Name;
    parameter.Value = declared.GetItem(position).Default;
    return true;
  }
  if (equals == std::string_view::npos || value.empty()) {  // positional
    if (position >= declared.Count()) return false;
    parameter.Name = declared.GetItem(position).Name;
    parameter.Value = before;
    return true;
  }
  // Named: the position moves to the parameter named.
  const long index = declared.IndexOf(before);
  if (index < 0) throw EParListException(FormatText("Parameter %s not found ", {before}));
  position = static_cast<size_t>(index);
  parameter.Name = declared.GetItem(position).Name;
  // A named "$" value is looked up at once, and an empty one fails the piece; a positional one
  // stays as written until ResolveVariableReferences.
  if (value[0] == '$') {
    parameter.Value = VariableReferenceValue(std::string_view(value).substr(1));
    return !parameter.Value.empty();
  }
  parameter.Value = value;
  return true;
}

// The list must arrive empty, or entries left in it would be taken for values already given.
bool ParseCommandLine(std::string_view line, std::string& name, tCommandParametersList& parameters,
                      std::string& message, std::string& result_variable, int& undo_flag) {
  std::string text = AsciiUpper(Trim(line));
  if (const size_t semicolon = text.find(';'); semicolon != std::string::npos)
    text = Trim(std::string_view(text).substr(0, semicolon));
  message.clear();
  result_variable.clear();
  name.clear();
  // A blank or comment-only line succeeds with an empty name and leaves undo_flag untouched, so
  // callers must check the name.
  if (text.empty()) return true;

  if (text[0] == '$') {
    if (const size_t equals = text.find('='); equals != std::string::npos) {
      // "$R=EVAL,A*2" gives the result variable R and leaves "EVAL,A*2" to parse.
      result_variable = Trim(std::string_view(text).substr(1, equals - 1));
      text = Trim(std::string_view(text).substr(equals + 1));
    }
  }

  const size_t comma = text.find(',');
  name = Trim(std::string_view(text).substr(0, comma));
  const tFormalCommand* declaration = FormalCommands().FindCommand(name);
  if (declaration == nullptr) {
    message = FormatText("Command %s not found", {name});
    return false;
  }
  undo_flag = declaration->Undo;

  if (comma != std::string::npos) {
    size_t position = 0;
    for (const std::string& piece : SplitPieces(std::string_view(text).substr(comma + 1))) {
      tCommandParameter parameter;
      try {
        if (!BindActualParameter(piece, *declaration, position, parameter)) {
          // The position counts from 0, so a third value for a two-parameter command is reported
          // as parameter 2.
          message = FormatText("Parameter %d incorrect ", {static_cast<long long>(position)});
          // A command that takes no values (HELP,MESH for one command's
          // help): say where that help is.
          if (declaration->Parameters.Count() == 0)
            message += FormatText("\r\n%s takes no parameters; SYNTAX,<command> gives the syntax and help of one command",
                                  {name});
          return false;
        }
      } catch (const EParListException& e) {
        message = e.what();
        return false;
      }
      // One value per parameter: a second one would be silently shadowed.
      if (parameters.IndexOf(parameter.Name) >= 0) {
        message = FormatText("Parameter %s given twice", {parameter.Name});
        return false;
      }
      parameters.Append(std::move(parameter));
      ++position;
    }
  }

  // Declared parameters not given take their defaults; none may end up empty.
  for (size_t i = 0; i < declaration->Parameters.Count(); ++i) {
    const tCommandParameter& declared = declaration->Parameters.GetItem(i);
    const long bound = parameters.IndexOf(declared.Name);
    std::string value;
    if (bound >= 0) {
      value = parameters.GetItem(static_cast<size_t>(bound)).Value;
    } else {
      value = declared.Default;
      // Defaults go to the end of the list, so its order can differ from the declaration's and
      // values must be found by name.
      parameters.Append({declared.Name, declared.Default, declared.Default});
    }
    if (value.empty()) {
      message = FormatText("Параметр %s не задан", {declared.Name});
      return false;
    }
  }
  return true;
}

bool ResolveVariableReferences(tCommandParametersList& parameters, std::string* message) {
  for (size_t i = 0; i < parameters.Count(); ++i) {
    tCommandParameter& p = parameters.GetItem(i);
    if (p.Value.empty() || p.Value[0] != '$') continue;
    const std::string reference = p.Value.substr(1);
    // Looked up once only: a value that itself starts with "$" is not followed further. On failure
    // the parameters before this one have already been replaced.
    p.Value = VariableReferenceValue(reference);
    if (p.Value.empty()) {
      if (message != nullptr) {
        *message = VariableList().IndexOf(reference) < 0
                       ? FormatText("Variable %s not defined", {reference})
                       : FormatText("Variable %s has no value", {reference});
      }
      return false;
    }
  }
  return true;
}

}  // namespace morvis
