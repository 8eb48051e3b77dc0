// The direct drawing operations: lines and rectangles, and the cuts that make
// edges meet only at vertices, with the loads kept physically the same.
#include "preprocessing/commands/drawing/drawing_operations.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drawing_test_support.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

using SegmentMap = std::map<std::string, int>;

struct Line {
  long double x1, y1, x2, y2;
};

// Draws at height 0 in plane mode and passes on the result: the index of the new edge, or -1 when
// the line is refused.
int AddPlainLine(Object_2D& document, const Line& l, bool split) {
  return AddLineByCoordinates(document, kPlaneTask, split, l.x1, l.y1, l.x2, l.y2, 0);
}

TEST(AddLineByCoordinates, RefusesShortAndRepeatedLinesAndReusesNearVertices) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  EXPECT_EQ(AddPlainLine(document, {0, 0, 10, 0}, false), 1);
  // Index 0 of the vertex and edge lists is a placeholder that Count includes, so one line gives 3
  // vertices and 2 edges. The expected counts in the other tests contain the same extra 1.
  ASSERT_EQ(document.Vertices.Count(), 3);

  EXPECT_EQ(AddPlainLine(document, {5, 5, 5 + 1e-6L, 5}, false), -1);  // (1e-6)² / 2 is below the tolerance
  EXPECT_EQ(AddPlainLine(document, {10, 0, 0, 0}, true), -1);           // drawn already, other way round
  // A refused line must not leave its end points behind: (5,5) would otherwise remain as a vertex
  // without an edge.
  EXPECT_EQ(document.Vertices.Count(), 3);
  EXPECT_EQ(document.Edges.Count(), 2);

  // An end within the tolerance of vertex 2 takes that vertex.
  const int e = AddPlainLine(document, {10 + 0.5e-11L, 0, 10, 5}, false);
  ASSERT_EQ(e, 2);
  EXPECT_EQ(document.Edges.GetItem(e)->V1, 2);
  // One vertex more than before, for (10,5); the near end added none.
  EXPECT_EQ(document.Vertices.Count(), 4);
}

TEST(AddLineByVertices, NeverMakesALoopOrALineOfNoLength) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  const int a = document.Vertices.AddVertex(1, 1, 0);
  // AddVertex does not look for an existing vertex at the place, so the twin gets its own number
  // at the same coordinates as the first.
  const int twin = document.Vertices.AddVertex(1, 1, 0);
  const int b = document.Vertices.AddVertex(2, 1, 0);
  EXPECT_EQ(AddLineByVertices(document, kPlaneTask, a, a, true), -1);
  // Different numbers but the same place: comparing the indices alone would let this line of no
  // length through.
  EXPECT_EQ(AddLineByVertices(document, kPlaneTask, a, twin, true), -1);
  // The list ends at vertex 3, so 99 names nothing and has to be refused before its coordinates
  // are read.
  EXPECT_EQ(AddLineByVertices(document, kPlaneTask, a, 99, true), -1);
  EXPECT_EQ(AddLineByVertices(document, kPlaneTask, a, b, true), 1);
  EXPECT_EQ(AddLineByVertices(document, kPlaneTask, b, a, true), -1);
  EXPECT_EQ(document.Edges.Count(), 2);
}

// A second line drawn with cutting against a first one.
struct CrossingCase {
  const char* name;
  Line first, second;
  // What Segments returns afterwards. Plain lines carry contact group 0, hence the zeros in the
  // table.
  SegmentMap expected;
};

