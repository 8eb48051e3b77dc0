// Declarations, their syntax lines, parameter lookup, listing order and the
// handler binding. The frame every handler runs in checks for the open
// document, so its cases live with the document's tests (handler_frame_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/command_names.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/tests/command_test_fixture.h"

namespace morvis {
namespace {

// A declaration is a name with comma-separated parameters, followed by pieces parted by
// semicolons. undo is 0 unless UNDO is among them, active is 1 unless INACTIVE is, and syntax is
// the line GetSyntax builds again from the parsed parts.
struct DeclarationCase {
  const char* text;
  const char* name;
  std::vector<std::pair<std::string, std::string>> parameters;  // name, default
  int undo;
  int active;
  const char* help;
  const char* syntax;
};

TEST(Declaration, ParsesNameParametersFlagsAndHelp) {
  const DeclarationCase cases[] = {
      {"WAIT,DURATION=3;REM Сделать паузу (в секундах)", "WAIT", {{"DURATION", "3"}}, 0, 1,
       "Сделать паузу (в секундах)", "WAIT, DURATION=3"},
      {"PRNVAR,NAME=#;UNDO", "PRNVAR", {{"NAME", "#"}}, 1, 1, "", "PRNVAR, NAME=#"},
      {"CLS", "CLS", {}, 0, 1, "", "CLS"},
      {"HELP;REM Выводит список команд", "HELP", {}, 0, 1, "Выводит список команд", "HELP"},
      {"SEL,MODE=S,TYPE=V,NUM=#", "SEL", {{"MODE", "S"}, {"TYPE", "V"}, {"NUM", "#"}}, 0, 1, "",
       "SEL, MODE=S, TYPE=V, NUM=#"},
      // Lower case goes up, Latin help text too; blanks around pieces go.
      {"  def , name , value = 0 ;undo;rem Sets a variable", "DEF", {{"NAME", ""}, {"VALUE", "0"}}, 1, 1,
       "SETS A VARIABLE", "DEF, NAME, VALUE=0"},
      // REM without a blank: empty help; unknown flags are ignored; INACTIVE is kept.
      {"X,A=;REMARK;FOO;INACTIVE", "X", {{"A", ""}}, 0, 0, "", "X, A"},
      // Cut at the first "=" only.
      {"Y,P=a=b", "Y", {{"P", "A=B"}}, 0, 1, "", "Y, P=A=B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto command = ParseDeclaration(c.text);
    EXPECT_EQ(command->Name, c.name);
    // ASSERT ends the test here when the counts differ, because the loop below would otherwise
    // index past the end of the parsed list.
    ASSERT_EQ(command->Parameters.Count(), c.parameters.size());
    for (size_t i = 0; i < c.parameters.size(); ++i) {
      EXPECT_EQ(command->Parameters.GetItem(i).Name, c.parameters[i].first);
      EXPECT_EQ(command->Parameters.GetItem(i).Default, c.parameters[i].second);
    }
    EXPECT_EQ(command->Undo, c.undo);
    EXPECT_EQ(command->Active, c.active);
    EXPECT_EQ(command->Help, c.help);
    // A parameter with an empty default is shown without "=", so both "NAME" and "A=" come back as
    // the bare name.
    EXPECT_EQ(command->GetSyntax(), c.syntax);
  }
}

TEST(ParameterList, ParamByNameTrimsUpperCasesAndRaisesWithTrailingBlank) {
  tCommandParametersList list;
  // Add puts the name and the default into capitals, which is why "s" is read back as "S" below.
  list.Add("num", "#");
  list.Add("mode", "s");
  EXPECT_EQ(list.ParamByName("  num ")->Name, "NUM");
  EXPECT_EQ(list.ParamByName("Mode")->Default, "S");
  try {
    list.ParamByName("nope");
    FAIL() << "no exception";
  } catch (const EParListException& e) {
    // The message quotes the name as the caller wrote it, not in the capitals used for the search,
    // and ends in a blank that is part of the expected text.
    EXPECT_STREQ(e.what(), "Parameter nope not found ");
  }
  // With Strict at 0 a missing name gives null from ParamByName, so its callers must check for
  // that. Value raises in both modes.
  list.Strict = 0;
  EXPECT_EQ(list.ParamByName("nope"), nullptr);
  EXPECT_THROW(list.Value("nope"), EParListException);
}

TEST(ParameterList, LastOfTwoEqualNamesWins) {
  tCommandParametersList list;
  // Append keeps both entries instead of replacing the first. The third field is what Value
  // returns, and the search settles on the later entry.
  list.Append({"A", "", "first"});
  list.Append({"A", "", "second"});
  EXPECT_EQ(list.Value("A"), "second");
}

class RegistryTest : public CommandLanguageTest {};

TEST_F(RegistryTest, LaterDeclarationOfANameWinsAndListsAfterTheFirst) {
  DeclareCommand("TWICE,A,B");
  DeclareCommand("TWICE,C");
  const tFormalCommand* found = FormalCommands().FindCommand("TWICE");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetSyntax(), "TWICE, C");
  // A call binds against the second declaration.
  RegisterCommandProc("TWICE", [](tCommandParametersList& p, int&, std::string& m, std::string&, int,
                                  std::string&) {
    // C exists only in the second declaration, so reading it here works only if the call was bound
    // against that one.
    m = p.Value("C");
    return kCommandHint;
  });
  EXPECT_EQ(Execute("TWICE,7").message, "7");
  // Two values would fit the first declaration with its A and B, but are one too many for C alone.
  // The failure shows that there is no falling back to the earlier declaration.
  EXPECT_EQ(Execute("TWICE,1,2").status, kCommandFailed);
}

// The registry neither trims nor changes case, so a name must be in its final form before the
// lookup. Execute("count") in a later test works because the line has been put into capitals by
// then.
TEST_F(RegistryTest, LookupIsExact) {
  EXPECT_NE(FormalCommands().FindCommand("DEF"), nullptr);
  EXPECT_EQ(FormalCommands().FindCommand("def"), nullptr);
  EXPECT_EQ(FormalCommands().FindCommand("DEF "), nullptr);
}

TEST(CommandNames, ListOrderPutsPunctuationDigitsLatinCyrillic) {
  // The names go in unsorted, so the order read back is made by the list itself. Plain byte order
  // would not do: it puts "_" after digits and capital letters and would list SET_X behind SETA.
  std::vector<std::string> names = {"Я", "SETA", "SET_X", "SET1", "#FORCE", "ASSIGNVAR", "set"};
  tFCommandList list;
  for (const auto& n : names) list.Insert(ParseDeclaration(n));  // declarations are upper-cased
  std::vector<std::string> listed;
  for (size_t i = 0; i < list.Count(); ++i) listed.push_back(list.GetItem(i).Name);
  EXPECT_EQ(listed, (std::vector<std::string>{"#FORCE", "ASSIGNVAR", "SET", "SET_X", "SET1", "SETA", "Я"}));
  EXPECT_LT(CompareCommandNames("abc", "ABC"), 0);  // a tie of letters: small first
  EXPECT_EQ(CompareCommandNames("ABC", "ABC"), 0);
}

// This routine sets flags and result but leaves the message alone, so the caller can see whether
// the message was emptied before the routine ran.
int CountingProc(tCommandParametersList&, int& flags, std::string&, std::string&, int, std::string& result) {
  flags = 4;
  result = "proc";
  return kCommandDone;
}

// The journalling argument is passed out through the message, the only way for the tests to see
// what value reached the method.
struct Counter {
  int calls = 0;
  int Run(tCommandParametersList&, int&, std::string& message, std::string&, int journalling, std::string&) {
    ++calls;
    message = "journalling=" + std::to_string(journalling);
    return kCommandHint;
  }
};

TEST(Handler, ProcedureMethodAndMissingRoutine) {
  tCommandParametersList parameters;
  int flags = 0;
  std::string message = "stale", undo, result;

  tMVCommanProc proc("P", CountingProc);
  EXPECT_EQ(proc.Execute(parameters, flags, message, undo, 0, result), kCommandDone);
  EXPECT_EQ(message, "");  // emptied before the routine runs
  EXPECT_EQ(flags, 4);
  EXPECT_EQ(result, "proc");

  Counter counter;
  tMVCommandList handlers;
  // The lambda holds counter by reference. counter is declared before handlers and so is destroyed
  // after it, which keeps the reference valid for as long as the handler exists.
  handlers.Insert(std::make_unique<tMVCommanProc>(
      "M", CommandMethod([&counter](tCommandParametersList& p, int& f, std::string& m, std::string& u, int j,
                                    std::string& r) { return counter.Run(p, f, m, u, j, r); })));
  EXPECT_EQ(handlers.FindCommand("M")->Execute(parameters, flags, message, undo, 1, result), kCommandHint);
  EXPECT_EQ(message, "journalling=1");
  EXPECT_EQ(counter.calls, 1);

  // There are three ways to have no routine: none given, a null procedure pointer and an empty
  // method. Execute must answer all of them with the same failure instead of calling through them.
  for (tMVCommanProc* unbound : {new tMVCommanProc("U"), new tMVCommanProc("N", CommandProc(nullptr)),
                                 new tMVCommanProc("E", CommandMethod())}) {
    // Ownership is taken first thing in each pass, so the handler is freed at the end of the pass
    // whatever the expectations give.
    std::unique_ptr<tMVCommanProc> owner(unbound);
    EXPECT_EQ(unbound->Execute(parameters, flags, message, undo, 0, result), kCommandFailed);
    EXPECT_EQ(message, "Команде не сопоставлена ее реализация");
  }
}

TEST_F(RegistryTest, RegisteredMethodRunsOnItsObject) {
  Counter counter;
  DeclareCommand("COUNT");
  RegisterCommandMethod("COUNT", &Counter::Run, &counter);
  EXPECT_EQ(Execute("count").message, "journalling=0");
  EXPECT_EQ(counter.calls, 1);
  DeclareCommand("NOBODY");
  // A null object counts as a missing routine, so the method is not run. The class is spelled out
  // because nullptr carries no object type to deduce it from.
  RegisterCommandMethod<Counter>("NOBODY", &Counter::Run, nullptr);
  EXPECT_EQ(Execute("NOBODY").message, "Команде не сопоставлена ее реализация");
}

}  // namespace
}  // namespace morvis
