// Every command of the pre-processor that changes the document, typed in the
// console, undone and redone: the document is what it was before, then what
// it was after. Commands without UNDO go back through the snapshot taken
// before them, the others (MV, TRAC, MOVEKP, TRANSLATE, KPNORMAL, EDGEPARAM)
// through their inverse lines.
#include <gtest/gtest.h>

#include "kernel/document/values/coeff_list.h"
#include "platform/cp1251.h"
#include "preprocessor_test_support.h"

namespace morvis {
namespace {

using UndoRedoTest = PreprocessorCommandTest;

struct UndoCase {
  const char* command;
  std::vector<std::string> drawing;  // command-file lines before it
};

// A square 0..4 with a diagonal key point inside and one edge loaded.
const std::vector<std::string> kLoadedSquare = {"KP,0,0",     "KP,4,0",       "KP,4,4",      "KP,0,4",
                                                "LINEKP,1,2", "LINEKP,2,3",   "LINEKP,3,4",  "LINEKP,4,1",
                                                "KP,2,0.5",   "MV,1,UN_S1,1", "MV,1,UN_S2,3"};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST_F(UndoRedoTest, EveryChangeGoesBackAndComesAgain) {
  const std::vector<UndoCase> cases = {
      {"KP,1,2,3", kLoadedSquare},
      {"LINEKP,5,3", kLoadedSquare},
      {"KPS,5,1,SPLIT", kLoadedSquare},
      {"KPS,5,1,MERGE", kLoadedSquare},
      {"CIRCLE,PLANE,2,2,3,3,STEPS=8,DIVIDING=TRUE", kLoadedSquare},
      {"ARC,4,0,2,2,0,45,270,STEPS=6,DIVIDING=TRUE", kLoadedSquare},
      {"ADDAREA,1,3,MATERIAL=PZT", kLoadedSquare},
      {"ADDAREA,1,3", kLoadedSquare},
      {"ADDAREA,1,3,HOLE=FALSE", kLoadedSquare},
      {"AUTOAREAS", kLoadedSquare},
      {"AREAM,1,MATERIAL=PZT", With(kLoadedSquare, {"ADDAREA,1,3,MATERIAL=STEEL"})},
      {"AREAM,1", With(kLoadedSquare, {"ADDAREA,1,3,MATERIAL=PZT"})},
      {"AREAS,1,XI,TRUE", With(kLoadedSquare, {"ADDAREA,1,3,MATERIAL=PZT"})},
      {"MV,1,UN_S1,2.5", kLoadedSquare},
      {"MV,5,UY,0.004,KP", kLoadedSquare},
      {"MV,1,DELETE,UN", kLoadedSquare},
      {"MV,2,IMPEDANCE_S2,7", kLoadedSquare},
      {"TRAC,1,1,UN,A=2,B=3,W=4,F=5", With(kLoadedSquare, {"TRAC,1,0,UN,A=1"})},
      {"TRAC,2,0,PHI_STAMP,B=1", With(kLoadedSquare, {"TRAC,2,1,PHI,A=1"})},
      {"LINE,2,-1,2,6,DIVIDING=TRUE", kLoadedSquare},
      {"RECT,1,1,3,3.5", kLoadedSquare},
      {"BEZIER,4,4,6,6,4,5,5,6", kLoadedSquare},
      {"MOVEKP,5,0.1,0.30000000000000004", kLoadedSquare},
      {"TRANSLATE,0.1,0.2,0,EDGE=1", kLoadedSquare},
      {"KPNORMAL,5,0.6,0.8,2,EDGE=0", With(kLoadedSquare, {"KPS,5,1,MERGE"})},
      {"EDGEPARAM,1,DN_IM_S1,1E-7", kLoadedSquare},
      {"EDGEPARAM,5,STEPS,9", With(kLoadedSquare, {"BEZIER,4,4,6,6,4,5,5,6"})},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.command);
    File("NEWFILE");
    document->SetTimeIntervalCount(2);
    AddMaterial("PZT", 7500);
    AddMaterial("STEEL", 7800);
    Draw(c.drawing);
    ViewOptions().Dividing = true;
    const std::string before = DocumentText();
    ASSERT_EQ(Console(c.command), 0);
    const std::string after = DocumentText();
    EXPECT_NE(after, before);
    ASSERT_EQ(Console("UNDO"), 0);
    EXPECT_EQ(DocumentText(), before);
    ASSERT_EQ(Console("REDO"), 0);
    EXPECT_EQ(DocumentText(), after);
  }
}

}  // namespace
}  // namespace morvis

namespace morvis {
namespace {

// A project an earlier release saved may hold values below 1E-99, which the
// commands took then and refuse now: loaded, the lines that give a stored
// value back (inverse lines) are taken like any, and each command on such a
// value goes back and comes again.
TEST_F(UndoRedoTest, AProjectHoldingValuesBelowTheFilesRangeIsUndoneAsAny) {
  File("NEWFILE");
  document->SetTimeIntervalCount(1);
  Draw(With(kLoadedSquare, {"TRAC,1,0,UN,A=1,B=2", "KPNORMAL,5,0.6,0.8"}));
  constexpr long double kTiny = 1e-150L;
  EdgeConditions& first = document->Edges.GetItem(1)->Conditions;
  first.Un_s2Im = -kTiny;
  first.Dn_s1Im = kTiny;
  document->Coefficients->FindByNumber(first.Functions[0].B)->Values.GetItem(0) = kTiny;
  document->Edges.GetItem(2)->Conditions.Ut_s1 = kTiny;
  VertexData& point = *document->Vertices.GetItem(5);
  point.X = kTiny;
  point.Attributes.Fnx = kTiny;
  point.Attributes.NormalY = kTiny;
  const std::string file =
      dir.Write("earlier.sdo", Utf8ToCp1251(FormatSdoText(*document, SdoVersion::k50, ""))).string();
  ASSERT_NE(Cp1251ToUtf8(dir.Read("earlier.sdo")).find("E-0150"), std::string::npos);

  for (const char* command : {"MV,1,UN_IM_S2,2.5", "MV,2,UT_S2,1", "MV,5,FX,3,KP", "MOVEKP,5,1,1",
                              "KPNORMAL,5,0.8,0.6", "EDGEPARAM,1,DN_IM_S1,1E-7", "TRAC,1,0,UN,A=3"}) {
    SCOPED_TRACE(command);
    ASSERT_EQ(File("LOADFILE," + file).status, kCommandDone);
    const std::string before = DocumentText();
    ASSERT_EQ(Console(command), kCommandDone);
    const std::string after = DocumentText();
    EXPECT_NE(after, before);
    ASSERT_EQ(Console("UNDO"), kCommandDone);
    EXPECT_EQ(DocumentText(), before);
    ASSERT_EQ(Console("REDO"), kCommandDone);
    EXPECT_EQ(DocumentText(), after);
  }
}

}  // namespace
}  // namespace morvis