TEST(DrawingWithCutting, LinesMeetOnlyAtVertices) {
  // The off-grid case works out as y = x/3 meeting y = 5 - 3x, so x = 1.5 and y = 0.5. Neither
  // line has a vertex there beforehand; the cut has to make one that all four pieces share.
  const std::vector<CrossingCase> cases = {
      {"crossing", {0, 0, 4, 4}, {0, 4, 4, 0},
       {{"(0,0)-(2,2)", 0}, {"(2,2)-(4,4)", 0}, {"(0,4)-(2,2)", 0}, {"(2,2)-(4,0)", 0}}},
      {"touching at an end", {0, 0, 4, 0}, {4, 0, 4, 4}, {{"(0,0)-(4,0)", 0}, {"(4,0)-(4,4)", 0}}},
      {"ending on the other", {0, 0, 4, 0}, {2, 0, 2, 3}, {{"(0,0)-(2,0)", 0}, {"(2,0)-(4,0)", 0}, {"(2,0)-(2,3)", 0}}},
      {"apart", {0, 0, 4, 0}, {0, 1, 4, 2}, {{"(0,0)-(4,0)", 0}, {"(0,1)-(4,2)", 0}}},
      {"crossing off-grid", {0, 0, 3, 1}, {1, 2, 2, -1},
       {{"(0,0)-(1.5,0.5)", 0}, {"(1.5,0.5)-(3,1)", 0}, {"(1,2)-(1.5,0.5)", 0}, {"(1.5,0.5)-(2,-1)", 0}}},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedRecordingServices services;
    Object_2D document;
    AddPlainLine(document, c.first, true);
    const int e = AddPlainLine(document, c.second, true);
    EXPECT_EQ(Segments(document), c.expected);
    // The new line's index still names its first piece.
    ASSERT_GT(e, 0);
    // Cutting may give the later pieces new indices, but the returned one must stay with the piece
    // that begins at the start of the line, as callers go on to use it.
    EXPECT_EQ(document.Vertices.GetPoint(document.Edges.GetItem(e)->V1).x, c.second.x1);
  }
}

TEST(DrawingWithCutting, CutEdgesKeepTheirLoadsInterpolated) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  const int a = document.Vertices.AddVertex(0, 0, 0), b = document.Vertices.AddVertex(8, 0, 0);
  // UN runs from 0 to 8 along an edge of length 8, so the value at any point equals its x. After a
  // cut at x = 2 the pieces must carry 0 to 2 and 2 to 8.
  EdgeConditions block = MarkedBlock(7, 0, 8);  // UN varies as x
  // The imaginary part is equal at both ends, so interpolation has to give 1 at the cut as well.
  block.Phi_s1Im = 1;
  block.Phi_s2Im = 1;
  block.PhiKind = 1;
  AddLineWithAttributes(document, kPlaneTask, a, b, false, block);
  AddPlainLine(document, {2, -1, 2, 1}, true);

  // The placeholder, two pieces of the loaded edge and two of the line that crosses it.
  ASSERT_EQ(document.Edges.Count(), 5);
  for (int e = 1; e < document.Edges.Count(); ++e) {
    const EdgeData* edge = document.Edges.GetItem(e);
    // The contact group is handed on to the pieces, so it picks out those of the loaded edge; the
    // cutting line has group 0 and no loads.
    if (edge->Conditions.ContactGroup != 7) continue;
    EXPECT_EQ(edge->Conditions.Un_s1, document.Vertices.GetPoint(edge->V1).x);
    EXPECT_EQ(edge->Conditions.Un_s2, document.Vertices.GetPoint(edge->V2).x);
    EXPECT_EQ(edge->Conditions.Phi_s1Im, 1);
    EXPECT_EQ(edge->Conditions.PhiKind, 1);
  }
  EXPECT_EQ(Segments(document),
            (SegmentMap{{"(0,0)-(2,0)", 7}, {"(2,0)-(8,0)", 7}, {"(2,-1)-(2,0)", 0}, {"(2,0)-(2,1)", 0}}));
}

// Collinear edges: the older one (contact 1, UN = x) drawn first, the newer
// (contact 2) drawn with cutting.
struct OverlapCase {
  const char* name;
  Line older, newer;
  SegmentMap expected;
};

