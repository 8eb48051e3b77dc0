// POSTVALNAME, POSTEG, EGLIST and VALLIST over the post-processing list model.
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>

#include "kernel/command/variables/variable_commands.h"
#include "kernel/command/variables/variable_list.h"
#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "platform/number_text.h"
#include "solving/postproc/tests/postproc_test_fixture.h"
#include "solving/results/postprocessor_params.h"
#include "solving/results/read_run.h"
#include "solving/results/run_identity.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

class ResultViewCommandTest : public PostprocCommandTest {
 protected:
  // Time step n: line 1 the time, then node, u, v, phi, psi per node.
  void WriteTimeStep(const char* name, const char* time, int first_u) const {
    std::ofstream out(env_.solvers() / name, std::ios::binary);
    out << time << "\r\n";
    for (int node = 1; node <= 3; ++node) out << node << " " << first_u + node - 1 << " 0 0 0\r\n";
  }

  static std::vector<std::string> ChildDefaults(const std::string& xml_text) {
    mXML xml;
    xml.SetText(xml_text);
    std::vector<std::string> values;
    for (size_t i = 0; i < xml.Root().ChildCount(); ++i) values.push_back(xml.Root().GetChild(i)->GetAttribute("DEFAULT"));
    return values;
  }
};

TEST_F(ResultViewCommandTest, PostvalnameChoosesTheShownValueByName) {
  int fills = 0;
  ResultView().FillTargetValueList = [&fills] { ++fills; };
  struct NameCase {
    const char* line;
    int slot;
  };
  const NameCase cases[] = {{"POSTVALNAME", 0}, {"POSTVALNAME,NAME=uvsum", 8}, {"POSTVALNAME,SRR", 52},
                            {"POSTVALNAME,NAME=Soo", 41}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = Execute(c.line);
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(out.flags, 8);
    EXPECT_EQ(PostprocessorParams().ResultSlot, c.slot);
    EXPECT_EQ(GetXMLAttr(out.result, "DEFAULT"), std::to_string(c.slot));
  }
  EXPECT_EQ(fills, 4);

  for (const char* name : {"SIGMA", "U2"}) {
    const Outcome unknown = Execute(std::string("POSTVALNAME,NAME=") + name);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.message, std::string("Неверный параметер NAME=") + name + " (a result name)");
    EXPECT_EQ(PostprocessorParams().ResultSlot, 41);
  }
}

TEST_F(ResultViewCommandTest, PostegLoadsTheChosenStep) {
  document_.SetLengthUnit(3);  // metres: u as the step files hold it
  PostprocessorParams().TaskType = 5;
  WriteTimeStep("00000001.tm", "0.001", 10);
  WriteTimeStep("00000002.tm", "0.002", 20);
  ResultView().EigenList = {"0.001", "0.002"};

  Outcome out = Execute("POSTEG,1");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.flags, 8);
  EXPECT_EQ(ResultView().ItemIndex, 1);
  EXPECT_EQ(PostprocessorParams().CurrentStep, 1);
  EXPECT_EQ(Result(1, "u"), 20.0L);
  EXPECT_EQ(Result(3, "u"), 22.0L);

  out = Execute("POSTEG,0");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(PostprocessorParams().CurrentStep, 0);
  EXPECT_EQ(Result(2, "u"), 11.0L);

  // Not an integer (no message), or no such entry (named with the entries
  // there are): refused, the chosen step stays.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {{"POSTEG,X", ""},
               {"POSTEG,1.5", ""},
               {"POSTEG,2", "Неверный параметер VALUE=2 (0..1)"},
               {"POSTEG,-1", "Неверный параметер VALUE=-1 (0..1)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome bad = Execute(c.line);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.message, c.message);
    EXPECT_EQ(PostprocessorParams().CurrentStep, 0);
    EXPECT_EQ(Result(2, "u"), 11.0L);
  }
  ResultView().EigenList.clear();
  EXPECT_EQ(Execute("POSTEG,0").message, "Неверный параметер VALUE=0 (an entry of the step list, which is empty)");
}

