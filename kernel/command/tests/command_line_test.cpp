// Call lines: binding of positional, named, empty, "X=" and "$" pieces, and
// the failure messages of the parser.
#include <gtest/gtest.h>

#include <string>

#include "kernel/command/execution/command_line_parser.h"
#include "kernel/command/tests/command_test_fixture.h"

namespace morvis {
namespace {

// Checks how one call line is cut into pieces and bound to the parameters of its declaration.
// SetUp adds sample declarations and two variables to the fixture's own commands. Parse then runs
// ParseCommandLine and flattens the bound list into one string, so a table row compares names,
// values and order at once. The later tests call the parser and ResolveVariableReferences
// directly, because a positional "$" value is still unresolved after parsing and needs that second
// step.
class CommandLineTest : public CommandLanguageTest {
 protected:
  void SetUp() override {
    // The base call clears declarations and variables, so it has to come before the ones added
    // here.
    CommandLanguageTest::SetUp();
    // The first word is the command: P4 takes parameters P1 to P4, one of which shares its name.
    // P2 alone has a default.
    DeclareCommand("P4,P1,P2=D2,P3,P4");
    DeclareCommand("SEL,MODE=S,TYPE=V,NUM=#");
    DeclareCommand("REQ,A=");
    DeclareCommand("DREF,P=$X");
    VariableList().SetValue("X", "<XML DEFAULT=\"7\" > </XML>");
    VariableList().SetValue("E", kEmptyXml);
  }