TEST(DrawingWithCutting, CollinearOverlapsLeaveEachStretchOnce) {
  // The rule behind the table: where one edge lies inside the other, the inner one keeps its
  // conditions, whichever is older. Where they overlap in part, the shared stretch belongs to the
  // edge that starts at the smaller x, or at the smaller y when vertical. For 0..6 and 3..9 the
  // stretch 3..6 is the first edge's.
  const std::vector<OverlapCase> cases = {
      {"older starts first: the shared stretch is the older's", {0, 0, 6, 0}, {3, 0, 9, 0},
       {{"(0,0)-(3,0)", 1}, {"(3,0)-(6,0)", 1}, {"(6,0)-(9,0)", 2}}},
      {"newer starts first: the shared stretch is the newer's", {0, 0, 6, 0}, {-3, 0, 3, 0},
       {{"(-3,0)-(0,0)", 2}, {"(0,0)-(3,0)", 2}, {"(3,0)-(6,0)", 1}}},
      {"newer inside: it keeps its conditions", {0, 0, 9, 0}, {6, 0, 3, 0},
       {{"(0,0)-(3,0)", 1}, {"(3,0)-(6,0)", 2}, {"(6,0)-(9,0)", 1}}},
      {"older inside: it keeps its conditions", {3, 0, 6, 0}, {0, 0, 9, 0},
       {{"(0,0)-(3,0)", 2}, {"(3,0)-(6,0)", 1}, {"(6,0)-(9,0)", 2}}},
      {"inside with a common end", {0, 0, 6, 0}, {0, 0, 2, 0}, {{"(0,0)-(2,0)", 2}, {"(2,0)-(6,0)", 1}}},
      {"vertical", {0, 0, 0, 6}, {0, 3, 0, 9}, {{"(0,0)-(0,3)", 1}, {"(0,3)-(0,6)", 1}, {"(0,6)-(0,9)", 2}}},
      {"end to end", {0, 0, 3, 0}, {3, 0, 6, 0}, {{"(0,0)-(3,0)", 1}, {"(3,0)-(6,0)", 2}}},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedRecordingServices services;
    Object_2D document;
    Vertex_List& v = document.Vertices;
    // With true as first argument a missing vertex is made and an existing one is reused. Edges
    // with a common end must share its vertex here, which AddVertex would not give.
    const int o1 = v.FindNearestVertex(true, 0, c.older.x1, c.older.y1, 0, 1);
    const int o2 = v.FindNearestVertex(true, 0, c.older.x2, c.older.y2, 0, 1);
    // Drawn without cutting, with end values equal to the x of its ends. The cuts thus all come
    // from the newer line below.
    AddLineWithAttributes(document, kPlaneTask, o1, o2, false, MarkedBlock(1, c.older.x1, c.older.x2));
    const int n1 = v.FindNearestVertex(true, 0, c.newer.x1, c.newer.y1, 0, 1);
    const int n2 = v.FindNearestVertex(true, 0, c.newer.x2, c.newer.y2, 0, 1);
    AddLineWithAttributes(document, kPlaneTask, n1, n2, true, MarkedBlock(2));
    EXPECT_EQ(Segments(document), c.expected);
    for (int e = 1; e < document.Edges.Count(); ++e) {
      const EdgeData* edge = document.Edges.GetItem(e);
      // The newer edge's pieces have UN = 0 and are passed over. So is the vertical case, where x
      // does not change along the edge and the check would say nothing about interpolation.
      if (edge->Conditions.ContactGroup != 1 || c.older.x1 == c.older.x2) continue;
      EXPECT_EQ(edge->Conditions.Un_s1, v.GetPoint(edge->V1).x);  // UN = x survives the cuts
      EXPECT_EQ(edge->Conditions.Un_s2, v.GetPoint(edge->V2).x);
    }
  }
}