// POSTEG on a step it cannot load fails with the file's name and the reason,
// and presents no step as the chosen one: no entry is marked, and the
// document shows no solution, so VALUE, ELEV, SOL and the view refuse the
// numbers of the step loaded before, which are still in the vertices. A step
// file that is missing, empty or garbled spoils that step alone; a folder
// whose results are another run's (or a mesh that changed) spoils them all.
TEST_F(ResultViewCommandTest, PostegOfAStepItCannotLoadFailsAndPresentsNoStep) {
  document_.SetLengthUnit(3);
  PostprocessorParams().TaskType = 5;
  ResultView().EigenList = {"0.001", "0.002"};
  const std::string step2 = (env_.solvers() / "00000002.tm").string();
  std::string ignored;
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string reason;
    bool step1_loads;  // afterwards
  };
  const Case cases[] = {
      {"removed", [&] { fs::remove(step2); }, "нет файла " + step2, true},
      {"empty", [&] { std::ofstream(step2, std::ios::binary); }, step2 + ", line 1: time expected", true},
      {"damaged", [&] { std::ofstream(step2, std::ios::binary) << "0.002\r\n1 20 0 0 0\r\n2 x\r\n3 22 0 0 0\r\n"; },
       step2 + ", line 3: expected a node number and 4 values", true},
      {"replaced by another run", [&] { ASSERT_TRUE(WriteFolderRunIdentity("SOLVE", ignored)); },
       "файлы результатов в папке solvers заменены другим запуском (SOLVE, программа ", false},
      {"cleared for another run", [&] { ASSERT_TRUE(DiscardFolderRunIdentity()); },
       "файлы результатов в папке solvers удалены или заменены другим запуском", false},
      {"meshed anew", [&] { document_.MeshVertices.AddVertex(2, 2, 0); }, "сетка изменилась после решения", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTimeStep("00000001.tm", "0.001", 10);
    WriteTimeStep("00000002.tm", "0.002", 20);
    ASSERT_EQ(AdoptFolderRun(document_), "");
    ASSERT_EQ(Execute("POSTEG,0").status, 0);
    ASSERT_TRUE(document_.Solved);
    c.spoil();

    const Outcome out = Execute("POSTEG,1");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message.rfind("Результаты шага 2 не загружены: ", 0), 0u) << out.message;
    EXPECT_NE(out.message.find(c.reason), std::string::npos) << out.message;
    EXPECT_EQ(ResultView().ItemIndex, -1);
    EXPECT_EQ(PostprocessorParams().CurrentStep, -1);
    EXPECT_FALSE(document_.Solved);
    EXPECT_EQ(Result(1, "u"), 10.0L);  // step 1's, still there, shown by nothing

    EXPECT_EQ(Execute("POSTEG,0").status, c.step1_loads ? 0 : 2);
    EXPECT_EQ(document_.Solved, c.step1_loads);
  }
}

TEST_F(ResultViewCommandTest, EglistListsTheEntriesInOrder) {
  Outcome out = Execute("EGLIST");
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(GetXMLAttr(out.result, "DEFAULT"), "DATA");
  EXPECT_EQ(GetXMLAttr(out.result, "TYPE"), "EGLIST");
  EXPECT_EQ(GetXMLAttr(out.result, "COUNT"), "0");
  EXPECT_TRUE(ChildDefaults(out.result).empty());

  ResultView().EigenList = {"1.2E+03", "4.5E+03", "9.1E+03"};
  out = Execute("EGLIST");
  EXPECT_EQ(GetXMLAttr(out.result, "COUNT"), "3");
  EXPECT_EQ(ChildDefaults(out.result), (std::vector<std::string>{"1.2E+03", "4.5E+03", "9.1E+03"}));
}

// An entry's text is no number ("1) 0.16057951476923E+06"); its VALUE is,
// so a command file takes a natural frequency from the list and computes
// with it. Before, the entries had no VALUE and EVAL refused the text.
TEST_F(ResultViewCommandTest, EachEntryGivesItsNumberAsItsValue) {
  RegisterVariableCommands();
  ResultView().EigenList = {"1) 0.16057951476923E+06", "2) 0.71881300000000E+06"};
  ResultView().EigenValues = {160579.51476923L, 718813.0L};
  for (const char* line : {"$MODES=EGLIST", "$FIRST=XMLNODE,MODES,0", "$W=XMLATTR,FIRST,VALUE",
                           "$SECOND=XMLNODE,MODES,1", "$W2=XMLATTR,SECOND,VALUE", "EVAL,W/(2*PI),F"})
    ASSERT_NE(Execute(line).status, 2) << line;
  EXPECT_EQ(GetXMLAttr(VariableList().GetValue("W"), "DEFAULT"), "160579.51476923");
  EXPECT_EQ(GetXMLAttr(VariableList().GetValue("W2"), "DEFAULT"), "718813");
  const std::optional<long double> hertz = ParseReal(GetXMLAttr(VariableList().GetValue("F"), "DEFAULT"));
  ASSERT_TRUE(hertz);
  EXPECT_NEAR(static_cast<double>(*hertz), 160579.51476923 / (2 * std::numbers::pi), 1e-8);
  VariableList().Clear();
}

TEST_F(ResultViewCommandTest, VallistNamesTheAllowedSlotsInSlotOrder) {
  // What a static solve offers.
  ASSERT_TRUE(SetAllowedResultsForTaskKind(PostprocessorParams(), 1));
  Outcome out = Execute("VALLIST");
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(GetXMLAttr(out.result, "DEFAULT"), "DATA");
  EXPECT_EQ(GetXMLAttr(out.result, "TYPE"), "VALLIST");
  EXPECT_EQ(GetXMLAttr(out.result, "COUNT"), "4");
  EXPECT_EQ(ChildDefaults(out.result), (std::vector<std::string>{"u", "v", "phi", "uvsum"}));

  PostprocessorParams().AvailableResults.set(29);  // sxx, after a post-processor run
  out = Execute("VALLIST");
  EXPECT_EQ(GetXMLAttr(out.result, "COUNT"), "5");
  EXPECT_EQ(ChildDefaults(out.result), (std::vector<std::string>{"u", "v", "phi", "uvsum", "sxx"}));
}

}  // namespace
}  // namespace morvis
