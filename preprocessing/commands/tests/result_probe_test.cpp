// VALUE and ELEV on a hand-made mesh of two triangles carrying a linear
// field, which linear interpolation must reproduce exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/global/result_names.h"
#include "kernel/global/view_options.h"
#include "platform/number_text.h"
#include "preprocessing/commands/result_probe.h"
#include "preprocessor_test_support.h"

namespace morvis {
namespace {

// f(x, y) = 2x + 3y + 1 in slot 1 (u).
long double Field(long double x, long double y) { return 2 * x + 3 * y + 1; }

class ResultProbeTest : public PreprocessorCommandTest {
 protected:
  void SetUp() override {
    PreprocessorCommandTest::SetUp();
    // The square (0,0)-(4,4) cut along its diagonal.
    const long double corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (const auto& c : corners) {
      const int n = document->MeshVertices.AddVertex(c[0], c[1], 0);
      document->MeshVertices.GetItem(n)->Results[1] = Field(c[0], c[1]);
    }
    document->MeshElements.AddElement(1, 2, 3, 0, 0, 0, 1, 1);
    document->MeshElements.AddElement(1, 3, 4, 0, 0, 0, 1, 1);
    document->Meshed = true;
    document->Solved = true;
  }
};

TEST_F(ResultProbeTest, ValueInterpolatesInTheElementThatHoldsThePoint) {
  for (const auto& [x, y] : std::vector<std::pair<long double, long double>>{{1, 0.5}, {0.5, 3}, {4, 4}, {2, 2}}) {
    const Outcome out = File("VALUE," + FloatToStr(x) + "," + FloatToStr(y) + ",1");
    ASSERT_EQ(out.status, 0) << out.message;
    EXPECT_EQ(out.Default(), FloatToStr(Field(x, y), 15));
  }
  const Outcome outside = File("VALUE,5,1");
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.message, "Точка вне тела");

  document->Solved = false;
  EXPECT_EQ(File("VALUE,1,1").message, "Task not solved yet");
}

// A value the probe cannot take fails naming the parameter, what was given
// and what it takes, after the system's own words.
TEST_F(ResultProbeTest, ABadParameterIsNamedWithTheValuesItTakes) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"VALUE,10.5,1,R=33", "Неверный параметер R=33 (0..32)"},
      {"VALUE,1,1,R=-1", "Неверный параметер R=-1 (0..32)"},
      {"VALUE,1,1,R=1.5", "Неверный параметер R=1.5 (0..32)"},
      {"VALUE,ABC,1,R=1", "Неверный параметер X=ABC (a finite number)"},
      {"ELEV,0,0,1,1,STEPS=0,R=V", "Неверный параметер STEPS=0 (1..1000000)"},
      {"ELEV,0,0,1,1,STEPS=2,R=NOPE", "Неверный параметер R=NOPE (a result name)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
}

// Slot 0 is u (u_r): VALUE reads it like any other.
TEST_F(ResultProbeTest, ValueReadsSlotZero) {
  for (int n = 1; n <= 4; ++n) document->MeshVertices.GetItem(n)->Results[0] = -3 * document->MeshVertices.GetItem(n)->X;
  const Outcome out = File("VALUE,1,0.5,R=0");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.Default(), "-3");
}

