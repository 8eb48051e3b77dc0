// The automation object's members on the program's own document and
// variables, without a bus.
#include <gtest/gtest.h>

#include "app/program_startup.h"
#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/xml_helpers.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/testing/recording_services.h"
#include "solving/config/testing/solving_test_environment.h"
#include "ui/automation/automation_account.h"
#include "ui/automation/morvis_auto.h"

namespace morvis {
namespace {

class MorvisAutoTest : public ::testing::Test {
 protected:
  MorvisAutoTest() {
    InitializeProgram();
    StoreAutomationAccount("robot", "secret", 3);
  }
  ~MorvisAutoTest() override {
    VariableList().Clear();
    FinalizeProgram();
  }
  Object_2D& Document() { return *GlobalDocument(); }
  void Authorise() { ASSERT_TRUE(object.Auth("robot", "secret")); }

  morvis::testing::SolvingTestEnvironment environment;
  morvis::testing::ScopedRecordingServices services;
  TMORVIS_Auto object;
};

TEST_F(MorvisAutoTest, KpRunsOnTheDocumentAndReturnsItsResult) {
  Authorise();
  const int vertices = Document().Vertices.Count();
  const size_t journal = Document().Undo.CommandLog.size();
  std::string data, hint;
  EXPECT_EQ(object.RunCommand("KP,1,2", data, hint), cr_OK);
  ASSERT_EQ(Document().Vertices.Count(), vertices + 1);
  const VertexData& added = *Document().Vertices.GetItem(vertices);
  EXPECT_EQ(added.X, 1);
  EXPECT_EQ(added.Y, 2);
  EXPECT_EQ(data, "<XML DEFAULT=\"" + std::to_string(vertices) + "\" > </XML>");
  EXPECT_EQ(hint, "");
  // Echoed as a typed command is, redrawn, and neither journalled nor undoable.
  EXPECT_EQ(services.console.back(), "Command> KP,1,2");
  EXPECT_EQ(services.refreshes.back() & 1, 1);
  EXPECT_EQ(Document().Undo.CommandLog.size(), journal);

  // A "$" prefix keeps the result in a user variable.
  EXPECT_EQ(object.RunCommand("$P=KP,3,4", data, hint), cr_OK);
  EXPECT_EQ(object.GetPLANEVAR("P"), std::to_string(vertices + 1));
}

TEST_F(MorvisAutoTest, StatusesAndHintsOfCommands) {
  Authorise();
  struct Case {
    const char* line;
    MV_RESULT status;
    const char* hint_start;
  };
  const Case cases[] = {
      {"NOSUCH,1", cr_FAIL, "Syntax error in NOSUCH,1"},
      {"", cr_OK, ""},
      {"SYNTAX,KP", cr_OKHint, "Command Syntax:\r\nKP, X, Y, Z=0"},
      {"SYNTAX,NOSUCH", cr_FAIL, "Unknown command NOSUCH"},
      // HELP lists every command; asked for one, it answers as SYNTAX does.
      {"HELP", cr_OKHint, "AVAILABLE Commands:\r\n"},
      {"HELP,KP", cr_OKHint, "Command Syntax:\r\nKP, X, Y, Z=0"},
      {" help , kp ;one command", cr_OKHint, "Command Syntax:\r\nKP, X, Y, Z=0"},
      {"HELP,NOSUCH", cr_FAIL, "Unknown command NOSUCH"},
      {"HELP,KP,MESH", cr_FAIL, "Syntax error in HELP,KP,MESH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string data = "stale", hint = "stale";
    EXPECT_EQ(object.RunCommand(c.line, data, hint), c.status);
    EXPECT_EQ(hint.substr(0, std::string(c.hint_start).size()), c.hint_start);
    if (c.status != cr_OKHint) {
      EXPECT_EQ(data, "");
    }
  }
}

// The help of one command over the bus is the text the console shows for it.
TEST_F(MorvisAutoTest, HelpOfOneCommandIsTheTextTheConsoleShowsForIt) {
  Authorise();
  for (const char* name : {"KP", "HELP", "MPROP", "SOLVE"}) {
    SCOPED_TRACE(name);
    services.console.clear();
    int status = 0;
    std::string result;
    Document().Console.ExecCommand(&Document(), std::string("SYNTAX,") + name, status, 1, result);
    ASSERT_EQ(services.console.size(), 2u);
    const std::string shown = services.console[1];
    ASSERT_EQ(shown.rfind("Result> ", 0), 0u) << shown;

    std::string data, hint;
    EXPECT_EQ(object.RunCommand(std::string("HELP,") + name, data, hint), cr_OKHint);
    EXPECT_EQ("Result> " + hint, shown);
  }
  // A client's "$R=" prefix keeps the result as it would with SYNTAX.
  std::string data, hint;
  EXPECT_EQ(object.RunCommand("$R=HELP,KP", data, hint), cr_OKHint);
  EXPECT_EQ(VariableList().IndexOf("R"), 0);
}

TEST_F(MorvisAutoTest, AnObjectNotAuthorisedRunsNothingAndReadsNoVariable) {
  EXPECT_FALSE(object.Auth("robot", "wrong"));
  EXPECT_FALSE(object.Authorised());
  const int vertices = Document().Vertices.Count();
  std::string data, hint;
  EXPECT_EQ(object.RunCommand("KP,1,2", data, hint), cr_FAIL);
  EXPECT_EQ(data, "");
  EXPECT_NE(hint.find("Auth"), std::string::npos);
  EXPECT_EQ(Document().Vertices.Count(), vertices);
  EXPECT_TRUE(services.console.empty());

  VariableList().SetValue("X", "<XML DEFAULT=\"1\"></XML>");
  const std::function<void()> refused[] = {
      [&] { object.GetVARIABLE("X"); },      [&] { object.SetVARIABLE("X", "<XML/>"); },
      [&] { object.GetPLANEVAR("X"); },      [&] { object.SetPLANEVAR("X", "2"); }};
  for (const auto& call : refused) {
    try {
      call();
      ADD_FAILURE() << "not refused";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.name(), kAutomationNotAuthorised);
    }
  }
  EXPECT_EQ(VariableList().GetValue("X"), "<XML DEFAULT=\"1\"></XML>");
  // These answer on any object.
  EXPECT_EQ(TMORVIS_Auto::VERSION(), "8.1.20");
  EXPECT_TRUE(TMORVIS_Auto::STATUS());
  EXPECT_EQ(TMORVIS_Auto::VerMajor(), 1);
  EXPECT_EQ(TMORVIS_Auto::VerMinor(), 0);
  EXPECT_EQ(TMORVIS_Auto::Description(), "Управляющая оболочка пакета MORVIS");
}

TEST_F(MorvisAutoTest, VariablesAndTheirScalarView) {
  Authorise();
  EXPECT_EQ(object.GetVARIABLE("UNDEFINED"), "<XML></XML>");
  EXPECT_EQ(object.GetPLANEVAR("UNDEFINED"), "");
  object.SetPLANEVAR("A", "5");
  EXPECT_EQ(object.GetPLANEVAR("A"), "5");
  EXPECT_EQ(GetXMLAttr(object.GetVARIABLE("A"), "DEFAULT"), "5");
  // The scalar write keeps the rest of the text.
  object.SetVARIABLE("B", "<XML DEFAULT=\"1\" UNIT=\"mm\"><P></P></XML>");
  object.SetPLANEVAR("B", "7");
  EXPECT_EQ(GetXMLAttr(object.GetVARIABLE("B"), "UNIT"), "mm");
  EXPECT_EQ(object.GetPLANEVAR("B"), "7");
  // Names are compared exactly; commands see the variables the client set.
  EXPECT_EQ(object.GetPLANEVAR("a"), "");
  std::string data, hint;
  EXPECT_EQ(object.RunCommand("$C=KP,$A,1", data, hint), cr_OK);
  const int c = std::stoi(object.GetPLANEVAR("C"));
  EXPECT_EQ(Document().Vertices.GetItem(c)->X, 5);
  // A text a command stored that is not in the dialect (a plain result)
  // takes the scalar write as DEF takes it: replaced by the value.
  VariableList().SetValue("D", "plain lines");
  VariableList().SetValue("E", "plain lines");
  object.SetPLANEVAR("D", "1");
  EXPECT_EQ(object.RunCommand("DEF,E,1", data, hint), cr_OK) << hint;
  EXPECT_EQ(object.GetPLANEVAR("D"), "1");
  EXPECT_EQ(object.GetVARIABLE("D"), object.GetVARIABLE("E"));
}

// What DEF refuses the writes refuse too, with DEF's message, and the
// variable stays readable by the client and by commands.
TEST_F(MorvisAutoTest, TheWritesRefuseWhatDefRefusesAndKeepTheVariable) {
  Authorise();
  struct Case {
    const char* name;
    const char* value;
    bool scalar;        // SetPLANEVAR, else SetVARIABLE
    const char* refusal;  // "" when stored
    bool by_line;       // DEF from a call line can be given the value
  };
  const std::string many_lt(100000, '<');
  const Case cases[] = {
      {"Q", "a\"b", true, "недопустимо: кавычка", true},
      {"Q", "\"", true, "кавычка", true},
      {"", "5", true, "Параметр NAME не задан", false},
      {" ", "5", true, "Параметр NAME не задан", false},
      {"Q", "", true, "Параметр VALUE не задан", false},
      {"Q", " \t ", true, "Параметр VALUE не задан", false},
      {"Q", "a<b&c>", true, "", true},
      {"Q", "ПЬЕЗО 5", true, "", true},
      {"Q", "a\"b", false, "Текст переменной Q недопустим", false},
      {"Q", many_lt.c_str(), false, "Текст переменной Q недопустим", false},
      {"Q", "", false, "Текст переменной Q недопустим", false},
      {"Q", "<XML DEFAULT=\"1\"></XML> and more", false, "после элемента XML идёт ещё текст", false},
      {"", "<XML></XML>", false, "Параметр NAME не задан", false},
      {"Q", "<XML DEFAULT=\"\" > </XML>", false, "Параметр VALUE не задан", false},
      {"Q", "<XML DEFAULT=\" \t\" UNIT=\"mm\"></XML>", false, "Параметр VALUE не задан", false},
      {"Q", "<XML DEFAULT=\"8\" UNIT=\"mm\"><P></P></XML>", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + std::string(c.value).substr(0, 40));
    std::string data, hint;
    // DEF from a command line refuses the same with the same message.
    if (c.by_line) {
      const MV_RESULT by_def = object.RunCommand(std::string("DEF,") + c.name + "," + c.value, data, hint);
      EXPECT_EQ(by_def, *c.refusal != '\0' ? cr_FAIL : cr_OK) << hint;
      if (*c.refusal != '\0') {
        EXPECT_NE(hint.find(c.refusal), std::string::npos) << hint;
      }
    }
    object.SetPLANEVAR("Q", "7");
    std::string refusal;
    try {
      if (c.scalar)
        object.SetPLANEVAR(c.name, c.value);
      else
        object.SetVARIABLE(c.name, c.value);
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.name(), kAutomationFailed);
      refusal = e.what();
    }
    if (*c.refusal != '\0') {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
      // Kept, and still a value for commands.
      EXPECT_EQ(object.GetPLANEVAR("Q"), "7");
      EXPECT_EQ(object.RunCommand("$Z=EVAL,Q+1", data, hint), cr_OK) << hint;
      EXPECT_EQ(object.GetPLANEVAR("Z"), "8");
      EXPECT_EQ(VariableList().IndexOf(""), -1);
      EXPECT_EQ(VariableList().IndexOf(" "), -1);
    } else {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(object.GetPLANEVAR("Q"), c.scalar ? c.value : "8");
    }
  }
}

// A command that lets the bus in while it runs (as WAIT and a solver run
// do) and meets another client call there.
TEST_F(MorvisAutoTest, NothingRunsOrChangesWhileACommandRuns) {
  Authorise();
  std::vector<std::string> refusals;
  DeclareCommand("REENTER");
  RegisterCommandMethod("REENTER", [&](tCommandParametersList&, int&, std::string& message, std::string&, int,
                                     std::string&) {
    const int vertices = Document().Vertices.Count();
    std::string data, hint;
    const std::function<void()> calls[] = {[&] { object.RunCommand("KP,9,9", data, hint); },
                                           [&] { object.SetVARIABLE("V", "<XML/>"); },
                                           [&] { object.SetPLANEVAR("V", "1"); }};
    for (const auto& call : calls) {
      try {
        call();
      } catch (const AutomationError& e) {
        refusals.push_back(e.name());
      }
    }
    object.GetPLANEVAR("V");  // reading is harmless
    if (Document().Vertices.Count() != vertices) message = "a vertex was added";
    return message.empty() ? kCommandDone : kCommandFailed;
  });
  std::string data, hint;
  EXPECT_EQ(object.RunCommand("REENTER", data, hint), cr_OK) << hint;
  EXPECT_EQ(refusals, (std::vector<std::string>(3, kAutomationBusy)));
  EXPECT_EQ(VariableList().IndexOf("V"), -1);
  // Afterwards commands run again.
  EXPECT_EQ(object.RunCommand("KP,9,9", data, hint), cr_OK);
}

TEST_F(MorvisAutoTest, TheAboutBoxIsShownThroughTheProgram) {
  int shown = 0;
  TMORVIS_Auto with_box([&] { ++shown; });
  with_box.ShowAboutBox();  // on any object
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace morvis