// Two crossing lines at height 0 and a third, which sits at `z3`.
Object_2D* ThreeLines(Object_2D& document, long double z3) {
  Vertex_List& v = document.Vertices;
  auto line = [&](long double x1, long double y1, long double x2, long double y2, long double z) {
    // The first end is made in a statement of its own, which fixes the numbering: line k starts at
    // vertex 2k - 1 and ends at 2k. No vertices are shared and AddEdge cuts nothing.
    const int a = v.AddVertex(x1, y1, z);
    document.Edges.AddEdge(a, v.AddVertex(x2, y2, z));
  };
  // Drawn from right to left on purpose of the checks below, which tell from its first vertex
  // whether the edge has been turned.
  line(4, 4, 0, 0, 0);
  line(0, 4, 4, 0, 0);
  line(0, 1, 4, 1, z3);
  return &document;
}

TEST(SplitEdgesAtIntersections, CutsEveryPairTheModeLetsMeet) {
  testing::ScopedRecordingServices services;
  {
    Object_2D document;
    ThreeLines(document, 0);
    // Segments puts the lower-left end first, so this comparison cannot notice a turned edge; the
    // check of V1 after it does.
    const SegmentMap before = Segments(document);
    SplitEdgesAtIntersections(document, k3DTask);
    EXPECT_EQ(Segments(document), before);
    EXPECT_EQ(document.Edges.GetItem(1)->V1, 1);  // not even turned round

    SplitEdgesAtIntersections(document, kPlaneTask);
    // The lines cross at (2,2), (1,1) and (3,1). Each is crossed twice and falls into three
    // pieces, which makes nine edges and the placeholder.
    EXPECT_EQ(document.Edges.Count(), 10);
    EXPECT_EQ(Segments(document),
              (SegmentMap{{"(0,0)-(1,1)", 0}, {"(1,1)-(2,2)", 0}, {"(2,2)-(4,4)", 0}, {"(0,4)-(2,2)", 0},
                          {"(2,2)-(3,1)", 0}, {"(3,1)-(4,0)", 0}, {"(0,1)-(1,1)", 0}, {"(1,1)-(3,1)", 0},
                          {"(3,1)-(4,1)", 0}}));
    for (int e = 1; e < document.Edges.Count(); ++e) {  // every edge turned to increasing x
      const EdgeData* edge = document.Edges.GetItem(e);
      EXPECT_LE(document.Vertices.GetPoint(edge->V1).x, document.Vertices.GetPoint(edge->V2).x);
    }
  }
  {
    Object_2D document;
    ThreeLines(document, 1);
    // In layers mode edges meet only at equal height. The two lines at height 0 give four pieces,
    // and with the third line and the placeholder that is 6.
    SplitEdgesAtIntersections(document, kLayersTask);
    EXPECT_EQ(document.Edges.Count(), 6);  // the first two cut each other; the line above is left alone
    // The segment text leaves out the height, so the line at height 1 is looked up by its x and y
    // alone.
    EXPECT_EQ(Segments(document).count("(0,1)-(4,1)"), 1u);
  }
}