// Points on a slanted side of the outline, given in decimals, come out of
// the arithmetic a rounding to either side of it: every one is found and
// interpolated there, while a point a millionth of the element's height
// outside stays outside.
TEST_F(ResultProbeTest, PointsOnTheOutlineAreFoundThoughRoundedOutside) {
  // A triangle apart from the square: (10.1, 0.1), (10.7, 0.3), (10.2, 0.9), f in slot 1.
  const long double corners[3][2] = {{10.1L, 0.1L}, {10.7L, 0.3L}, {10.2L, 0.9L}};
  int first = 0;
  for (const auto& c : corners) {
    const int n = document->MeshVertices.AddVertex(c[0], c[1], 0);
    if (first == 0) first = n;
    document->MeshVertices.GetItem(n)->Results[1] = Field(c[0], c[1]);
  }
  document->MeshElements.AddElement(first, first + 1, first + 2, 0, 0, 0, 1, 1);
  int rounded_outside = 0;
  for (int k = 0; k <= 200; ++k) {
    // Along the side from the first corner to the second, as a command line gives it.
    const long double t = k / 200.0L;
    const long double x = *ParseReal(FloatToStr(10.1L + 0.6L * t, 15));
    const long double y = *ParseReal(FloatToStr(0.1L + 0.2L * t, 15));
    // Exactly inside or not, by the side's own equation.
    const long double side = (x - corners[0][0]) * (corners[1][1] - corners[0][1]) -
                             (y - corners[0][1]) * (corners[1][0] - corners[0][0]);
    if (side > 0) ++rounded_outside;
    bool found = false;
    const long double value = InterpolateResultAtPoint(*document, 1, found, x, y);
    ASSERT_TRUE(found) << "t = " << t;
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(Field(x, y)), 1e-12) << "t = " << t;
  }
  EXPECT_GT(rounded_outside, 0);  // the case the tolerance is for does occur
  bool found = true;
  // The side's outward normal is (0.2, -0.6)/|.|; the height over it about 0.51.
  const long double off = 1e-6L * 0.51L / std::sqrt(0.4L);
  InterpolateResultAtPoint(*document, 1, found, 10.4L + 0.2L * off, 0.2L - 0.6L * off);
  EXPECT_FALSE(found);
}

TEST_F(ResultProbeTest, ElevationListsThePointsAlongTheSegment) {
  const Outcome out = File("ELEV,2,1,6,1,STEPS=4,R=" + std::string(kResultNames[1]));
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.result,
            "<XML DEFAULT=\"DATA\" TYPE=\"ELEVATION\" STEPS=\"4\" >"
            "<POINT X=\"2\" Y=\"1\" F=\"8\" > </POINT><POINT X=\"3\" Y=\"1\" F=\"10\" > </POINT>"
            "<POINT X=\"4\" Y=\"1\" F=\"12\" > </POINT><POINT X=\"5\" Y=\"1\" F=\"BREAK\" > </POINT>"
            "<POINT X=\"6\" Y=\"1\" F=\"BREAK\" > </POINT> </XML>");
}

// A post-processor field (here Ez, slot 46) is probed only while the view
// offers it: after another step or mode is chosen the slot still holds the
// field of the step it was computed for, which must not pass for this one's.
TEST_F(ResultProbeTest, FieldsOfAnotherStepAreNotProbed) {
  const int ez = FindResultName("Ez");
  ASSERT_GT(ez, 32);
  const int p = FindResultName("p");
  for (int n = 1; n <= 4; ++n) {
    document->MeshVertices.GetItem(n)->Results[ez] = -5e4;
    document->MeshVertices.GetItem(n)->Results[p] = 7;
  }
  ResultSlotSet& offered = ViewOptions().AvailableResults;
  const ResultSlotSet kept = offered;
  offered.reset();
  offered.set(1);
  struct Case {
    const char* command;
    const char* message;  // empty: done
  };
  const Case stale[] = {
      {"ELEV,1,1,2,1,STEPS=1,R=EZ", "Result Ez is not computed for the solution or step loaded now: run POSTPROC first"},
      {"VALUE,1,1,R=9", "Result p is not computed for the solution or step loaded now: run POSTPROC first"},
      {"VALUE,1,1,R=1", ""},  // the step's own values need no post-processor
  };
  for (const Case& c : stale) {
    SCOPED_TRACE(c.command);
    const Outcome out = File(c.command);
    EXPECT_EQ(out.status, *c.message ? 2 : 0);
    EXPECT_EQ(out.message, c.message);
  }
  offered.set(static_cast<std::size_t>(ez));
  offered.set(static_cast<std::size_t>(p));
  EXPECT_EQ(File("VALUE,1,1,R=9").Default(), "7");
  const Outcome field = File("ELEV,1,1,2,1,STEPS=1,R=EZ");
  EXPECT_EQ(field.status, 0) << field.message;
  EXPECT_NE(field.result.find("F=\"-50000\""), std::string::npos) << field.result;
  offered = kept;
}

}  // namespace
}  // namespace morvis
