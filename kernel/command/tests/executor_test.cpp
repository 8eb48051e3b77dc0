// The two executors: failure tables, what reaches the console and the
// journal, and the order of one journalled command.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/command/execution/mid_console.h"
#include "kernel/command/testing/recording_journal.h"
#include "kernel/command/tests/command_test_fixture.h"
#include "kernel/global/internal_error.h"

namespace morvis {
namespace {

// Runs lines through both executors, using small handlers that hint, fail or throw in different
// ways. ExecuteCommandLine hands status and message back to its caller, while ExecuteJournalled
// reports to the console, beeps and shows a message box on failure, and protects the command with
// a snapshot before it or an undo text after it, depending on UNDO in the declaration. Recording
// services and journals capture these effects. For the order of events, both write into one shared
// list.
int Hint(tCommandParametersList&, int& flags, std::string& message, std::string&, int, std::string& result) {
  flags = 4;
  message = "hint";
  result = ScalarXml("r");
  return kCommandHint;
}
// Writes an undo text and then fails, which gives the FAILS row of the journal table a text to
// record.
int Fails(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int, std::string&) {
  flags = 1;
  message = "nope";
  undo = "INVERSE";
  return kCommandFailed;
}
// A standard exception: the executors can quote its type and text, as in "runtime_error  as boom".
int Throws(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  throw std::runtime_error("boom");
}
int ThrowsInternal(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) {
  MORVIS_CHECK(false, "broken");
  return kCommandDone;
}
// An int is not a std::exception, so there is no text to quote. The plain executor lets it through
// to the caller, and the journalled one reports "Unknown failure while executing FOREIGN".
int ThrowsForeign(tCommandParametersList&, int&, std::string&, std::string&, int, std::string&) { throw 42; }

class ExecutorTest : public CommandLanguageTest {
 protected:
  void SetUp() override {
    CommandLanguageTest::SetUp();
    // A command needs both a declaration, for the parser, and a handler under the same name. With
    // the declaration alone it ends as "not implemented", as the IF rows show.
    DeclareCommand("HINT");
    RegisterCommandProc("HINT", Hint);
    // ";UNDO" says that the handler supplies its own undo text, so the journalled executor takes
    // no snapshot for it.
    DeclareCommand("FAILS;UNDO");
    RegisterCommandProc("FAILS", Fails);
    DeclareCommand("THROWS");
    RegisterCommandProc("THROWS", Throws);
    DeclareCommand("INTERNAL");
    RegisterCommandProc("INTERNAL", ThrowsInternal);
    DeclareCommand("FOREIGN");
    RegisterCommandProc("FOREIGN", ThrowsForeign);
  }
};

struct PlainCase {
  const char* line;
  int status;
  const char* message;
};

// Whatever the parser refuses becomes "Syntax error in" plus the line, and the parser's own
// message is dropped. A named "$NOPE" is looked up while parsing and ends there. A positional one
// passes the parser and fails in the later step, hence "Cannot resolve variable".
TEST_F(ExecutorTest, PlainExecutorFailureTable) {
  const PlainCase cases[] = {
      {"NOPE,1", kCommandFailed, "Syntax error in NOPE,1"},
      {"DEF,A,1,2", kCommandFailed, "Syntax error in DEF,A,1,2"},
      {"DEF,A,VALUE=$NOPE", kCommandFailed, "Syntax error in DEF,A,VALUE=$NOPE"},
      {"DEF", kCommandFailed, "Syntax error in DEF"},
      {"DEF,A,NAM=1", kCommandFailed, "Syntax error in DEF,A,NAM=1"},
      {"DEF,A,$NOPE", kCommandFailed, "Cannot resolve variable in DEF,A,$NOPE"},
      {"IF,1", kCommandFailed, "Command IF not implemented"},
      {"THROWS", kCommandFailed, "Command THROWS not properly implemented\r\nRaised Exception runtime_error  as boom"},
      {"FAILS", kCommandFailed, "nope"},
      {"HINT", kCommandHint, "hint"},
      {"", kCommandDone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.message, c.message);
  }
  std::string result = "old", message;
  int flags = 0;
  const int status = ExecuteCommandLine(nullptr, "INTERNAL", result, message, flags, 0, 0);
  EXPECT_EQ(status, kCommandFailed);
  // rfind with position 0 can match at the start alone, so this is a prefix test. What follows "as
  // " is left open.
  EXPECT_EQ(message.rfind("Command INTERNAL not properly implemented\r\nRaised Exception InternalError  as ", 0), 0u);
  // Nothing of this reaches the console but the echo of each line whose
  // handler was called, before it ran (a handler that throws too).
  EXPECT_EQ(services.console,
            (std::vector<std::string>{"Command> THROWS", "Command> FAILS", "Command> HINT", "Command> INTERNAL"}));
  // Execute passes 0 as the last argument, so even the flags 4 set by Hint cause no redraw.
  EXPECT_TRUE(services.refreshes.empty());
}

TEST_F(ExecutorTest, PlainExecutorStoresResultEchoesAndRedrawsOnRequest) {
  // The executors only hand the document on; they never look inside.
  int storage = 0;
  // A non-null address that is compared and not read through.
  Object_2D* document = reinterpret_cast<Object_2D*>(&storage);
  std::string result, message;
  int flags = 0;
  EXPECT_EQ(ExecuteCommandLine(document, " $V=hint ", result, message, flags, 0, 1), kCommandHint);
  // The executor leaves the document in this global. TearDown sets it back to null, so the address
  // of a local does not carry over into the next test.
  EXPECT_EQ(CurrentDocument, document);
  EXPECT_EQ(flags, 4);
  EXPECT_EQ(result, ScalarXml("r"));
  EXPECT_EQ(Default("V"), "r");
  // The echo keeps the line as typed, with its spaces and case, though the parser trims it and
  // finds HINT.
  EXPECT_EQ(services.console, (std::vector<std::string>{"Command>  $V=hint "}));
  EXPECT_EQ(services.refreshes, (std::vector<int>{4}));

  // A blank line succeeds and still empties the caller's result, so an old value cannot pass for a
  // new one.
  result = "previous";
  EXPECT_EQ(ExecuteCommandLine(document, "  ", result, message, flags, 0, 1), kCommandDone);
  EXPECT_EQ(result, "");
}

TEST_F(ExecutorTest, PlainExecutorLetsForeignExceptionsReachItsCaller) {
  std::string result, message;
  int flags = 0;
  EXPECT_ANY_THROW(ExecuteCommandLine(nullptr, "FOREIGN", result, message, flags, 0, 0));
}

// Both lists are complete: an empty one means that nothing was written.
struct JournalledCase {
  const char* line;
  int status;
  std::vector<std::string> console;
  std::vector<std::string> journal;
};

// The order of the DEF rows matters, because they share the variables of one test. "DEF,A,1" finds
// no A, so its undo is "UNDEF,A"; "DEF,A,2" finds 1, so its undo is "DEF,A,1"; PRNVAR then prints
// 2. An empty line fails here with an empty command name, while the plain executor accepts it. A
// line refused before its handler runs leaves the journal empty.
TEST_F(ExecutorTest, JournalledExecutorFailureTableAndJournal) {
  const JournalledCase cases[] = {
      {"NOPE", kCommandFailed, {"Error> COMMAND: (Invalid Syntax) Command NOPE not found "}, {}},
      {"DEF,A,1,2", kCommandFailed, {"Error> COMMAND: (Invalid Syntax) Parameter 2 incorrect  "}, {}},
      {"DEF", kCommandFailed, {"Error> COMMAND: (Invalid Syntax) Параметр NAME не задан "}, {}},
      {"DEF,A,$NOPE", kCommandFailed, {"Error> COMMAND: (Invalid Syntax) Variable NOPE not defined "}, {}},
      {"DEF,A,NAM=1", kCommandFailed, {"Error> COMMAND: (Invalid Syntax) Parameter NAM not found  "}, {}},
      {"IF,1", kCommandFailed, {"Error> COMMAND: (Not implemented) Command IF not implemented "}, {}},
      {"", kCommandFailed, {"Error> COMMAND: (Not implemented) Command  not implemented "}, {}},
      {"THROWS", kCommandFailed,
       {"Error> COMMAND: (FAIL) Command THROWS not properly implemented\r\nRaised Exception runtime_error  as boom "},
       {"snapshot"}},
      {"FOREIGN", kCommandFailed, {"Error> COMMAND: (FAIL) Unknown failure while executing FOREIGN "}, {"snapshot"}},
      // Declared with UNDO: no snapshot; the undo text is kept even though it failed.
      {"FAILS", kCommandFailed, {"Error> COMMAND: (FAIL) nope "}, {"undo:INVERSE"}},
      {"HINT", kCommandHint, {"Result> hint"}, {"snapshot"}},
      // Commands that only read are protected too.
      {"WAIT,0", kCommandDone, {}, {"snapshot"}},
      {"DEF,A,1", kCommandDone, {}, {"undo:UNDEF,A"}},
      {"DEF,A,2", kCommandDone, {}, {"undo:DEF,A,1"}},
      // Declared with UNDO but writing no undo text: nothing journalled.
      {"PRNVAR,A", kCommandHint, {"Result> 2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new journal per row keeps the events of earlier rows out. It is not passed to the
    // executor, but has to exist before the call.
    morvis::testing::RecordingJournal journal;
    services.console.clear();
    // The counter runs on through the test, so the row is judged by the difference.
    const int beeps = services.beeps;
    int status = -1;
    std::string result;
    ExecuteJournalled(nullptr, c.line, status, 1, result);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(services.console, c.console);
    EXPECT_EQ(journal.events, c.journal);
    EXPECT_EQ(services.beeps - beeps, c.status == kCommandFailed ? 1 : 0);
  }
}

// The 0 before result turns journalling off, where the table above passes 1. DEF writes no message
// and so leaves no console line.
TEST_F(ExecutorTest, WithoutJournallingNothingIsJournalledButResultsStillShow) {
  morvis::testing::RecordingJournal journal;
  int status = -1;
  std::string result;
  ExecuteJournalled(nullptr, "DEF,A,1", status, 0, result);
  ExecuteJournalled(nullptr, "HINT", status, 0, result);
  EXPECT_TRUE(journal.events.empty());
  EXPECT_EQ(services.console, (std::vector<std::string>{"Result> hint"}));
  // The 0 is the redraw after DEF, which sets no flags; the 4 comes from Hint.
  EXPECT_EQ(services.refreshes, (std::vector<int>{0, 4}));  // always redrawn
}

TEST_F(ExecutorTest, FailureMessageBoxCarriesSourceAndKind) {
  int status = -1;
  std::string result;
  ExecuteJournalled(nullptr, "FAILS", status, 1, result);
  // Stops the test here if no box was shown, since the next lines read the first entry.
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].caption, "MORVIS Error occured in COMMAND");
  EXPECT_EQ(services.messages[0].text, "Error class: FAIL\r\nnope");
}

// Services and journal writing into one list, to see the order of events.
class OrderServices : public morvis::testing::RecordingServices {
 public:
  // The journal writes into this list as well, through its shared pointer, so events from both
  // sides appear in true order.
  std::vector<std::string> events;
  void EchoCommand(const std::string& text) override { events.push_back("echo:" + text); }
  void AddResult(const std::string& text) override { events.push_back("result:" + text); }
  void AddError(const std::string&, const std::string&, const std::string& text) override {
    events.push_back("error:" + text);
  }
  void RefreshViews(int flags) override {
    // The suffix records whether V exists at this moment. Its absence in the expected "redraw:2"
    // proves that the redraw comes before the result is stored.
    events.push_back("redraw:" + std::to_string(flags) + (VariableList().IndexOf("V") >= 0 ? " V set" : ""));
  }
};

class OrderJournal : public morvis::testing::RecordingJournal {
 public:
  void AddUndoText(const std::string& text) override {
    // Marks the undo text in the same way: "V set" shows that the result variable is stored before
    // the undo text is journalled.
    RecordingJournal::AddUndoText(text + (VariableList().IndexOf("V") >= 0 ? " V set" : ""));
  }
};

// Registered under two names, one with UNDO and one without, so the declaration is the one thing
// that differs between the two runs.
int Ordered(tCommandParametersList&, int& flags, std::string& message, std::string& undo, int,
            std::string& result) {
  // The handler writes no event of its own; this variable is the trace that it ran.
  VariableList().SetValue("RAN", "<XML></XML>");
  flags = 2;
  message = "m";
  undo = "INVERSE";
  result = ScalarXml("r");
  return kCommandHint;
}

TEST_F(ExecutorTest, JournalledOrderEchoLogSnapshotRunRedrawVariableUndoReport) {
  OrderServices order;
  ScopedServices scope(order);
  OrderJournal journal;
  // Must be set before the first command, or the journal's events would not be mixed with those of
  // the services.
  journal.shared = &order.events;
  DeclareCommand("ORDERED");
  RegisterCommandProc("ORDERED", Ordered);
  DeclareCommand("ORDEREDUNDO;UNDO");
  RegisterCommandProc("ORDEREDUNDO", Ordered);

  tMidConsole console;
  int status = -1;
  std::string result;
  // Calls the console object itself, which echoes and logs the line. The rows for
  // ExecuteJournalled above expect neither.
  console.ExecCommand(nullptr, "$V=ORDERED", status, 1, result);
  EXPECT_EQ(status, kCommandHint);
  // The undo text that Ordered wrote is missing, because ORDERED is declared without UNDO and the
  // snapshot protects it instead.
  EXPECT_EQ(order.events, (std::vector<std::string>{"echo:$V=ORDERED", "log:$V=ORDERED", "snapshot",
                                                    "redraw:2", "result:m"}));
  EXPECT_EQ(Default("V"), "r");

  // Without this, V from the first run would put "V set" on the second redraw. It also removes
  // RAN, so the last check speaks for the second run.
  VariableList().Clear();
  order.events.clear();
  console.ExecCommand(nullptr, "$V=ORDEREDUNDO", status, 1, result);
  EXPECT_EQ(order.events, (std::vector<std::string>{"echo:$V=ORDEREDUNDO", "log:$V=ORDEREDUNDO", "redraw:2",
                                                    "undo:INVERSE V set", "result:m"}));
  EXPECT_GE(VariableList().IndexOf("RAN"), 0);
}

class FailingJournal : public morvis::testing::RecordingJournal {
 public:
  void TakeSnapshot() override { throw std::runtime_error("disk full"); }
};

TEST_F(ExecutorTest, AFailedSnapshotStopsTheCommandWithAMessage) {
  FailingJournal journal;
  int status = -1;
  std::string result;
  ExecuteJournalled(nullptr, "DEF,A,1;not protected", status, 1, result);  // UNDO: no snapshot needed
  EXPECT_EQ(status, kCommandDone);
  // HINT has no UNDO, so it needs the snapshot, which throws. The command fails before its handler
  // can report, and "Result> hint" stays out of the console.
  ExecuteJournalled(nullptr, "HINT", status, 1, result);
  EXPECT_EQ(status, kCommandFailed);
  EXPECT_EQ(services.console, (std::vector<std::string>{"Error> COMMAND: (FAIL) disk full "}));
}

}  // namespace
}  // namespace morvis