TEST(SplitEdgesAtVertices, MovesANearVertexOntoTheEdgeAndCutsIt) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  Vertex_List& v = document.Vertices;
  const int a = v.AddVertex(0, 0, 0), b = v.AddVertex(10, 0, 0);
  AddLineWithAttributes(document, kPlaneTask, a, b, false, MarkedBlock(3, 0, 10));
  // This vertex is 2 away from the edge and the next one 4, on either side of the distance 3 given
  // below.
  const int near = v.AddVertex(5, 2, 0);
  const int far = v.AddVertex(7, 4, 0);

  // The near vertex drops at a right angle onto the edge, from (5,2) to (5,0), and the edge is cut
  // there with UN = 5 at the new end.
  SplitEdgesAtVertices(document, kPlaneTask, 3.0L);
  EXPECT_EQ(v.GetPoint(near).x, 5);
  EXPECT_EQ(v.GetPoint(near).y, 0);
  EXPECT_EQ(v.GetPoint(far).y, 4);
  ASSERT_EQ(document.Edges.Count(), 3);
  EXPECT_EQ(Segments(document), (SegmentMap{{"(0,0)-(5,0)", 3}, {"(5,0)-(10,0)", 3}}));
  for (int e = 1; e < 3; ++e) {
    const EdgeData* edge = document.Edges.GetItem(e);
    EXPECT_EQ(edge->Conditions.Un_s1, v.GetPoint(edge->V1).x);
    EXPECT_EQ(edge->Conditions.Un_s2, v.GetPoint(edge->V2).x);
  }
  // The distance 10 would take in the far vertex, 4 away, if the mode allowed it, so an unmoved
  // vertex shows that the mode decides.
  SplitEdgesAtVertices(document, k3DTask, 10.0L);  // a plan view says nothing in space
  EXPECT_EQ(v.GetPoint(far).y, 4);
}

TEST(SplitEdgesAtVertices, AChordAlongTwoDrawnPiecesGoes) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  Vertex_List& v = document.Vertices;
  // The third vertex lies 1 off the straight line between the first two, within the distance 3
  // used below.
  const int a = v.AddVertex(0, 0, 0), b = v.AddVertex(10, 0, 0), x = v.AddVertex(5, 1, 0);
  document.Edges.AddEdge(a, x);
  document.Edges.AddEdge(x, b);
  // The chord. Once the middle vertex has been moved onto it, cutting it would repeat the two
  // edges already drawn, so it has to disappear instead.
  document.Edges.AddEdge(a, b);
  const int top = v.AddVertex(10, 5, 0);
  document.Edges.AddEdge(b, top);
  SplitEdgesAtVertices(document, kPlaneTask, 3.0L);
  EXPECT_EQ(Segments(document), (SegmentMap{{"(0,0)-(5,0)", 0}, {"(5,0)-(10,0)", 0}, {"(10,0)-(10,5)", 0}}));
  EXPECT_EQ(document.Edges.GetItem(3)->V2, top);  // the edge after the removed chord moved down
}

TEST(AddRectangle, ReusesCornersThatExist) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  document.Vertices.AddVertex(0, 0, 0);
  document.Vertices.AddVertex(4, 3, 0);
  AddRectangle(document, kPlaneTask, true, 0, 0, 4, 3, 0);
  // The placeholder, the two corners that were there and the two that were missing.
  EXPECT_EQ(document.Vertices.Count(), 5);
  EXPECT_EQ(Segments(document),
            (SegmentMap{{"(0,0)-(0,3)", 0}, {"(0,0)-(4,0)", 0}, {"(4,0)-(4,3)", 0}, {"(0,3)-(4,3)", 0}}));
}

TEST(AssignEdgeConditions, EachEdgeOwnsCopiesOfItsTimeFunctions) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  document.SetTimeIntervalCount(3);
  TCoeffList& coefficients = *document.Coefficients;
  EdgeConditions block = DefaultEdgeConditions();
  block.UnOn = 1;
  // The pointers to members let one loop fill all four coefficients of the function, and the loop
  // further down check them in the same way.
  for (std::int32_t ConditionFunction::*member :
       {&ConditionFunction::A, &ConditionFunction::B, &ConditionFunction::W, &ConditionFunction::F}) {
    CoeffData& record = coefficients.GetItem(coefficients.AddNew(3));
    // The values are built from the record's number, so a record numbered 4 holds 40, 41, 42. No
    // two records hold the same values, and a copy taken from the wrong one is noticed.
    for (int i = 0; i < 3; ++i) record.Values.GetItem(i) = record.Number * 10 + i;
    block.Functions[0].*member = record.Number;
  }
  UpdateEdgeConditionMask(block);
  const int a = document.Vertices.AddVertex(0, 0, 0), b = document.Vertices.AddVertex(1, 0, 0);
  const int e = AddLineWithAttributes(document, kPlaneTask, a, b, false, block);

  const ConditionFunction& copied = document.Edges.GetItem(e)->Conditions.Functions[0];
  for (std::int32_t ConditionFunction::*member :
       {&ConditionFunction::A, &ConditionFunction::B, &ConditionFunction::W, &ConditionFunction::F}) {
    // A different number means a separate record. If the edge shared the block's record, changing
    // one edge's function later would change the other's too.
    EXPECT_NE(copied.*member, block.Functions[0].*member);
    // Functions refer to records by number, which is looked up with FindByNumber, whereas AddNew
    // above gave a position for GetItem.
    const CoeffData* source = coefficients.FindByNumber(block.Functions[0].*member);
    const CoeffData* copy = coefficients.FindByNumber(copied.*member);
    ASSERT_NE(copy, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copy->Values.GetItem(i), source->Values.GetItem(i));
  }
  EXPECT_EQ(document.Edges.GetItem(e)->Conditions.Functions[1].A, -1);  // none stays none
}

