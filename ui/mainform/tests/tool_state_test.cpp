// The drawing tools of the page "Препроцессор": buttons, editor modes and
// the tool windows each click leaves, and the start from stored modes.
#include "ui/mainform/tool_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace morvis {
namespace {

using Clicks = std::vector<void (DrawingToolState::*)()>;
using T = DrawingToolState;

// Asks about every button up to kCount, not just the expected ones, so a button left down by
// mistake makes the comparison fail too.
std::set<ToolButton> DownButtons(const DrawingToolState& tools) {
  std::set<ToolButton> down;
  for (int i = 0; i < static_cast<int>(ToolButton::kCount); ++i)
    if (tools.IsDown(static_cast<ToolButton>(i))) down.insert(static_cast<ToolButton>(i));
  return down;
}

// The modes stand before the tools because members are built in that order and the tools keep a
// reference to them. The callbacks capture this, so a harness has to stay where it was built; a
// copy would still count into the old one.
struct ToolHarness {
  EditorPreferences modes;
  DrawingToolState tools{modes};
  int selection_clears = 0;
  int polyline_resets = 0;
  std::vector<std::string> sent;

  ToolHarness() {
    tools.clear_selections = [this] { ++selection_clears; };
    tools.reset_polyline = [this] { ++polyline_resets; };
    tools.send_line = [this](const std::string& line) { sent.push_back(line); };
  }
  // Clicks are pointers to member functions, run in order on the same state, so each one starts
  // from what the one before it left.
  void Run(const Clicks& clicks) {
    for (auto click : clicks) (tools.*click)();
  }
};

TEST(DrawingToolState, EachClickSetsTheModesTheButtonsAndTheToolWindows) {
  struct Case {
    const char* what;
    Clicks clicks;
    int edit, target, primitive;
    std::set<ToolButton> down;
    unsigned windows;
  };
  // No stored modes are applied here, so a case starts with no button down; that is why the vertex
  // case expects kVertex alone, without a button of the edit group. A mode the clicks don't write
  // keeps its default: the volume case relies on EditMode 0 and TargetMode 1. In "segment in move
  // mode" the vertex click comes first because move mode needs a vertex, edge or curve button
  // down; EditMode is then 1, and the segment tool shows the edge properties instead of the line
  // dialog.
  const Case cases[] = {
      {"circle", {&T::ClickCircleTool}, 3, 1, 7, {ToolButton::kAdd, ToolButton::kCircle}, kCircleDialogWindow},
      {"rectangle", {&T::ClickRectangleTool}, 3, 1, 5, {ToolButton::kAdd, ToolButton::kRect}, kRectDialogWindow},
      {"polyline", {&T::ClickPolylineTool}, 3, 1, 3, {ToolButton::kAdd, ToolButton::kPolyline}, kLineDialogWindow},
      {"segment in insert mode",
       {&T::ClickAddMode, &T::ClickSegmentTool},
       3,
       1,
       2,
       {ToolButton::kAdd, ToolButton::kEdge},
       kLineDialogWindow},
      {"segment in move mode",
       {&T::ClickVertexTool, &T::ClickMoveMode, &T::ClickSegmentTool},
       1,
       1,
       2,
       {ToolButton::kMove, ToolButton::kEdge},
       kEdgePropertiesWindow},
      {"vertex", {&T::ClickVertexTool}, 0, 0, 1, {ToolButton::kVertex}, kVertexPropertiesWindow},
      // The Bezier tool leaves the circle dialog as it was.
      {"curve after circle",
       {&T::ClickCircleTool, &T::ClickCurveTool},
       3,
       1,
       4,
       {ToolButton::kAdd, ToolButton::kCurve},
       kLineDialogWindow | kCircleDialogWindow},
      {"move without a tool", {&T::ClickMoveMode}, 3, 1, 0, {ToolButton::kAdd}, 0},
      {"select without a tool",
       {&T::ClickAddMode, &T::ClickSelectMode},
       0,
       1,
       2,
       {ToolButton::kSelect, ToolButton::kEdge},
       0},
      // Select mode closes the drawing dialogs; "+" keeps the chosen shape.
      {"select after a rectangle",
       {&T::ClickRectangleTool, &T::ClickSelectMode},
       0,
       1,
       2,
       {ToolButton::kSelect, ToolButton::kEdge},
       0},
      {"+ after a circle",
       {&T::ClickCircleTool, &T::ClickSelectMode, &T::ClickCircleTool, &T::ClickAddMode},
       3,
       1,
       7,
       {ToolButton::kAdd, ToolButton::kCircle},
       kCircleDialogWindow},
      {"+ after the vertex tool",
       {&T::ClickVertexTool, &T::ClickAddMode},
       3,
       0,
       1,
       {ToolButton::kAdd, ToolButton::kVertex},
       kVertexPropertiesWindow},
      {"+ after the segment tool in select mode",
       {&T::ClickSelectMode, &T::ClickAddMode},
       3,
       1,
       2,
       {ToolButton::kAdd, ToolButton::kEdge},
       kLineDialogWindow},
      {"area in select mode", {&T::ClickAreaTool}, 0, 1, 8, {ToolButton::kArea}, 0},
      {"volume", {&T::ClickVolumeTool}, 0, 1, 9, {ToolButton::kVolume}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each case keeps buttons, modes and windows from leaking into the next.
    ToolHarness h;
    h.Run(c.clicks);
    EXPECT_EQ(h.modes.EditMode, c.edit);
    EXPECT_EQ(h.modes.TargetMode, c.target);
    EXPECT_EQ(h.modes.PrimitivesMode, c.primitive);
    EXPECT_EQ(DownButtons(h.tools), c.down);
    EXPECT_EQ(h.tools.ToolWindows(), c.windows);
  }
}

TEST(DrawingToolState, SelectModeClearsTheSelectionsOnlyWithADrawingToolDown) {
  ToolHarness without_tool;
  // The insert click leaves no drawing tool down, so select mode takes its fallback to the segment
  // tool, which doesn't call clear_selections.
  without_tool.Run({&T::ClickAddMode, &T::ClickSelectMode});
  EXPECT_EQ(without_tool.selection_clears, 0);

  ToolHarness with_tool;
  // The vertex click has to follow the insert click, which raises the drawing tools. Select mode
  // then finds kVertex down, clears once and keeps that tool.
  with_tool.Run({&T::ClickAddMode, &T::ClickVertexTool, &T::ClickSelectMode});
  EXPECT_EQ(with_tool.selection_clears, 1);
  EXPECT_EQ(with_tool.modes.EditMode, 0);
  EXPECT_EQ(DownButtons(with_tool.tools), (std::set{ToolButton::kSelect, ToolButton::kVertex}));
}

TEST(DrawingToolState, AreaToolSendsAddPlaneInInsertModeAndNothingInMoveMode) {
  ToolHarness insert;
  // The insert click sets EditMode to 3 and PrimitivesMode to 0. The area tool then takes its
  // sending branch, which doesn't write 8 to PrimitivesMode.
  insert.Run({&T::ClickAddMode, &T::ClickAreaTool});
  EXPECT_EQ(insert.sent, std::vector<std::string>{"ADDPLANE"});
  EXPECT_TRUE(insert.tools.IsDown(ToolButton::kSelect));
  EXPECT_EQ(insert.modes.PrimitivesMode, 0);  // nothing else changes

  ToolHarness move;
  // With EditMode at 1 the area tool does no more than press its button, so the 1 written by the
  // vertex tool stays in PrimitivesMode.
  move.Run({&T::ClickVertexTool, &T::ClickMoveMode, &T::ClickAreaTool});
  EXPECT_TRUE(move.sent.empty());
  EXPECT_EQ(move.modes.EditMode, 1);
  EXPECT_EQ(move.modes.PrimitivesMode, 1);

  ToolHarness polyline;
  polyline.Run({&T::ClickPolylineTool});
  EXPECT_EQ(polyline.polyline_resets, 1);
}

TEST(DrawingToolState, StartsFromTheStoredModes) {
  struct Case {
    int edit, target, primitive;        // stored
    int edit_after, target_after, primitive_after;
    std::set<ToolButton> down;
  };
  // The rows with 6 and 0 show the difference between an accepted and a refused value: 6 presses
  // the circle button and stays 6, while 0 is replaced by 2 and also turns the stored insert mode
  // into select mode. In the last row only EditMode is refused, so the curve tool survives and
  // TargetMode becomes 1.
  const Case cases[] = {
      {3, 1, 5, 3, 1, 5, {ToolButton::kAdd, ToolButton::kRect}},
      {1, 0, 1, 1, 0, 1, {ToolButton::kMove, ToolButton::kVertex}},
      {0, 1, 6, 0, 1, 6, {ToolButton::kSelect, ToolButton::kCircle}},
      // Out of range: select mode with the segment tool, stored so at exit.
      {3, 0, 0, 0, 1, 2, {ToolButton::kSelect, ToolButton::kEdge}},
      {7, 0, 4, 0, 1, 4, {ToolButton::kSelect, ToolButton::kCurve}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.edit << "/" << c.primitive);
    EditorPreferences modes{c.edit, c.target, c.primitive, 2};
    DrawingToolState tools(modes);
    tools.ApplyStoredModes();
    // The modes are read from the local object, not through the tools, to prove that the corrected
    // values are written back into the caller's preferences.
    EXPECT_EQ(modes.EditMode, c.edit_after);
    EXPECT_EQ(modes.TargetMode, c.target_after);
    EXPECT_EQ(modes.PrimitivesMode, c.primitive_after);
    EXPECT_EQ(DownButtons(tools), c.down);
  }
}

}  // namespace
}  // namespace morvis
