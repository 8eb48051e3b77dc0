#pragma once
// The drawing tools of the page "Препроцессор" without their buttons: which
// buttons are down, the editor modes they set (EditMode, TargetMode,
// PrimitivesMode) and which drawing-tool windows each tool shows. The main
// window forwards button clicks here and shows the state that results.
//
// Two button groups: select, move and insert (always one down), and the
// drawing tools (at most one down). A click presses its button first, as a
// grouped tool button does, then runs the tool's steps.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "kernel/global/editor_preferences.h"
#include "ui/viewport/engine/geometry_dialogs.h"

namespace morvis {

enum class ToolButton {
  kSelect, kMove, kAdd,
  kVertex, kEdge, kCurve, kPolyline, kRect, kCircle, kArea, kVolume,
  kCount
};

class DrawingToolState {
 public:
  /// Works on `modes` (the program's editor modes), which must outlive it.
  explicit DrawingToolState(EditorPreferences& modes);

  bool IsDown(ToolButton button) const { return down_[Index(button)]; }
  /// The tool windows shown (ToolWindow bits).
  unsigned ToolWindows() const { return tool_windows_; }
  const EditorPreferences& Modes() const { return modes_; }

  // Button clicks.
  void ClickSelectMode();
  void ClickMoveMode();
  void ClickAddMode();
  void ClickVertexTool();
  void ClickSegmentTool();
  void ClickCurveTool();
  void ClickPolylineTool();
  void ClickRectangleTool();
  void ClickCircleTool();
  void ClickAreaTool();
  void ClickVolumeTool();

  /// At start-up: the buttons from the stored modes; modes out of their
  /// range fall back to select mode with the segment tool.
  void ApplyStoredModes();

  /// Select mode empties the document's vertex, edge and surface selections.
  std::function<void()> clear_selections;
  /// The area tool in insert mode sends "ADDPLANE".
  std::function<void(const std::string& line)> send_line;
  /// The polyline tool starts a new polyline in the geometry view.
  std::function<void()> reset_polyline;

 private:
  static constexpr size_t Index(ToolButton button) { return static_cast<size_t>(button); }
  static bool InEditGroup(ToolButton button);
  void Press(ToolButton button);
  void Raise(ToolButton button) { down_[Index(button)] = false; }
  bool AnyDown(std::initializer_list<ToolButton> buttons) const;
  void InsertMode();
  /// Shows `shown`, keeps the windows of `kept` as they are, hides the rest.
  void ShowToolWindows(unsigned shown, unsigned kept = 0);

  EditorPreferences& modes_;
  std::array<bool, static_cast<size_t>(ToolButton::kCount)> down_{};
  unsigned tool_windows_ = 0;
};

}  // namespace morvis
