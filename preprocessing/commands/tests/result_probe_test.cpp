// VALUE and ELEV on a hand-made mesh of two triangles carrying a linear
// field, which linear interpolation must reproduce exactly.
#include <gtest/gtest.h>

#include "kernel/global/result_names.h"
#include "platform/number_text.h"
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
  EXPECT_EQ(File("VALUE,1,1,R=33").message, "Неверный параметер");
  EXPECT_EQ(File("VALUE,1,1,R=0").message, "Неверный параметер");

  document->Solved = false;
  EXPECT_EQ(File("VALUE,1,1").message, "Task not solved yet");
}

TEST_F(ResultProbeTest, ElevationListsThePointsAlongTheSegment) {
  const Outcome out = File("ELEV,2,1,6,1,STEPS=4,R=" + std::string(kResultNames[1]));
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.result,
            "<XML DEFAULT=\"DATA\" TYPE=\"ELEVATION\" STEPS=\"4\" >"
            "<POINT X=\"2\" Y=\"1\" F=\"8\" > </POINT><POINT X=\"3\" Y=\"1\" F=\"10\" > </POINT>"
            "<POINT X=\"4\" Y=\"1\" F=\"12\" > </POINT><POINT X=\"5\" Y=\"1\" F=\"BREAK\" > </POINT>"
            "<POINT X=\"6\" Y=\"1\" F=\"BREAK\" > </POINT> </XML>");
  EXPECT_EQ(File("ELEV,0,0,1,1,STEPS=0").message, "Неверный параметер");
  EXPECT_EQ(File("ELEV,0,0,1,1,R=NOSUCH").message, "Неверный параметер");
}

}  // namespace
}  // namespace morvis
