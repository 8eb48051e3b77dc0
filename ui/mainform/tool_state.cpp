/*
 * Turns each click on a drawing tool or edit mode button into a new set of pressed buttons, editor
 * modes and tool windows. A click goes through Press, which keeps one button down per group, then
 * writes the modes through the shared reference and sets the window mask with ShowToolWindows.
 * Clicks depend on earlier ones, because the handlers read the buttons and EditMode left behind.
 * InsertMode raises the drawing tools and zeroes PrimitivesMode, so a handler using it has to
 * press its tool and set its primitive afterwards.
 */
#include "ui/mainform/tool_state.h"

#include "ui/mainform/main_menu_table.h"

namespace morvis {
namespace {

// Press and InsertMode raise exactly these buttons; a drawing tool left out of the list would stay
// down beside the next one chosen.
constexpr ToolButton kDrawingTools[] = {ToolButton::kVertex,   ToolButton::kEdge, ToolButton::kCurve,
                                        ToolButton::kPolyline, ToolButton::kRect, ToolButton::kCircle,
                                        ToolButton::kArea,     ToolButton::kVolume};

constexpr unsigned kAllToolWindows = kVertexPropertiesWindow | kEdgePropertiesWindow | kLineDialogWindow |
                                     kRectDialogWindow | kCircleDialogWindow;

constexpr int kInsertMode = 3;

}  // namespace

DrawingToolState::DrawingToolState(EditorPreferences& modes) : modes_(modes) {}

bool DrawingToolState::InEditGroup(ToolButton button) {
  return button == ToolButton::kSelect || button == ToolButton::kMove || button == ToolButton::kAdd;
}

// Pressing is not a toggle: a button already down is raised with its group and set again. The
// other group is not touched.
void DrawingToolState::Press(ToolButton button) {
  if (InEditGroup(button)) {
    for (ToolButton other : {ToolButton::kSelect, ToolButton::kMove, ToolButton::kAdd}) Raise(other);
  } else {
    for (ToolButton other : kDrawingTools) Raise(other);
  }
  down_[Index(button)] = true;
}

bool DrawingToolState::AnyDown(std::initializer_list<ToolButton> buttons) const {
  for (ToolButton button : buttons)
    if (IsDown(button)) return true;
  return false;
}

void DrawingToolState::ShowToolWindows(unsigned shown, unsigned kept) {
  // The mask with kept can only preserve a window already shown, never open one. With the circle
  // dialog open, the curve tool gets line and circle; with the rectangle dialog open, it gets the
  // line dialog alone.
  tool_windows_ = (tool_windows_ & kept) | shown;
  tool_windows_ &= kAllToolWindows;
}

// Doesn't press kAdd itself; its callers do so first.
void DrawingToolState::InsertMode() {
  Raise(ToolButton::kSelect);
  Raise(ToolButton::kMove);
  modes_.PrimitivesMode = 0;
  for (ToolButton tool : kDrawingTools) Raise(tool);
  modes_.EditMode = kInsertMode;
}

void DrawingToolState::ClickSelectMode() {
  // Drawing dialogs (line, rectangle, circle) have nothing to do in select
  // mode; the property dialogs stay as they are.
  ShowToolWindows(0, kVertexPropertiesWindow | kEdgePropertiesWindow);
  Press(ToolButton::kSelect);
  // Polyline, rectangle and circle are not in this list, so leaving one of them for select mode
  // ends in the segment tool with PrimitivesMode 2.
  if (AnyDown({ToolButton::kVertex, ToolButton::kEdge, ToolButton::kCurve, ToolButton::kArea, ToolButton::kVolume})) {
    if (clear_selections) clear_selections();
    modes_.EditMode = 0;
    Raise(ToolButton::kMove);
    Raise(ToolButton::kAdd);
  } else {
    Press(ToolButton::kEdge);
    modes_.TargetMode = 1;
    modes_.PrimitivesMode = 2;
    modes_.EditMode = 0;
  }
}

void DrawingToolState::ClickMoveMode() {
  Press(ToolButton::kMove);
  if (AnyDown({ToolButton::kVertex, ToolButton::kEdge, ToolButton::kCurve})) {
    ShowToolWindows(0, kVertexPropertiesWindow | kEdgePropertiesWindow);
    modes_.EditMode = 1;
    Raise(ToolButton::kSelect);
    Raise(ToolButton::kAdd);
  } else {
    // Without a vertex, edge or curve to move, the click becomes a click for insert mode with no
    // tool chosen.
    Press(ToolButton::kAdd);
    InsertMode();
  }
}

void DrawingToolState::ClickAddMode() {
  // The shape chosen stays chosen: "+" turns its drawing on, as if it had
  // been chosen in insert mode. Without one nothing is drawn by a click.
  void (DrawingToolState::*chosen)() = nullptr;
  // The choice has to be read before InsertMode raises the buttons. Area and volume are not looked
  // for, so they are dropped and PrimitivesMode stays 0.
  if (IsDown(ToolButton::kVertex))
    chosen = &DrawingToolState::ClickVertexTool;
  else if (IsDown(ToolButton::kEdge))
    chosen = &DrawingToolState::ClickSegmentTool;
  else if (IsDown(ToolButton::kCurve))
    chosen = &DrawingToolState::ClickCurveTool;
  else if (IsDown(ToolButton::kPolyline))
    chosen = &DrawingToolState::ClickPolylineTool;
  else if (IsDown(ToolButton::kRect))
    chosen = &DrawingToolState::ClickRectangleTool;
  else if (IsDown(ToolButton::kCircle))
    chosen = &DrawingToolState::ClickCircleTool;
  Press(ToolButton::kAdd);
  InsertMode();
  // Runs with EditMode already at 3, so a segment chosen in select mode now opens the line dialog.
  if (chosen != nullptr) (this->*chosen)();
}

void DrawingToolState::ClickVertexTool() {
  Press(ToolButton::kVertex);
  modes_.TargetMode = 0;
  modes_.PrimitivesMode = 1;
  ShowToolWindows(kVertexPropertiesWindow);
}

void DrawingToolState::ClickSegmentTool() {
  Press(ToolButton::kEdge);
  modes_.TargetMode = 1;
  modes_.PrimitivesMode = 2;
  // EditMode is only read here: the segment tool works in the mode it finds, unlike the polyline,
  // rectangle and circle tools, which switch to insert mode.
  ShowToolWindows(modes_.EditMode == kInsertMode ? kLineDialogWindow : kEdgePropertiesWindow);
}

void DrawingToolState::ClickCurveTool() {
  Press(ToolButton::kCurve);
  modes_.TargetMode = 1;
  modes_.PrimitivesMode = 4;
  ShowToolWindows(kLineDialogWindow, kCircleDialogWindow);
}

void DrawingToolState::ClickPolylineTool() {
  Press(ToolButton::kAdd);
  InsertMode();
  Press(ToolButton::kPolyline);
  modes_.PrimitivesMode = 3;
  // Calling an empty std::function throws, so the callbacks are tested first and may be left
  // unset.
  if (reset_polyline) reset_polyline();
  ShowToolWindows(kLineDialogWindow);
}

void DrawingToolState::ClickRectangleTool() {
  Press(ToolButton::kAdd);
  InsertMode();
  modes_.PrimitivesMode = 5;
  Press(ToolButton::kRect);
  ShowToolWindows(kRectDialogWindow);
}

void DrawingToolState::ClickCircleTool() {
  Press(ToolButton::kAdd);
  InsertMode();
  modes_.PrimitivesMode = 7;
  Press(ToolButton::kCircle);
  ShowToolWindows(kCircleDialogWindow);
}

void DrawingToolState::ClickAreaTool() {
  Press(ToolButton::kArea);
  if (modes_.EditMode == 0) {
    modes_.PrimitivesMode = 8;
  } else if (modes_.EditMode == kInsertMode) {
    if (send_line) send_line(lines::kAddPlane);
    // Changes the edit group only: kAdd goes up and kArea stays down.
    Press(ToolButton::kSelect);
  }
}

void DrawingToolState::ClickVolumeTool() {
  Press(ToolButton::kVolume);
  modes_.PrimitivesMode = 9;
}

// The second switch may overrule the first: stored modes 3 and 0 press kAdd, then end with kSelect
// and kEdge down and EditMode 0. The tool windows are not changed.
void DrawingToolState::ApplyStoredModes() {
  switch (modes_.EditMode) {
    case 0: Press(ToolButton::kSelect); break;
    case 1: Press(ToolButton::kMove); break;
    case kInsertMode: Press(ToolButton::kAdd); break;
    default:
      modes_.EditMode = 0;
      Press(ToolButton::kSelect);
      modes_.TargetMode = 1;
      break;
  }
  switch (modes_.PrimitivesMode) {
    case 1: Press(ToolButton::kVertex); break;
    case 2: Press(ToolButton::kEdge); break;
    case 3: Press(ToolButton::kPolyline); break;
    case 4: Press(ToolButton::kCurve); break;
    case 5: Press(ToolButton::kRect); break;
    // Both values press the circle button, and a stored 6 is kept, though ClickCircleTool itself
    // writes 7.
    case 6:
    case 7: Press(ToolButton::kCircle); break;
    // The 8 and 9 written by the area and volume tools land here too, so a start from them gives
    // the segment tool.
    default:
      modes_.PrimitivesMode = 2;
      Press(ToolButton::kEdge);
      modes_.EditMode = 0;
      Press(ToolButton::kSelect);
      modes_.TargetMode = 1;
      break;
  }
}

}  // namespace morvis
