/*
 * Registers the commands that work on user variables and implements those that define, delete,
 * print, compute, join and copy them. The handlers read their named parameters, work on the shared
 * VariableList(), and answer through message, result and undo plus a status code. Undo is text
 * made of command lines, so it has to be composed while the old value is still in the list.
 * Arithmetic is left to EvaluateExpression.
 */
#include "kernel/command/variables/variable_commands.h"

#include <exception>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/expression_evaluator.h"
#include "kernel/command/variables/text_bounds.h"
#include "kernel/command/variables/variable_definition.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/variables/xml_commands.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

// GetXMLAttr can throw XmlParseError on a text it cannot read, and this lets it pass to the
// caller; RestoringLine uses ReadVariableDefault instead and tests its return value.
std::string DefaultOf(std::string_view name) { return GetXMLAttr(VariableList().GetValue(name), "DEFAULT"); }

bool Exists(std::string_view name) { return VariableList().IndexOf(name) >= 0; }

// The line that gives the variable back its value, when one line can: a
// text that is not in the dialect has no DEFAULT to give back.
std::string RestoringLine(std::string_view name) {
  std::string value;
  if (!ReadVariableDefault(name, value)) return {};
  return "DEF," + std::string(name) + "," + value;
}

}  // namespace

void RegisterVariableCommands() {
  DeclareCommand("DEF,NAME,VALUE=0;UNDO");
  RegisterCommandProc("DEF", Cmd_DEF, {.keeps_result = true});
  DeclareCommand("UNDEF,NAME;UNDO");
  RegisterCommandProc("UNDEF", Cmd_UNDEF, {.keeps_result = true});
  DeclareCommand("CLVAR;UNDO");
  RegisterCommandProc("CLVAR", Cmd_CLVAR, {.keeps_result = true});
  // A NAME of # stands for no name: PRNVAR then lists all variables, and EVAL stores nothing.
  DeclareCommand("PRNVAR,NAME=#;UNDO");
  RegisterCommandProc("PRNVAR", Cmd_PRNVAR, {.keeps_result = true});
  DeclareCommand("EVAL,EXPRESSION,NAME=#;UNDO");
  RegisterCommandProc("EVAL", Cmd_EVAL, {.failure = [](const std::exception&) -> std::string {
                        return "Ошибка вычисления выражения ";
                      }});
  DeclareCommand("CONCAT,S1,S2;REM Позволяет соединить два строковых значения");
  RegisterCommandProc("CONCAT", Cmd_CONCAT, {.failure = [](const std::exception&) -> std::string {
                        return "Не найдена одна из переменных";
                      }});
  DeclareCommand("XMLNODE,NAME,NODENAME,NEWVAR=#;UNDO");
  RegisterCommandProc("XMLNODE", Cmd_XMLNODE, {.failure = XmlCommandFailure});
  DeclareCommand("XMLATTR,NAME,ATTR,NEWVALUE=#;UNDO");
  RegisterCommandProc("XMLATTR", Cmd_XMLATTR, {.failure = [](const std::exception&) -> std::string {
                        return "Неправильное использование команды";
                      }});
  DeclareCommand("XMLLOAD,FILENAME;UNDO");
  RegisterCommandProc("XMLLOAD", Cmd_XMLLOAD);
  DeclareCommand("XMLSAVE,FILENAME,VARNAME;UNDO");
  RegisterCommandProc("XMLSAVE", Cmd_XMLSAVE);
  DeclareCommand("ASSIGNVAR,NAMETO,NAMEFROM;UNDO");
  RegisterCommandProc("ASSIGNVAR", Cmd_ASSIGNVAR);
}

int Cmd_DEF(tCommandParametersList& parameters, int&, std::string& message, std::string& undo, int,
            std::string& result) {
  const std::string& name = parameters.Value("NAME");
  // Checked before anything changes, so a refused DEF leaves the list and undo alone.
  if (std::string refusal = VariableDefinitionRefusal(name, parameters.Value("VALUE")); !refusal.empty()) {
    message = std::move(refusal);
    return kCommandFailed;
  }
  // Built before SetVariableDefault overwrites the old value. If W held 5, DEF,W,7 leaves
  // "DEF,W,5"; if W was new, it leaves "UNDEF,W". An existing variable with an unreadable text
  // gets an empty undo.
  undo = Exists(name) ? RestoringLine(name) : "UNDEF," + name;
  SetVariableDefault(name, parameters.Value("VALUE"));
  // The result is the variable's whole stored text, not just its DEFAULT.
  result = VariableList().GetValue(name);
  return kCommandDone;
}

