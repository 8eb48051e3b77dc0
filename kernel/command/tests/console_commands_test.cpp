// HELP, SYNTAX, WAIT, CLS and the boolean value helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kernel/command/execution/bool_value.h"
#include "kernel/command/tests/command_test_fixture.h"

namespace morvis {
namespace {

// Runs HELP, SYNTAX, WAIT and CLS as whole lines through the plain executor and compares status
// and exact message text. The base fixture registers the kernel's own command groups before each
// test, and effects outside the message, such as processed events or memo clears, are read from
// the recording services. The boolean helpers need no commands, so they are tested without the
// fixture.
class ConsoleCommandsTest : public CommandLanguageTest {};

// The whole text is compared, so adding, removing or redeclaring a kernel command means editing
// this list at its alphabetical place. Defaults show as "=value" and help text follows "->".
TEST_F(ConsoleCommandsTest, HelpListsEveryDeclarationInListOrder) {
  const Outcome out = Execute("HELP");
  EXPECT_EQ(out.status, kCommandHint);
  EXPECT_EQ(out.message,
            "AVAILABLE Commands:\r\n"
            "ASSIGNVAR, NAMETO, NAMEFROM\r\n"
            "CLS\r\n"
            "CLVAR\r\n"
            "CONCAT, S1, S2 ->Позволяет соединить два строковых значения\r\n"
            "DEF, NAME, VALUE=0\r\n"
            "DO, EXPRESSION\r\n"
            "ELSE\r\n"
            "EVAL, EXPRESSION, NAME=#\r\n"
            "FI\r\n"
            "FOR, VARNAME, FROM, TO, INC=1\r\n"
            "HELP ->Выводит список команд\r\n"
            "IF, EXPRESSION\r\n"
            "OD, EXPRESSION\r\n"
            "PRNVAR, NAME=#\r\n"
            "ROF\r\n"
            "RUN, FILENAME\r\n"
            "SYNTAX, NAME\r\n"
            "UNDEF, NAME\r\n"
            "WAIT, DURATION=3 ->Сделать паузу (в секундах)\r\n"
            "XMLATTR, NAME, ATTR, NEWVALUE=#\r\n"
            "XMLLOAD, FILENAME\r\n"
            "XMLNODE, NAME, NODENAME, NEWVAR=#\r\n"
            "XMLSAVE, FILENAME, VARNAME\r\n");
  // Execute presets flags to 0, so this shows that HELP sets none.
  EXPECT_EQ(out.flags, 0);
}

// The name is found whatever its case. Help text gets a line of its own after the declaration, and
// DEF, which has none, ends without that line. An unknown name is a failure, not a hint.
TEST_F(ConsoleCommandsTest, SyntaxOfOneCommand) {
  struct Case {
    const char* line;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"SYNTAX,wait", kCommandHint, "Command Syntax:\r\nWAIT, DURATION=3\r\n->Сделать паузу (в секундах)\r\n"},
      {"SYNTAX,DEF", kCommandHint, "Command Syntax:\r\nDEF, NAME, VALUE=0\r\n"},
      {"SYNTAX,NOPE", kCommandFailed, "Unknown command NOPE\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
  }
}

TEST_F(ConsoleCommandsTest, WaitPausesWhileProcessingEvents) {
  EXPECT_EQ(Execute("WAIT,0").status, kCommandDone);
  EXPECT_EQ(Execute("WAIT,-5").status, kCommandDone);
  const Outcome bad = Execute("WAIT,abc");
  EXPECT_EQ(bad.status, kCommandFailed);
  // The argument was typed as "abc" and comes back as ABC, because the parser puts values in upper
  // case.
  EXPECT_EQ(bad.message, "Неверный параметер DURATION=ABC (a number of seconds)");

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Execute("WAIT,0.05").status, kCommandDone);
  // 0.05 seconds is 50 ms. There is no upper bound, since a busy machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_GT(services.events_processed, 0);
}

TEST_F(ConsoleCommandsTest, ClsEmptiesTheCommandMemo) {
  const Outcome out = Execute("CLS");
  EXPECT_EQ(out.status, kCommandDone);
  EXPECT_EQ(services.command_memo_clears, 1);
}

// Case is ignored, in Cyrillic words too. Surrounding spaces are accepted for TRUE but refused
// around "1" and "да".
TEST(BoolValue, AcceptedWordsAndRefusal) {
  struct Case {
    const char* text;
    bool value;
  };
  const Case cases[] = {{"TRUE", true},  {"  true ", true}, {"да", true},   {"Да", true},  {"1", true},
                        {"False", false}, {"нет", false},  {"НЕТ", false}, {"0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToBoolValue(c.text), c.value);
  }
  for (const char* text : {"yes", " 1", "да ", ""}) {
    SCOPED_TRACE(text);
    try {
      StrToBoolValue(text);
      // Reached when nothing was thrown, which would mean that a refused text was accepted.
      ADD_FAILURE() << "accepted";
    } catch (const BoolValueError& e) {
      EXPECT_EQ(e.what(), std::string(text) + "  is not valid boolean value");
    }
  }
  EXPECT_EQ(BoolToStrValue(true), "TRUE");
  EXPECT_EQ(BoolToStrValue(false), "FALSE");
}

}  // namespace
}  // namespace morvis