TEST(OrientEdge, TurnsTheEdgeWithItsEndValues) {
  testing::ScopedRecordingServices services;
  Object_2D document;
  const int a = document.Vertices.AddVertex(4, 0, 0), b = document.Vertices.AddVertex(0, 0, 0);
  EdgeConditions block = MarkedBlock(1, 4, 0);
  // The control points belong to the ends as the loads do: 3 lies near the first end and 1 near
  // the second, so turning the edge has to swap them.
  block.Ctrl1X = 3;
  block.Ctrl2X = 1;
  const int e = AddLineWithAttributes(document, kPlaneTask, a, b, false, block);
  OrientEdge(document, e);
  const EdgeData* edge = document.Edges.GetItem(e);
  EXPECT_EQ(std::make_pair(edge->V1, edge->V2), std::make_pair(b, a));
  EXPECT_EQ(edge->Conditions.Un_s1, 0);
  EXPECT_EQ(edge->Conditions.Un_s2, 4);
  EXPECT_EQ(edge->Conditions.Ctrl1X, 1);
  // The edge now runs to increasing x, so a second call must leave it; swapping each time would
  // undo the first turn.
  OrientEdge(document, e);  // already turned: nothing changes
  EXPECT_EQ(document.Edges.GetItem(e)->V1, b);
}

// A grid of n horizontal and n vertical lines, each crossing all the others.
TEST(DrawingWithCutting, AGridOfLinesGivesOneVertexPerCrossing) {
  testing::ScopedRecordingServices services;
  constexpr int n = 40;
  for (const bool draw_cut : {true, false}) {
    SCOPED_TRACE(draw_cut ? "cut while drawing" : "cut afterwards");
    Object_2D document;
    // Each line runs from 0 to 41 while the crossings lie at 1 to 40, so the ends stay free and no
    // crossing falls on an end.
    for (int i = 1; i <= n; ++i) AddPlainLine(document, {0, static_cast<long double>(i), n + 1.0L, static_cast<long double>(i)}, draw_cut);
    for (int i = 1; i <= n; ++i) AddPlainLine(document, {static_cast<long double>(i), 0, static_cast<long double>(i), n + 1.0L}, draw_cut);
    if (!draw_cut) SplitEdgesAtIntersections(document, kPlaneTask);
    // With n = 40: the placeholder, 160 ends of 80 lines and 1600 crossings, 1761 in all. A
    // crossing that got two vertices would raise the count.
    EXPECT_EQ(document.Vertices.Count(), 1 + 4 * n + n * n);
    // Each of the 80 lines is cut 40 times into 41 pieces, which gives 3280 edges and the
    // placeholder.
    EXPECT_EQ(document.Edges.Count(), 1 + 2 * n * (n + 1));
  }
}

}  // namespace
}  // namespace morvis
