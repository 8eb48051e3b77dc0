#pragma once
// The values of the drawing-tool state the geometry view reads (EditMode,
// PrimitivesMode) and its pick tolerances in pixels.
#include <cstdint>

namespace morvis::tools {

inline constexpr int kSelectMode = 0;
inline constexpr int kMoveMode = 1;
inline constexpr int kInsertMode = 3;

inline constexpr int kKeyPointTool = 1;
inline constexpr int kSegmentTool = 2;
inline constexpr int kPolylineTool = 3;
inline constexpr int kBezierTool = 4;
inline constexpr int kRectangleTool = 5;
/// 6 is read as a circle too, though no button sets it.
inline constexpr bool IsCircleTool(int primitive) { return primitive == 6 || primitive == 7; }

/// A key point is picked for selecting or moving within 3 pixels; edges,
/// snapping ends and mesh nodes within 5.
inline constexpr std::int32_t kVertexPickTolerance = 3;
inline constexpr std::int32_t kPickTolerance = 5;

}  // namespace morvis::tools
