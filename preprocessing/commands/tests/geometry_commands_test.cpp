// KP, KPS, LINEKP, CIRCLE and ARC as lines of a command file.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing_test_support.h"
#include "preprocessor_test_support.h"

namespace morvis {
namespace {

using GeometryCommandTest = PreprocessorCommandTest;
using SegmentMap = std::map<std::string, int>;

TEST_F(GeometryCommandTest, RectangleWithAHoleDrawnByKeyPointsAndLines) {
  const std::vector<std::string> outline = {"KP,0,0", "KP,10,0", "KP,10,6", "KP,0,6",
                                            "KP,4,2", "KP,6,2",  "KP,6,4",  "KP,4,4"};
  for (size_t i = 0; i < outline.size(); ++i) {
    const Outcome out = File(outline[i]);
    ASSERT_EQ(out.status, 0) << out.message;
    // KP returns the number of the new key point as its default result, counted from 1 because 0
    // is the placeholder. The LINEKP lines below rely on these numbers.
    EXPECT_EQ(out.Default(), std::to_string(i + 1));
    EXPECT_EQ(out.flags, kRefreshGeometry);
  }
  const std::vector<std::string> lines = {"LINEKP,1,2", "LINEKP,2,3", "LINEKP,3,4", "LINEKP,4,1",
                                          "LINEKP,5,6", "LINEKP,6,7", "LINEKP,7,8", "LINEKP,8,5"};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(File(lines[i]).Default(), std::to_string(i + 1));
  EXPECT_EQ(Segments(*document),
            (SegmentMap{{"(0,0)-(10,0)", 0}, {"(10,0)-(10,6)", 0}, {"(0,6)-(10,6)", 0}, {"(0,0)-(0,6)", 0},
                        {"(4,2)-(6,2)", 0}, {"(6,2)-(6,4)", 0}, {"(4,4)-(6,4)", 0}, {"(4,2)-(4,4)", 0}}));

  // Stored as "Steel" but asked for as "steel" in the next command: the name is found whatever its
  // case.
  AddMaterial("Steel", 7800);
  const Outcome body = File("ADDAREA,1,1,MATERIAL=steel");
  ASSERT_EQ(body.status, 0) << body.message;
  const Outcome hole = File("ADDAREA,5,3");
  ASSERT_EQ(hole.status, 0) << hole.message;
  // Areas have a placeholder at index 0, so two areas give a count of 3.
  ASSERT_EQ(document->Areas.Count(), 3);
  EXPECT_EQ(document->Areas.GetItem(1).IsHole, 0);
  EXPECT_EQ(document->Areas.GetItem(1).Material.DENS, 7800);
  EXPECT_EQ(document->Areas.GetItem(2).IsHole, 1);
  // Fields have no placeholder. The polygon of area 1 is field 0 and that of area 2 is field 1.
  ASSERT_EQ(document->Fields.Count(), 2);
  EXPECT_EQ(document->Fields.GetItem(0)->Vertices().Count(), 4);
  EXPECT_EQ(document->Fields.GetItem(1)->IsHole(), 1);  // the polygon follows its area
}

TEST_F(GeometryCommandTest, KeyPointsAndLinesRefuseWhatCannotBeDrawn) {
  // Gives key points 1 and 2 at the origin, 3 at (5,0) and one edge from 1 to 3. The cases below
  // use these numbers.
  Draw({"KP,0,0", "KP,0,0", "KP,5,0", "LINEKP,1,3"});
  EXPECT_EQ(document->Vertices.Count(), 4);  // the same place twice: two key points
  struct Case {
    const char* line;
    const char* message;
  };
  // The first case is the existing edge named from its other end, which counts as the same edge.
  // The range messages quote 1..3, the key points without the placeholder.
  for (const Case& c : std::vector<Case>{
           {"LINEKP,3,1", "Такое ребро уже существует V1:3 V2:1"},
           {"LINEKP,2,2", "Линия нулевой длины"},
           {"LINEKP,1,2", "Линия нулевой длины"},  // two key points at one place
           {"LINEKP,1,9", "Неверный параметер KP2=9 (a key point 1..3)"},
           {"LINEKP,0,1", "Неверный параметер KP1=0 (a key point 1..3)"},
           {"KP,1.5.2,0", "Неверный параметер X=1.5.2 (a finite number)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
  // Still the placeholder and the one edge from the setup, so none of the refused lines left
  // anything in the drawing.
  EXPECT_EQ(document->Edges.Count(), 2);
  EXPECT_EQ(document->Vertices.Count(), 4);

  // LINEKP never cuts, whatever DIVIDING says.
  Draw({"KP,2,-1", "KP,2,1", "LINEKP,4,5,DIVIDING=TRUE"});
  // The new line from (2,-1) to (2,1) crosses the first at (2,0). Cutting would have given 5 here;
  // 3 means both lines are whole.
  EXPECT_EQ(document->Edges.Count(), 3);
}

TEST_F(GeometryCommandTest, CircleAndArcPlaceTheirPointsOnTheCurve) {
  // Centre (1,2) with radii 3 and 4, so the curve is an ellipse. Three steps put points at 0°,
  // 120° and 240°.
  ASSERT_EQ(File("CIRCLE,PLANE,1,2,3,4,Z=5,STEPS=3").status, 0);
  // The placeholder and three points: a closed curve has as many points as edges, since the last
  // edge returns to the first point.
  ASSERT_EQ(document->Vertices.Count(), 4);
  ASSERT_EQ(document->Edges.Count(), 4);
  const Point3 first = document->Vertices.GetPoint(1);
  EXPECT_EQ(first.x, 4);
  EXPECT_EQ(first.y, 2);
  EXPECT_EQ(first.z, 5);
  const Point3 second = document->Vertices.GetPoint(2);  // at 120°
  // The cosine of 120° is -0.5, so x = 1 - 3 * 0.5 = -0.5. The y uses the other radius, so
  // exchanged radii would be caught.
  EXPECT_NEAR(static_cast<double>(second.x), 1 - 1.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(second.y), 2 + 4 * std::sqrt(3.0) / 2, 1e-15);
  EXPECT_EQ(document->Edges.GetItem(3)->V2, 1);  // closed

  // A new drawing starts the numbering again, so the arc's points are 1 to 4.
  File("NEWFILE");
  ASSERT_EQ(File("ARC,0,0,2,2,0,0,90,3").status, 0);
  ASSERT_EQ(document->Vertices.Count(), 5);
  EXPECT_EQ(document->Edges.Count(), 4);  // open: three edges
  // Radius 2 from 0° to 90° in three steps of 30°. An open arc has one point more than it has
  // edges.
  const double expected[4][2] = {{2, 0}, {std::sqrt(3.0), 1}, {1, std::sqrt(3.0)}, {0, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(static_cast<double>(document->Vertices.GetPoint(i + 1).x), expected[i][0], 1e-15);
    EXPECT_NEAR(static_cast<double>(document->Vertices.GetPoint(i + 1).y), expected[i][1], 1e-15);
  }
}

TEST_F(GeometryCommandTest, CircleAndArcRefuseBadDivisionsWithoutDrawing) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The arc's span must lie strictly between 0° and 360°: 30 to 30 gives 0 and -90 to 270 gives a
  // full turn, so both are refused. Bad values are quoted as typed, "0.0" and not 0.
  for (const Case& c : std::vector<Case>{
           {"CIRCLE,PLANE,0,0,1,1,STEPS=2", "Слишком мало точек деления (минимум = 3)"},
           {"CIRCLE,BAD,0,0,1,1", "Неверный параметер MODE=BAD (PLANE or LAYERS)"},
           {"CIRCLE,PLANE,0,0,0,1", "Неверный параметер RX=0 (a radius other than 0)"},
           {"CIRCLE,PLANE,0,0,1,0.0", "Неверный параметер RY=0.0 (a radius other than 0)"},
           {"ARC,0,0,0,1,0,0,90", "Неверный параметер RX=0 (a radius other than 0)"},
           {"CIRCLE,PLANE,0,0,1,1,STEPS=1000000000", "Неверный параметер STEPS=1000000000 (3..100000)"},
           {"ARC,0,0,1,1,0,0,90,2", "Слишком мало точек деления (минимум = 3)"},
           {"ARC,0,0,1,1,0,30,30", "Угол дуги должен принадлежать интервалу (0; 360) градусов"},
           {"ARC,0,0,1,1,0,-90,270", "Угол дуги должен принадлежать интервалу (0; 360) градусов"},
           {"ARC,0,0,1,1,0,0,90,DIVIDING=MAYBE", "Неверный параметер DIVIDING=MAYBE (TRUE or FALSE)"},
       }) {
    SCOPED_TRACE(c.line);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
  }
  // Just the placeholders are left: every refusal came before the first point was added.
  EXPECT_EQ(document->Vertices.Count(), 1);
  EXPECT_EQ(document->Edges.Count(), 1);
}

// A line at y = 0.5 across a circle of radius 1 drawn with DIVIDING: the
// line is cut in three and the two chords it crosses in two each.
TEST_F(GeometryCommandTest, DividingCircleOrArcCutsTheLinesItCrosses) {
  struct Case {
    const char* name;
    const char* curve;
    long double line_z;
    bool cut;
    int chords;  // the line crosses the chords from 18° to 36° and 144° to 162°
  };
  // Twenty chords round the circle and ten over the half circle both span 18° each, so the line
  // meets the same two chords in all the cases. In layers mode it is cut only when its height
  // equals the curve's.
  for (const Case& c : std::vector<Case>{
           {"plane", "CIRCLE,PLANE,0,0,1,1,STEPS=20,DIVIDING=TRUE", 0, true, 20},
           {"without dividing", "CIRCLE,PLANE,0,0,1,1,STEPS=20", 0, false, 20},
           {"layers, same height", "CIRCLE,LAYERS,0,0,1,1,Z=1,STEPS=20,DIVIDING=TRUE", 1, true, 20},
           {"layers, other height", "CIRCLE,LAYERS,0,0,1,1,Z=1,STEPS=20,DIVIDING=TRUE", 0, false, 20},
           {"arc", "ARC,0,0,1,1,0,0,180,STEPS=10,DIVIDING=TRUE", 0, true, 10},
           {"arc without dividing", "ARC,0,0,1,1,0,0,180,STEPS=10", 0, false, 10},
       }) {
    SCOPED_TRACE(c.name);
    File("NEWFILE");
    const std::string z = FloatToStr(c.line_z);
    // The line has to be there before the curve, because DIVIDING on the curve's command cuts it
    // against what is already drawn.
    Draw({"KP,-2,0.5," + z, "KP,2,0.5," + z, "LINEKP,1,2", c.curve});
    const bool closed = std::string(c.curve).rfind("CIRCLE", 0) == 0;
    // Placeholders, the line and the chords; a cut adds two vertices and four pieces.
    EXPECT_EQ(document->Edges.Count(), 2 + c.chords + (c.cut ? 4 : 0));
    // The placeholder and the line's two ends, one point per chord, one more for an open arc and
    // two crossings. The divided circle comes to 25 and the divided arc to 16.
    EXPECT_EQ(document->Vertices.Count(), 3 + c.chords + (closed ? 0 : 1) + (c.cut ? 2 : 0));
    if (!c.cut) continue;
    const long double pi = 3.14159265358979323846L;
    const long double x1 = std::cos(pi / 10), y1 = std::sin(pi / 10), x2 = std::cos(pi / 5), y2 = std::sin(pi / 5);
    // The cut lies on the straight chord and not on the circle. Between (0.951, 0.309) and (0.809,
    // 0.588) the height 0.5 is reached at about x = 0.854, whereas the circle itself would give
    // 0.866.
    const long double x = x1 + (0.5L - y1) * (x2 - x1) / (y2 - y1);
    const SegmentMap segments = Segments(*document);
    // Written with the same 12 digits that Segments uses, as the text has to match its keys
    // exactly. The left crossing is the mirror image of the right one.
    const std::string right = "(" + FloatToStr(x, 12) + ",0.5)", left = "(" + FloatToStr(-x, 12) + ",0.5)";
    EXPECT_EQ(segments.count("(-2,0.5)-" + left), 1u);
    EXPECT_EQ(segments.count(left + "-" + right), 1u);
    EXPECT_EQ(segments.count(right + "-(2,0.5)"), 1u);
  }
}

TEST_F(GeometryCommandTest, KpsSplitCutsTheEdgeAtTheKeyPointKeepingItsLoads) {
  // Edge 1 runs from (0,0) to (10,0) with UN = x. Key point 3 lies on it at x = 4, and edge 2
  // between key points 4 and 5 crosses it at x = 2, still without a cut.
  Draw({"KP,0,0", "KP,10,0", "LINEKP,1,2", "MV,1,UN_S1,0", "MV,1,UN_S2,10", "KP,4,0", "KP,2,-1", "KP,2,1",
        "LINEKP,4,5"});
  ViewOptions().Dividing = true;  // the new piece (1, 3) is cut where it crosses (4, 5)
  const Outcome out = File("KPS,3,1,SPLIT");
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.flags, kRefreshGeometry);
  const EdgeData* kept = document->Edges.GetItem(1);
  // Edge 1 keeps its number for the piece from the key point to its old second end. The piece from
  // the old first end becomes a new edge, which is then cut at x = 2.
  EXPECT_EQ(std::make_pair(kept->V1, kept->V2), std::make_pair(3, 2));
  // Interpolated at the key point: 4 tenths of the way from 0 to 10.
  EXPECT_EQ(kept->Conditions.Un_s1, 4);
  EXPECT_EQ(kept->Conditions.Un_s2, 10);
  EXPECT_EQ(Segments(*document), (SegmentMap{{"(0,0)-(2,0)", 0}, {"(2,0)-(4,0)", 0}, {"(4,0)-(10,0)", 0},
                                             {"(2,-1)-(2,0)", 0}, {"(2,0)-(2,1)", 0}}));
  for (int e = 1; e < document->Edges.Count(); ++e) {
    const EdgeData* edge = document->Edges.GetItem(e);
    // Skips the two pieces of the vertical line, which carry no loads; the three pieces left lie
    // along the old edge.
    if (document->Vertices.GetPoint(edge->V1).y != 0 || document->Vertices.GetPoint(edge->V2).y != 0) continue;
    EXPECT_EQ(edge->Conditions.UnOn, 1);
    EXPECT_EQ(edge->Conditions.Un_s1, document->Vertices.GetPoint(edge->V1).x);  // UN = x, as drawn
    EXPECT_EQ(edge->Conditions.Un_s2, document->Vertices.GetPoint(edge->V2).x);
  }
}

TEST_F(GeometryCommandTest, KpsMergeTiesTheKeyPointToTheEdgeWithoutCuttingIt) {
  Draw({"KP,0,0", "KP,10,0", "LINEKP,1,2", "KP,3,2,5"});
  // The key point goes to the nearest point of the edge in plan, from (3,2) to (3,0), and keeps
  // its own height of 5.
  ASSERT_EQ(File("KPS,3,1,MERGE").status, 0);
  const VertexData* vertex = document->Vertices.GetItem(3);
  EXPECT_EQ(vertex->X, 3);
  EXPECT_EQ(vertex->Y, 0);
  EXPECT_EQ(vertex->Z, 5);
  EXPECT_EQ(vertex->NormalEdge, 1);
  EXPECT_EQ(vertex->Attributes.NormalPosition, 1);
  EXPECT_EQ(vertex->Attributes.NormalX, 0);
  // The edge is horizontal, so the unit normal is vertical. Its sign is left open, as either side
  // is a valid normal.
  EXPECT_EQ(std::fabs(vertex->Attributes.NormalY), 1);
  EXPECT_EQ(document->Edges.Count(), 2);
}

TEST_F(GeometryCommandTest, KpsRefusesDegenerateCases) {
  Draw({"KP,0,0", "KP,10,0", "LINEKP,1,2", "KP,5,5", "KP,5,5", "KP,10,0"});
  // Added straight to the list, because LINEKP refuses two key points at one place. The normal and
  // the foot of the perpendicular have no meaning on such an edge, so MERGE must stop before
  // working them out.
  document->Edges.AddEdge(3, 4);  // an edge of no length, as a damaged project may hold
  struct Case {
    const char* line;
    const char* message;
  };
  // Being on an end is decided by place as well as by number: key point 5 is not an end of edge 1,
  // but it lies where vertex 2 does, and a split there would leave a piece of no length.
  for (const Case& c : std::vector<Case>{
           {"KPS,3,1,JOIN", "Operation difers from SPLIT or MERGE"},
           {"KPS,1,1,SPLIT", "Вершина лежит на конце ребра"},
           {"KPS,5,1,SPLIT", "Вершина лежит на конце ребра"},  // on vertex 2's place
           {"KPS,1,2,MERGE", "Ребро нулевой длины"},
           {"KPS,9,1,SPLIT", "Неверный параметер VERTEX=9 (a key point 1..5)"},
           {"KPS,3,7,MERGE", "Неверный параметер EDGE=7 (an edge 1..2)"},
       }) {
    SCOPED_TRACE(c.line);
    // Taken before each case, so a command that changes the drawing and then reports an error is
    // caught at its own line.
    const SegmentMap before = Segments(*document);
    const Outcome out = File(c.line);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(Segments(*document), before);
  }
  EXPECT_EQ(document->Vertices.GetPoint(1).x, 0);  // nothing moved to the origin or elsewhere
  EXPECT_EQ(document->Vertices.GetPoint(4).y, 5);
}

}  // namespace
}  // namespace morvis
