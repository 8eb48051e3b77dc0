// LINE, RECT, BEZIER, MOVEKP, TRANSLATE, KPNORMAL and EDGEPARAM as lines of
// a command file: what they draw and move, and what they refuse.
#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "preprocessor_test_support.h"

namespace morvis {
namespace {

using ShapeCommandTest = PreprocessorCommandTest;
using SegmentMap = std::map<std::string, int>;

TEST_F(ShapeCommandTest, LinesAndRectanglesMeetTheKeyPointsAtTheirEnds) {
  Draw(kSquare);
  // An end within the tolerance of a key point is that key point.
  const Outcome line = File("LINE,4.000000000000001,4,6,4");
  ASSERT_EQ(line.status, 0) << line.message;
  EXPECT_EQ(line.Default(), "5");
  EXPECT_EQ(line.flags, kRefreshGeometry);
  EXPECT_EQ(document->Vertices.Count(), 6);
  EXPECT_EQ(document->Edges.GetItem(5)->V1, 3);

  // DIVIDING cuts the new line where it crosses the square.
  ASSERT_EQ(File("LINE,2,-1,2,1,DIVIDING=TRUE").status, 0);
  ASSERT_EQ(File("RECT,6,0,8,2").status, 0);
  EXPECT_EQ(Segments(*document), (SegmentMap{{"(0,0)-(2,0)", 0},
                                             {"(2,0)-(4,0)", 0},
                                             {"(2,-1)-(2,0)", 0},
                                             {"(2,0)-(2,1)", 0},
                                             {"(4,0)-(4,4)", 0},
                                             {"(0,4)-(4,4)", 0},
                                             {"(0,0)-(0,4)", 0},
                                             {"(4,4)-(6,4)", 0},
                                             {"(6,0)-(8,0)", 0},
                                             {"(8,0)-(8,2)", 0},
                                             {"(6,2)-(8,2)", 0},
                                             {"(6,0)-(6,2)", 0}}));
}

TEST_F(ShapeCommandTest, BezierCurveCarriesItsFociAndPieces) {
  Draw(kSquare);
  const Outcome curve = File("BEZIER,4,4,6,6,4,5,5,6,STEPS=12");
  ASSERT_EQ(curve.status, 0) << curve.message;
  ASSERT_EQ(curve.Default(), "5");
  const EdgeData& edge = *document->Edges.GetItem(5);
  EXPECT_EQ(edge.V1, 3);  // the square's corner
  EXPECT_EQ(document->Vertices.GetPoint(edge.V2).x, 6);
  const EdgeConditions& c = edge.Conditions;
  EXPECT_EQ(c.IsBezier, 1);
  EXPECT_EQ(c.ApproxStep, 12);
  EXPECT_EQ(c.Ctrl1X, 4);
  EXPECT_EQ(c.Ctrl1Y, 5);
  EXPECT_EQ(c.Ctrl2X, 5);
  EXPECT_EQ(c.Ctrl2Y, 6);
  EXPECT_EQ(c.Functions[0].A, -1);  // otherwise the default block
}

TEST_F(ShapeCommandTest, RefusalsLeaveTheDocumentAsItWas) {
  Draw(kSquare);
  const std::string before = DocumentText();
  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"LINE,1,1,1,1", "Линия нулевой длины"},
           {"LINE,4,0,0,0", "Такое ребро уже существует"},
           {"LINE,0,0,a,0", "Неверный параметер X2=A (a finite number)"},
           {"RECT,0,0,0,5", "Прямоугольник нулевой ширины или высоты"},
           // A curve over a drawn line is refused before its ends are added.
           {"BEZIER,0,0,4,0,1,1,2,2", "Такое ребро уже существует V1:1 V2:2"},
           {"BEZIER,0,0,0,0,1,1,2,2", "Линия нулевой длины"},
           {"BEZIER,0,0,5,0,1,1,2,2,STEPS=0", "Неверный параметер STEPS=0 (1..255)"},
           {"MOVEKP,9,0,0", "Неверный параметер NUMBER=9 (a key point 1..4)"},
           {"TRANSLATE,1,1,0,EDGE=9", "Неверный параметер EDGE=9 (an edge 1..4)"},
           {"KPNORMAL,1,0,1,3", "Неверный параметер SIDE=3 (0..2)"},
           {"KPNORMAL,1,0,1,1,EDGE=9", "Неверный параметер EDGE=9 (an edge 1..4)"},
           {"EDGEPARAM,1,STEPS,256", "Неверный параметер VALUE=256 (0..255)"},
           {"EDGEPARAM,1,COLOUR,1", "Неверный параметр NAME: STEPS, DN_IM_S1 или DN_IM_S2"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(DocumentText(), before);
  }
}

TEST_F(ShapeCommandTest, TranslateMovesEachKeyPointOnce) {
  Draw(kSquare);
  // Two selected edges sharing key point 2, and key point 2 selected too.
  document->Edges.GetItem(1)->Selected = 1;
  document->Edges.GetItem(2)->Selected = 1;
  document->Vertices.GetItem(2)->Selected = 1;
  ASSERT_EQ(File("TRANSLATE,0.5,-1").status, 0);
  const Point3 moved[] = {{0.5, -1, 0}, {4.5, -1, 0}, {4.5, 3, 0}, {0, 4, 0}};
  for (int v = 1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(document->Vertices.GetPoint(v).x, moved[v - 1].x);
    EXPECT_EQ(document->Vertices.GetPoint(v).y, moved[v - 1].y);
  }
  // With EDGE the selection is not looked at: only that edge's ends move.
  ASSERT_EQ(File("TRANSLATE,0,2,0,EDGE=3").status, 0);
  EXPECT_EQ(document->Vertices.GetPoint(3).y, 5);
  EXPECT_EQ(document->Vertices.GetPoint(4).y, 6);
  EXPECT_EQ(document->Vertices.GetPoint(1).y, -1);

  ASSERT_EQ(File("MOVEKP,4,-2,7").status, 0);
  EXPECT_EQ(document->Vertices.GetPoint(4).x, -2);
  EXPECT_EQ(document->Vertices.GetPoint(4).y, 7);
}

TEST_F(ShapeCommandTest, KeyPointNormalAndItsLink) {
  Draw(kSquare);
  Draw({"KP,2,0.5", "KPS,5,1,MERGE"});
  const VertexData& vertex = *document->Vertices.GetItem(5);
  ASSERT_EQ(vertex.NormalEdge, 1);
  // The other side: the normal turned, the link kept.
  ASSERT_EQ(File("KPNORMAL,5,0,-1,2").status, 0);
  EXPECT_EQ(vertex.Attributes.NormalY, -1);
  EXPECT_EQ(vertex.Attributes.NormalPosition, 2);
  EXPECT_EQ(vertex.NormalEdge, 1);
  // EDGE=0 unlinks.
  ASSERT_EQ(File("KPNORMAL,5,0,-1,2,EDGE=0").status, 0);
  EXPECT_EQ(vertex.NormalEdge, 0);

  ASSERT_EQ(File("EDGEPARAM,2,DN_IM_S2,-3.25").status, 0);
  ASSERT_EQ(File("EDGEPARAM,2,STEPS,40").status, 0);
  EXPECT_EQ(document->Edges.GetItem(2)->Conditions.Dn_s2Im, -3.25);
  EXPECT_EQ(document->Edges.GetItem(2)->Conditions.ApproxStep, 40);
}

}  // namespace
}  // namespace morvis
