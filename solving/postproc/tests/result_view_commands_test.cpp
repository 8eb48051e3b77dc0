// POSTVALNAME, POSTEG, EGLIST and VALLIST over the post-processing list model.
#include <fstream>

#include "kernel/command/xml/mxml.h"
#include "kernel/command/xml/xml_helpers.h"
#include "solving/postproc/tests/postproc_test_fixture.h"
#include "solving/results/postprocessor_params.h"

namespace morvis {
namespace {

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

  const Outcome unknown = Execute("POSTVALNAME,NAME=SIGMA");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.message, "Неверный параметер");
  EXPECT_EQ(PostprocessorParams().ResultSlot, 41);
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

  // Not an integer, or no such entry: refused, the chosen step stays.
  for (const char* line : {"POSTEG,X", "POSTEG,1.5", "POSTEG,2", "POSTEG,-1"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Execute(line).status, 2);
    EXPECT_EQ(PostprocessorParams().CurrentStep, 0);
    EXPECT_EQ(Result(2, "u"), 11.0L);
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