int Cmd_UNDEF(tCommandParametersList& parameters, int&, std::string& message, std::string& undo, int,
              std::string&) {
  const std::string& name = parameters.Value("NAME");
  const long index = VariableList().IndexOf(name);
  if (index < 0) {
    message = FormatText("Variable %s not defined", {name});
    return kCommandHint;
  }
  // Must come before Delete, which removes the value it reads.
  undo = RestoringLine(name);
  VariableList().Delete(static_cast<size_t>(index));
  return kCommandDone;
}

int Cmd_CLVAR(tCommandParametersList&, int&, std::string&, std::string& undo, int, std::string&) {
  // A variable whose text is not in the dialect has no DEFAULT for its line
  // of the undo text; it is removed all the same.
  std::string lines;
  tVariableList& variables = VariableList();
  for (size_t i = 0; i < variables.Count(); ++i) {
    const tVariable& v = variables.GetItem(i);
    std::string value;
    // Caught per variable, so one unreadable text costs only its own line.
    try {
      value = GetXMLAttr(v.Text, "DEFAULT");
    } catch (const XmlParseError&) {
      continue;
    }
    // An empty DEFAULT is written as 0. With A = 1 and B empty the undo text is "DEF,A,1" and
    // "DEF,B,0", each ended by CR LF.
    lines += FormatText("DEF,%s,%s\r\n", {v.Name, value.empty() ? std::string("0") : value});
  }
  // Cleared only after the loop, which still reads names and texts from the list.
  variables.Clear();
  undo = lines;
  return kCommandDone;
}

int Cmd_PRNVAR(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
               std::string& result) {
  const std::string& name = parameters.Value("NAME");
  if (name == "#") {
    const tVariableList& variables = VariableList();
    for (size_t i = 0; i < variables.Count(); ++i) {
      const tVariable& v = variables.GetItem(i);
      // The listing goes to message alone; result is filled only for a single named variable.
      message += v.Name + "=" + ShownVariableValue(v.Name) + "\r\n";
    }
  } else if (Exists(name)) {
    message = ShownVariableValue(name);
    result = VariableList().GetValue(name);
  } else {
    message = FormatText("Variable %s not defined", {name});
  }
  // All three outcomes, the undefined name included, end as a hint and not as a failure.
  return kCommandHint;
}

int Cmd_EVAL(tCommandParametersList& parameters, int&, std::string& message, std::string&, int,
             std::string& result) {
  long double value = 0;
  ExpressionError error;
  if (!EvaluateExpression(parameters.Value("EXPRESSION"), value, &error)) {
    // The codes a Failure carries lie within 0 to 7, so the code indexes the table directly.
    message = FormatText("Ошибка вычисления выражения \r\n%s\r\nв позиции %d",
                         {ParseErrorTexts[static_cast<size_t>(error.code)], error.position});
    if (!error.name_fault.empty()) message += "\r\n" + error.name_fault;
    return kCommandFailed;
  }
  const std::string text = FloatToStr(value, 15);
  const std::string& name = parameters.Value("NAME");
  // The variable gets the same text that result wraps, and only after the evaluation has
  // succeeded: a failing expression leaves it unchanged.
  if (name != "#") SetVariableDefault(name, text);
  result = ScalarXml(text);
  return kCommandDone;
}

int Cmd_CONCAT(tCommandParametersList& parameters, int&, std::string& message, std::string&, int, std::string& result) {
  const std::string first = DefaultOf(parameters.Value("S1"));
  const std::string second = DefaultOf(parameters.Value("S2"));
  // Refused before it is built: a loop that doubles a text would otherwise
  // fill the memory before anything stores it.
  message = VariableLengthRefusal("CONCAT", ScalarXml("").size() + first.size() + second.size());
  // The size tested is an empty ScalarXml plus both values, so the wrapper counts against the
  // limit as well.
  if (!message.empty()) return kCommandFailed;
  result = ScalarXml(first + second);
  return kCommandDone;
}

int Cmd_ASSIGNVAR(tCommandParametersList& parameters, int&, std::string&, std::string&, int, std::string&) {
  // Works on the whole text, not only DEFAULT, so other content of the source variable comes
  // along.
  VariableList().SetValue(parameters.Value("NAMETO"), VariableList().GetValue(parameters.Value("NAMEFROM")));
  return kCommandDone;
}

}  // namespace morvis
