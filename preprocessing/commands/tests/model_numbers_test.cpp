// Every command that stores a number in the model refuses one the model's
// files cannot hold (0, or 1E-99 up to 1E+100 in magnitude), naming the
// parameter and the value as typed, and leaves the model as it was; a
// value it computes from typed ones is held to what the files can write.
#include <gtest/gtest.h>

#include "preprocessor_test_support.h"

namespace morvis {
namespace {

// The square with one time interval and a key point far out, so that every
// command has something to work on.
class ModelNumbers : public PreprocessorCommandTest {
 protected:
  void DrawModel() {
    Draw(kSquare);
    Draw({"KP,5E99,0", "KP,5E99,1", "LINEKP,5,6"});
    document->SetTimeIntervalCount(1);
  }
};

std::string Range(const std::string& given) {
  return "Недопустимое значение " + given + ": нужен 0 или число от 1E-99 до 1E+99 по модулю";
}

std::string Derived(const std::string& given, const std::string& what) {
  return "Недопустимое значение " + given + ": из него следует " + what +
         ", а нужно конечное число меньше 1E+100 по модулю";
}

TEST_F(ModelNumbers, ACommandRefusesANumberNoFileHolds) {
  DrawModel();
  struct Case {
    const char* line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"KP,1E400,1", Range("X=1E400")},
      {"KP,0,-1E-120", Range("Y=-1E-120")},
      {"KP,0,0,1E100", Range("Z=1E100")},
      {"KP,1E5000,0", Range("X=1E5000")},
      {"KP,9.999999999999999E99,0", Range("X=9.999999999999999E99")},  // rounds to 1E+100
      {"MV,1,PHI_S1,1E400", Range("PHI_S1=1E400")},
      {"MV,1,PHI_S2,1E100", Range("PHI_S2=1E100")},
      {"MV,2,SIGMA_N_STAMP_IM_S2,-2E200", Range("SIGMA_N_STAMP_IM_S2=-2E200")},
      {"MV,3,IMPEDANCE_S1,1E100", Range("IMPEDANCE_S1=1E100")},
      {"MV,2,FX,1E-100,KP", Range("FX=1E-100")},
      {"MV,2,UN_IM,1E999,KP", Range("UN_IM=1E999")},
      {"TRAC,1,0,UN,A=1E100", Range("A=1E100")},
      {"TRAC,1,0,SIGMA_N,W=1E-300", Range("W=1E-300")},
      {"MOVEKP,1,0,1E400", Range("Y=1E400")},
      {"MOVEKP,1,0,0,Z=-1E100", Range("Z=-1E100")},
      {"TRANSLATE,DX=1E100,DY=0", Range("DX=1E100")},
      {"KPNORMAL,1,1E100,0", Range("NX=1E100")},
      {"EDGEPARAM,1,DN_IM_S1,1E-200", Range("VALUE=1E-200")},
      {"LINE,0,0,1E100,1", Range("X2=1E100")},
      {"RECT,0,0,1,1E400", Range("Y2=1E400")},
      {"BEZIER,0,0,1,1,0.5,1E300,0.5,0", Range("CY1=1E300")},
      {"CIRCLE,PLANE,0,0,1E100,1", Range("RX=1E100")},
      {"ARC,0,0,1,1E-150,0,0,90", Range("RY=1E-150")},
      {"ADDAREA,1E400,0", Range("X=1E400")},
      // What the command computes from what was typed.
      {"CIRCLE,PLANE,9E99,0,9E99,1", Derived("RX=9E99", "X=1.8E100")},
      {"ARC,0,-6E99,1,5E99,0,0,90", Derived("RY=5E99", "Y=1.1E100")},
      {"TRANSLATE,6E99,0,EDGE=5", Derived("DX=6E99", "X ключевой точки 5=1.1E100")},
  };
  const std::string before = DocumentText();
  const int intervals = document->TimeIntervalCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, kCommandFailed);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(DocumentText(), before) << "the model is as it was";
  }
  EXPECT_EQ(document->TimeIntervalCount(), intervals);
}

// The bounds themselves are values the files hold, so the commands take them.
TEST_F(ModelNumbers, TheBoundsAndZeroAreTaken) {
  DrawModel();
  for (const char* line : {"KP,9.99999999999999E99,-1E-99", "KP,-9.999999999999994E99,1E-99,0", "MV,1,PHI_S1,1E-99",
                           "MV,1,PHI_S2,-9.99999999999999E99", "MV,2,FY,0,KP", "TRAC,1,0,UN,A=1E-99,B=9E99",
                           "TRANSLATE,4E99,0,EDGE=1", "CIRCLE,PLANE,5E99,0,4E99,1"})
    EXPECT_EQ(File(line).status, kCommandDone) << line;
  EXPECT_EQ(static_cast<double>(document->Vertices.GetItem(7)->X), 9.99999999999999e99);
  EXPECT_EQ(static_cast<double>(document->Edges.GetItem(1)->Conditions.Phi_s2), -9.99999999999999e99);
}

// Typed in the console the refusal is the same.
TEST_F(ModelNumbers, TheConsoleRefusesAsAFileDoes) {
  DrawModel();
  const std::string before = DocumentText();
  EXPECT_EQ(Console("MV,1,PHI_S1,1E400"), kCommandFailed);
  ASSERT_FALSE(services.console.empty());
  EXPECT_EQ(services.console.back(), "Error> COMMAND: (FAIL) " + Range("PHI_S1=1E400") + " ");
  EXPECT_EQ(Console("KP,1E400,1"), kCommandFailed);
  EXPECT_EQ(DocumentText(), before);
}

}  // namespace
}  // namespace morvis