  struct Parsed {
    bool ok = false;
    std::string name, message, variable, bound;
  };
  // "NAME=VALUE NAME=VALUE ..." in list order.
  static Parsed Parse(const std::string& line) {
    Parsed out;
    tCommandParametersList parameters;
    int undo = 0;
    out.ok = ParseCommandLine(line, out.name, parameters, out.message, out.variable, undo);
    for (size_t i = 0; i < parameters.Count(); ++i) {
      // The space goes before an entry, so the string has no trailing one. A value may hold a
      // space itself: "VALUE=B C" is one entry.
      if (i) out.bound += " ";
      out.bound += parameters.GetItem(i).Name + "=" + parameters.GetItem(i).Value;
    }
    return out;
  }
};

struct LineCase {
  const char* line;
  bool ok;
  const char* message;  // on failure
  const char* bound;    // on success
  // Compared for successful lines, like bound. The name comes without "$" and in upper case, so "
  // $ r = def , a " gives "R".
  const char* variable;
};

// Bound entries follow the order of the call, and defaults not reached come last. A named piece
// also moves the position: in "P4,x,P3=y,z" the z follows P3 and so lands in P4, and the unused
// P2=D2 is appended. For the same reason "P4,P3=y,P2=x,z" fails, since z after P2 means P3 again.
// Piece numbers in messages count from 0 after the command name.
TEST_F(CommandLineTest, BindingTable) {
  const LineCase cases[] = {
      // positional, named, defaults
      {"def,a,5", true, "", "NAME=A VALUE=5", ""},
      {"DEF,VALUE=7,NAME=B", true, "", "VALUE=7 NAME=B", ""},
      {"DEF,B", true, "", "NAME=B VALUE=0", ""},
      {"DEF, a ,  b c ", true, "", "NAME=A VALUE=B C", ""},
      {"DEF,Имя,значение", true, "", "NAME=Имя VALUE=значение", ""},
      {"P4,x,P3=y,z", true, "", "P1=X P3=Y P4=Z P2=D2", ""},
      // empty pieces take the default of their position
      {"SEL,,E", true, "", "MODE=S TYPE=E NUM=#", ""},
      {"SEL,=ignored,E", true, "", "MODE=S TYPE=E NUM=#", ""},
      {"SEL", true, "", "MODE=S TYPE=V NUM=#", ""},
      // "X=" has no value: positional, the text before "=" is the value
      {"DEF,A,VALUE=", true, "", "NAME=A VALUE=VALUE", ""},
      // "$" references: named ones at once, positional ones later
      {"DEF,A,VALUE=$X", true, "", "NAME=A VALUE=7", ""},
      {"DEF,A,$X", true, "", "NAME=A VALUE=$X", ""},
      // result variable and comments
      {"$R=EVAL,2*3", true, "", "EXPRESSION=2*3 NAME=#", "R"},
      {" $ r = def , a ", true, "", "NAME=A VALUE=0", "R"},
      {"DEF,A,1;anything,else", true, "", "NAME=A VALUE=1", ""},
      {"   ", true, "", "", ""},
      {"; a comment", true, "", "", ""},
      // failures
      {"FOO,1", false, "Command FOO not found", "", ""},
      {"$R", false, "Command $R not found", "", ""},
      {"DEF", false, "Параметр NAME не задан", "", ""},
      {"REQ", false, "Параметр A не задан", "", ""},
      {"DEF,A,1,2", false, "Parameter 2 incorrect ", "", ""},
      {"DEF,NAME=A,,", false, "Parameter 2 incorrect ", "", ""},
      {"CLS,", false,
       "Parameter 0 incorrect \r\nCLS takes no parameters; SYNTAX,<command> gives the syntax and help of one command", "",
       ""},
      {"HELP,MESH", false,
       "Parameter 0 incorrect \r\nHELP takes no parameters; SYNTAX,<command> gives the syntax and help of one command",
       "", ""},
      {"DEF,A,VALUE=$E", false, "Parameter 1 incorrect ", "", ""},
      {"DEF,A,VALUE=$NOPE", false, "Parameter 1 incorrect ", "", ""},
      {"DEF,A,NAM=3", false, "Parameter NAM not found ", "", ""},
      {"DEF,A,NAME=B", false, "Parameter NAME given twice", "", ""},
      {"P4,P3=y,P2=x,z", false, "Parameter P3 given twice", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Parsed p = Parse(c.line);
    EXPECT_EQ(p.ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(p.bound, c.bound);
      EXPECT_EQ(p.variable, c.variable);
    } else {
      EXPECT_EQ(p.message, c.message);
    }
  }
}

TEST_F(CommandLineTest, ReferencesResolveToDefaultsOrFailWithAName) {
  struct Case {
    const char* value;
    bool ok;
    const char* resolved_or_message;
  };
  const Case cases[] = {
      {"$X", true, "7"},
      {"plain", true, "plain"},
      {"$E", false, "Variable E has no value"},
      {"$NOPE", false, "Variable NOPE not defined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Resolving replaces the value inside the list, so each case starts with its own.
    tCommandParametersList list;
    list.Append({"P", "", c.value});
    std::string message;
    EXPECT_EQ(ResolveVariableReferences(list, &message), c.ok);
    // One expected text serves both outcomes: the replaced value on success, the message on
    // failure. E exists without a value and NOPE does not exist, and the messages tell the two
    // apart.
    EXPECT_EQ(c.ok ? list.GetItem(0).Value : message, c.resolved_or_message);
  }
  // A default that begins with "$" resolves the same way.
  tCommandParametersList list;
  std::string name, message, variable;
  int undo = 0;
  // No argument is given, so P takes its default "$X", which the next call turns into 7, the
  // DEFAULT of X.
  ASSERT_TRUE(ParseCommandLine("DREF", name, list, message, variable, undo));
  ASSERT_TRUE(ResolveVariableReferences(list));
  EXPECT_EQ(list.Value("P"), "7");
}

TEST_F(CommandLineTest, UndoFlagComesFromTheDeclaration) {
  tCommandParametersList list;
  std::string name, message, variable;
  int undo = 0;
  ASSERT_TRUE(ParseCommandLine("DEF,A", name, list, message, variable, undo));
  EXPECT_EQ(undo, 1);
  tCommandParametersList other;
  // The same undo variable still holds 1 from DEF, so reading 0 afterwards shows that the parser
  // writes the flag for commands without UNDO too.
  ASSERT_TRUE(ParseCommandLine("WAIT", name, other, message, variable, undo));
  EXPECT_EQ(undo, 0);
}

}  // namespace
}  // namespace morvis
