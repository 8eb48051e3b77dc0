// The main window's direct geometry edits: delete and select all by tool,
// the three ways of splitting.
#include "ui/mainform/geometry_actions.h"

#include <gtest/gtest.h>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/editor_preferences.h"
#include "ui/mainform/tool_state.h"

namespace morvis {
namespace {

// Four vertices on layer 0 and one on layer 1; three edges; vertex 6 free.
class GeometryActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [x, z] : {std::pair{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 1}}) document.Vertices.AddVertex(x, 0, z);
    document.Edges.AddEdge(1, 2);
    document.Edges.AddEdge(2, 3);
    document.Edges.AddEdge(5, 4);  // starts on layer 1
    document.Vertices.AddVertex(50, 0, 1);
  }

  EditorPreferences modes;
  DrawingToolState tools{modes};
  Object_2D document;
};

TEST_F(GeometryActionsTest, SelectAllTwiceLeavesTheSelectionAsItWas) {
  tools.ClickVertexTool();
  document.Vertices.GetItem(2)->Selected = 1;
  ASSERT_TRUE(InvertSelectionOnLayer(document, tools));
  EXPECT_EQ(document.Vertices.GetItem(1)->Selected, 1);
  EXPECT_EQ(document.Vertices.GetItem(2)->Selected, 0);
  EXPECT_EQ(document.Vertices.GetItem(5)->Selected, 0);  // another layer
  ASSERT_TRUE(InvertSelectionOnLayer(document, tools));
  EXPECT_EQ(document.Vertices.GetItem(1)->Selected, 0);
  EXPECT_EQ(document.Vertices.GetItem(2)->Selected, 1);

  tools.ClickSegmentTool();
  ASSERT_TRUE(InvertSelectionOnLayer(document, tools));
  EXPECT_EQ(document.Edges.GetItem(1)->Selected, 1);
  EXPECT_EQ(document.Edges.GetItem(2)->Selected, 1);
  EXPECT_EQ(document.Edges.GetItem(3)->Selected, 0);

  tools.ClickCircleTool();
  EXPECT_FALSE(InvertSelectionOnLayer(document, tools));
}

TEST_F(GeometryActionsTest, DeleteWithTheSegmentToolTakesFlaggedAndSelectedEdges) {
  tools.ClickSegmentTool();
  document.Edges.GetItem(1)->Selected = 1;
  document.Selection.EdgeSelection.Add(3);
  DeleteSelectedObjects(document, tools);
  ASSERT_EQ(document.Edges.Count(), 2);  // the placeholder and edge 2-3
  EXPECT_EQ(document.Edges.GetItem(1)->V1, 2);
  EXPECT_EQ(document.Edges.GetItem(1)->V2, 3);
}

TEST_F(GeometryActionsTest, DeleteWithTheVertexToolTakesFlaggedVerticesAndOtherwiseNothing) {
  document.Vertices.GetItem(6)->Selected = 1;
  tools.ClickRectangleTool();
  DeleteSelectedObjects(document, tools);
  EXPECT_EQ(document.Vertices.Count(), 7);

  tools.ClickVertexTool();
  DeleteSelectedObjects(document, tools);
  EXPECT_EQ(document.Vertices.Count(), 6);
}

TEST_F(GeometryActionsTest, ExtrusionNeedsASelectedArea) {
  EXPECT_EQ(ExtrudeSelectedAreaLine(document), std::nullopt);
}

// A cross (0,0)-(100,100), (0,100)-(100,0) over the edge (0,0)-(100,0), and a
// free vertex two units below that edge's middle, far from the diagonals.
TEST(SplitDrawingTest, EachEntryCutsWhatItNames) {
  struct Case {
    SplitKind kind;
    int edges;  // without the placeholder
  };
  for (const Case& c : {Case{SplitKind::kCrossings, 5}, Case{SplitKind::kAtVertices, 4}, Case{SplitKind::kFull, 6}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Object_2D document;
    for (auto [x, y] : {std::pair{0, 0}, {100, 100}, {0, 100}, {100, 0}, {50, -2}}) document.Vertices.AddVertex(x, y, 0);
    document.Edges.AddEdge(1, 2);
    document.Edges.AddEdge(3, 4);
    document.Edges.AddEdge(1, 4);
    SplitDrawing(document, c.kind);
    EXPECT_EQ(document.Edges.Count() - 1, c.edges);
  }
}

}  // namespace
}  // namespace morvis
