// MV, GETCONDITION and TRAC: conditions and loads of key points and edges,
// their XML report, and the lines that undo them.
#include <gtest/gtest.h>

#include "preprocessor_test_support.h"

namespace morvis {
namespace {

// Every test starts from the same small drawing, one edge and one key point no edge uses, so key
// point conditions (point 3) and edge conditions (edge 1) can be set apart from each other. The
// accessors look the record up in the document on every call, so they show what the last command
// left there.
class ConditionCommandTest : public PreprocessorCommandTest {
 protected:
  void SetUp() override {
    PreprocessorCommandTest::SetUp();
    // Numbers follow the order of drawing and start at 1: key points 1 (0,0) and 2 (10,0) on layer
    // 0, key point 3 (3,4) on layer 1, edge 1 between points 1 and 2. The ranges 1..3 and 1..1 in
    // the refusal messages below depend on this set.
    Draw({"KP,0,0", "KP,10,0", "KP,3,4,1", "LINEKP,1,2"});
  }
  const VertexAttributes& Point3Block() { return document->Vertices.GetItem(3)->Attributes; }
  const EdgeConditions& Edge1() { return document->Edges.GetItem(1)->Conditions; }
  /// Runs the lines of an inverse text as the undo journal does.
  void Replay(const std::string& text) {
    // The last line has no "\r\n": find then gives npos, min cuts it to the text's size, and from
    // = end + 2 passes the size and ends the loop. In a 31-character text with a 12-character
    // first line, from goes 0, 14, 33. An empty text runs nothing. A failed ASSERT leaves only
    // this helper, not the test that called it.
    size_t from = 0;
    while (from < text.size()) {
      const size_t end = std::min(text.find("\r\n", from), text.size());
      ASSERT_EQ(File(text.substr(from, end - from)).status, 0) << text.substr(from, end - from);
      from = end + 2;
    }
  }
};

TEST_F(ConditionCommandTest, MvOnAKeyPointAndItsInverse) {
  // UndoTextOf carries out the change as well as giving its inverse, as the checks after it show.
  // The inverse writes the old value first and deletes last, because writing UX switches the kind
  // on.
  EXPECT_EQ(UndoTextOf("MV,3,UX,0.5,KP"), "MV,3,UX,0,KP\r\nMV,3,DELETE,UX,KP");
  EXPECT_EQ(Point3Block().UnxKind, 1);
  EXPECT_EQ(Point3Block().Unx, 0.5L);

  // UX and UN share one value and differ in the kind, 1 or 2. Writing UX,0.5 therefore restores
  // both at once, and no DELETE is needed while a condition was on before.
  EXPECT_EQ(UndoTextOf("MV,3,UN,2,KP"), "MV,3,UX,0.5,KP");
  EXPECT_EQ(Point3Block().UnxKind, 2);
  EXPECT_EQ(Point3Block().Unx, 2);

  EXPECT_EQ(UndoTextOf("MV,3,FT_IM,0.004,KP"), "MV,3,FY_IM,0,KP\r\nMV,3,DELETE,FY,KP");
  EXPECT_EQ(UndoTextOf("MV,3,FT_IM,-7,KP"), "MV,3,FT_IM,0.004,KP");  // full precision, not "0.00"
  EXPECT_EQ(Point3Block().FtyKind, 2);
  EXPECT_EQ(Point3Block().FtyIm, -7);

  // DELETE keeps the value; its inverse brings the kind back.
  EXPECT_EQ(UndoTextOf("MV,3,DELETE,UN,KP"), "MV,3,UN,2,KP");
  EXPECT_EQ(Point3Block().UnxKind, 0);
  EXPECT_EQ(Point3Block().Unx, 2);
  EXPECT_EQ(UndoTextOf("MV,3,DELETE,UX,KP"), "");  // nothing was on: nothing to undo
}

TEST_F(ConditionCommandTest, MvInversesBringTheRecordBackExactly) {
  // Gives the record nonzero values before the changes, so that an inverse which merely zeroes a
  // field is caught; 0.1 and 1E-20 also test that the text of a number reads back to the same
  // number.
  Draw({"MV,1,PHI_S2,3", "MV,1,DN_S1,2", "MV,1,UN_S1,0.1", "MV,1,UN_IM_S2,1E-20", "MV,3,UY,0.3,KP"});
  // The order matters, since each change starts from the record the previous ones left. Every
  // DELETE needs its condition on at that point: SIGMA_T, for one, is switched on by the third
  // change and deleted by the last. Deleting what is off has an empty inverse, which the loop
  // refuses.
  const std::vector<std::string> changes = {
      "MV,1,PHI_STAMP_S2,1E3",  "MV,1,PHI_S1,5",        "MV,1,SIGMA_T_IM_S1,4", "MV,1,ACOUSTIC,ANYTHING",
      "MV,1,IMPEDANCE_S2,7.25", "MV,1,DN_S2,0.3",       "MV,1,HARDWALL,TRUE",   "MV,1,CONTACT,12",
      "MV,1,DELETE,UN",         "MV,1,DELETE,PHI",      "MV,1,DELETE,DN",       "MV,1,DELETE,ACOUSTIC",
      "MV,1,UT_S1,1.5",         "MV,3,UY_IM,9,KP",      "MV,3,DELETE,UY,KP",    "MV,1,DELETE,SIGMA_T",
  };
  for (const std::string& change : changes) {
    SCOPED_TRACE(change);
    // The whole document is compared as text, so a side effect on another field shows too. The
    // check that the text did change keeps a command without effect from passing as perfectly
    // undone.
    const std::string before = DocumentText();
    const std::string inverse = UndoTextOf(change);
    ASSERT_FALSE(inverse.empty());
    EXPECT_NE(DocumentText(), before);
    Replay(inverse);
    EXPECT_EQ(DocumentText(), before) << inverse;
    File(change);  // on to the next change from the changed record
  }
  Draw({"MV,1,PHI_STAMP_S2,1E3"});
  // The inverse is written from the stored number, hence 1000 where the command said 1E3, and it
  // names EDGE although the command left the type out.
  EXPECT_EQ(UndoTextOf("MV,1,PHI_STAMP_S2,2"), "MV,1,PHI_STAMP_S2,1000,EDGE");
}

TEST_F(ConditionCommandTest, MvSetsTheKindsTheWordsName) {
  Draw({"MV,1,PHI_S2,3"});
  ASSERT_EQ(File("MV,1,PHI_STAMP_S2,1e3").status, 0);
  EXPECT_EQ(Edge1().PhiKind, 2);
  EXPECT_EQ(Edge1().Phi_s2, 1000);
  // A single DELETE is enough for this edge condition, where a key point also needs its old value
  // written back: there DELETE keeps the value, while on an edge it can clear it, as UN shows
  // below.
  EXPECT_EQ(UndoTextOf("MV,1,SIGMA_N_STAMP_IM_S1,2"), "MV,1,DELETE,SIGMA_N,EDGE");
  EXPECT_EQ(Edge1().SigmaNKind, 2);
  EXPECT_EQ(Edge1().SigmaN_s1Im, 2);

  ASSERT_EQ(File("MV,1,ACOUSTIC").status, 0);  // PARAM not read
  EXPECT_EQ(Edge1().AcousticKind, 1);
  ASSERT_EQ(File("MV,1,IMPEDANCE_S1,5").status, 0);
  EXPECT_EQ(Edge1().AcousticKind, 2);
  // Unlike UN below, ACOUSTIC loses only its kind here; the impedance stays in the record.
  ASSERT_EQ(File("MV,1,DELETE,ACOUSTIC").status, 0);
  EXPECT_EQ(Edge1().AcousticKind, 0);
  EXPECT_EQ(Edge1().Impedance_s1, 5);  // kept

  ASSERT_EQ(File("MV,1,UN_S1,4").status, 0);
  ASSERT_EQ(File("MV,1,DELETE,UN").status, 0);
  EXPECT_EQ(Edge1().UnOn, 0);
  EXPECT_EQ(Edge1().Un_s1, 0);  // cleared with it
  const Outcome hardwall = File("MV,1,HARDWALL,ДА");
  EXPECT_EQ(hardwall.status, 0);
  EXPECT_EQ(hardwall.flags, kRefreshGeometry);
  EXPECT_EQ(Edge1().HardWall, 1);
}

TEST_F(ConditionCommandTest, MvRefusesAndLeavesTheRecordAsItWas) {
  struct Case {
    const char* line;
    const char* message;
  };
  const std::string before = DocumentText();
  for (const Case& c : std::vector<Case>{
           {"MV,1,UZ,1", "Invalid ACTION"},
           {"MV,1,UN_S1,1,NODE", "TYPE differs from KP and EDGE"},
           {"MV,3,UN_S1,1,KP", "Not applicable to VERTEX"},
           {"MV,1,FX,1", "Not applicable to EDGE"},
           {"MV,3,DELETE,PHI,KP", "Not applicable to VERTEX"},
           {"MV,1,DELETE,FN", "Not applicable to EDGE"},
           {"MV,1,DELETE,EVERYTHING", "Invalid ACTION"},
           {"MV,2,UN_S1,1", "Неверный параметер NUMBER=2 (an edge 1..1)"},
           {"MV,0,UX,1,KP", "Неверный параметер NUMBER=0 (a key point 1..3)"},
           {"MV,X,UX,1,KP", "Неверный параметер NUMBER=X (a key point 1..3)"},
           {"MV,1,UN_S1", "Неверный параметер PARAM not given (a finite number)"},
           {"MV,1,UN_S1,ONE", "Неверный параметер PARAM=ONE (a finite number)"},
           {"MV,1,HARDWALL,YES", "Неверный параметер PARAM=YES (TRUE or FALSE)"},
           {"MV,1,CONTACT,1.5", "Неверный параметер PARAM=1.5 (a whole number)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
  // Compared once after all the cases, so a difference here does not tell which line caused it.
  EXPECT_EQ(DocumentText(), before);
  // A failed MV leaves nothing on the undo journal.
  EXPECT_EQ(Console("MV,1,UN_S1,ONE"), 2);
  EXPECT_TRUE(document->Undo.UndoLog.empty());
}

TEST_F(ConditionCommandTest, GetConditionReportsWhatIsSwitchedOn) {
  Draw({"MV,1,HARDWALL,TRUE"});
  EXPECT_EQ(File("GETCONDITION,EDGE,1").result, "<XML KP1=\"1\" KP2=\"2\" HARDWALL=\"TRUE\" > </XML>");

  Draw({"MV,3,UX,0.5,KP", "MV,3,FN_IM,-2,KP"});
  EXPECT_EQ(File("GETCONDITION,KP,3").result,
            "<XML X=\"3\" Y=\"4\" Z=\"1\" UX=\"0.5\" UX_IM=\"0\" FN=\"0\" FN_IM=\"-2\" > </XML>");

  // Switching HARDWALL off takes it out of the report. A condition that is on reports its unset
  // values too, as zeros: PHI_STAMP_S1 alone brings all four PHI_STAMP attributes.
  Draw({"MV,1,HARDWALL,FALSE", "MV,1,PHI_STAMP_S1,1.5", "MV,1,IMPEDANCE_S2,4", "MV,1,DN_S1,1E-7",
        "MV,1,CONTACT,3"});
  EXPECT_EQ(File("GETCONDITION,EDGE,1").result,
            "<XML KP1=\"1\" KP2=\"2\" PHI_STAMP_S1=\"1.5\" PHI_STAMP_S2=\"0\" PHI_STAMP_IM_S1=\"0\" "
            "PHI_STAMP_IM_S2=\"0\" ACOUSTIC=\"TRUE\" IMPEDANCE_S1=\"0\" IMPEDANCE_S2=\"4\" DN_S1=\"1E-7\" "
            "DN_S2=\"0\" CONTACT=\"3\" > </XML>");

  // Nothing is meshed in this test, so the node is put into the mesh list directly and becomes
  // number 1.
  document->MeshVertices.AddVertex(1.25L, 2, 0);
  EXPECT_EQ(File("GETCONDITION,NODE,1").result, "<XML X=\"1.25\" Y=\"2\" Z=\"0\" > </XML>");
  EXPECT_EQ(File("GETCONDITION,TYPE=EDGE,NUMBER=1").flags, 0);
}

TEST_F(ConditionCommandTest, GetConditionRefusesNumbersOutsideTheList) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Four key points would be needed for KP,4, and with no mesh even number 1 is outside the node
  // and mesh edge lists.
  for (const Case& c : std::vector<Case>{
           {"GETCONDITION,KP,4", "Неправильный номер ключевой точки !"},
           {"GETCONDITION,NODE,1", "Неправильный номер ребра !"},
           {"GETCONDITION,EDGE,0", "Неправильный номер ключевой точки !"},
           {"GETCONDITION,MESHEDGE,1", "Неправильный номер ключевой точки !"},
           {"GETCONDITION,FACE,1", "Не опознан тип обьекта, возможные варианты KP, NODE, EDGE. MESHEDGE"},
           {"GETCONDITION,EDGE,X", "Неверный параметер NUMBER=X (a whole number)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
}

TEST_F(ConditionCommandTest, TracSetsOneIntervalOfTheTimeFunction) {
  // Intervals count from 0, so three of them are 0..2.
  document->SetTimeIntervalCount(3);
  const Outcome first = File("TRAC,1,1,UN,A=1,B=2,W=3,F=4");
  ASSERT_EQ(first.status, 0) << first.message;
  EXPECT_EQ(first.flags, 0);
  EXPECT_EQ(Edge1().UnOn, 1);
  // The records are made in the order A, B, F, W.
  const ConditionFunction& function = Edge1().Functions[0];
  // The fields stand in the order A, B, W, F, but F's record is made before W's: A=0, B=1, W=3,
  // F=2.
  EXPECT_EQ(function, (ConditionFunction{0, 1, 3, 2}));
  ASSERT_EQ(File("TRAC,1,2,UN,A=5").status, 0);
  EXPECT_EQ(Edge1().Functions[0], function);  // the same records, another interval
  const TCoeffList& records = *document->Coefficients;
  // Still four after the second TRAC: another interval of the same condition fills the records
  // already made.
  ASSERT_EQ(records.Count(), 4);
  // One row for each record, one column for each interval. Row A reads 0, 1, 5: nothing set in
  // interval 0, A=1 from the first TRAC, A=5 from the second.
  const long double expected[4][3] = {{0, 1, 5}, {0, 2, 0}, {0, 4, 0}, {0, 3, 0}};  // A, B, F, W
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records.FindByNumber(r)->Values.GetItem(i), expected[r][i]) << r << i;

  ASSERT_EQ(File("TRAC,1,0,PHI_STAMP,F=0.5").status, 0);
  EXPECT_EQ(Edge1().PhiKind, 2);
  EXPECT_EQ(records.FindByNumber(Edge1().Functions[2].F)->Values.GetItem(0), 0.5L);
}

TEST_F(ConditionCommandTest, TracRefusesBadNumbersAndWords) {
  document->SetTimeIntervalCount(2);
  struct Case {
    const char* line;
    const char* message;
  };
  // With two intervals the valid numbers are 0 and 1, so 2 and -1 test both ends.
  for (const Case& c : std::vector<Case>{
           {"TRAC,0,0,UN", "Неверный индекс ребра"},
           {"TRAC,2,0,UN", "Неверный индекс ребра"},
           {"TRAC,1,2,UN", "Неверный номер временного интервала"},
           {"TRAC,1,-1,UN", "Неверный номер временного интервала"},
           {"TRAC,1,0,UX", "Неверный параметр ACTION"},
           {"TRAC,1,0,UN,A=X", "Неверный параметер A=X (a finite number)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
  // The A=X line names a valid edge, interval and action, so these checks show that a bad value is
  // refused before any record is made or UN is switched on.
  EXPECT_EQ(document->Coefficients->Count(), 0);
  EXPECT_EQ(Edge1().UnOn, 0);
}

TEST_F(ConditionCommandTest, TracInverseRestoresTheConditionAndItsValues) {
  document->SetTimeIntervalCount(2);
  EXPECT_EQ(UndoTextOf("TRAC,1,1,SIGMA_N_STAMP,A=1,B=2,W=3,F=4"),
            "TRAC,1,1,SIGMA_N,A=0,B=0,W=0,F=0\r\nMV,1,DELETE,SIGMA_N,EDGE");
  // Going from the stamped kind to the plain one needs no DELETE: the inverse TRAC names the old
  // kind and all four old values, although the change gave only A.
  EXPECT_EQ(UndoTextOf("TRAC,1,1,SIGMA_N,A=-1.5"), "TRAC,1,1,SIGMA_N_STAMP,A=1,B=2,W=3,F=4");
  // Undo runs newest first: the first brings back the stamped kind 2, the second switches the
  // condition off.
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(Edge1().SigmaNKind, 2);
  ASSERT_EQ(Console("UNDO"), 0);
  EXPECT_EQ(Edge1().SigmaNKind, 0);
  // The records made stay, holding zeros: a condition switched off reads none.
  for (int r = 0; r < document->Coefficients->Count(); ++r)
    EXPECT_EQ(document->Coefficients->GetItem(r).Values.GetItem(1), 0);
}

}  // namespace
}  // namespace morvis
