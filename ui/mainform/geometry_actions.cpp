/*
 * Edits the drawing directly for the main window, with the tool that is down choosing what is
 * deleted or inverted, while splitting and extruding do not depend on it. Deletion has to cope
 * with lists that renumber as items go, so edges are walked backwards and triangles are first
 * gathered in a set. Extrusion changes nothing itself and returns a text line for the caller.
 */
#include "ui/mainform/geometry_actions.h"

#include "kernel/document/project/object_2d.h"
#include "platform/format_text.h"
#include "preprocessing/commands/drawing/drawing_operations.h"
#include "ui/mainform/main_menu_table.h"
#include "ui/mainform/tool_state.h"
#include "ui/resources/main_form_texts.h"

namespace morvis {
namespace {

void DeleteSelectedEdges(Object_2D& document) {
  Edge_List& edges = document.Edges;
  const tGeoUnion& selection = document.Selection.EdgeSelection;
  // From the last down, so the indexes still to visit keep their meaning.
  for (int i = edges.Count() - 1; i >= 1; --i) {
    const EdgeData* edge = edges.GetItem(i);
    if (edge != nullptr && (edge->Selected != 0 || selection.Contains(i))) edges.Delete(i);
  }
}

void DeleteTrianglesOfSelectedSurfaces(Object_2D& document) {
  // The set follows the triangle list's renumbering while members go.
  tGeoUnion doomed(&document.Triangles.LinkSource(), texts::kDeletedObjects, kTriangleUnion);
  const tGeoUnion& surfaces = document.Selection.SurfaceSelection;
  // Gathering ends before the first deletion, so every index given to FindSurfaceWith still refers
  // to the unchanged list.
  for (int i = 0; i < document.Triangles.Count(); ++i)
    if (surfaces.Contains(document.Surfaces.FindSurfaceWith(i))) doomed.Add(i);
  while (doomed.Count() > 0) document.Triangles.Delete(doomed.GetItem(0));
}

bool OnLayer(const VertexData* vertex, std::int32_t layer) {
  // The comparison is exact: on layer 2 a vertex at 2.0 counts and one at 2.5 does not.
  return vertex != nullptr && vertex->Z == static_cast<long double>(layer);
}

}  // namespace

void DeleteSelectedObjects(Object_2D& document, const DrawingToolState& tools) {
  if (tools.IsDown(ToolButton::kVertex))
    document.DeleteFlaggedVertices();
  else if (tools.IsDown(ToolButton::kEdge))
    DeleteSelectedEdges(document);
  else if (tools.IsDown(ToolButton::kArea))
    DeleteTrianglesOfSelectedSurfaces(document);
}

bool InvertSelectionOnLayer(Object_2D& document, const DrawingToolState& tools) {
  const std::int32_t layer = document.GetCurrentLayer();
  if (tools.IsDown(ToolButton::kVertex)) {
    for (int i = 1; i < document.Vertices.Count(); ++i) {
      VertexData* vertex = document.Vertices.GetItem(i);
      if (OnLayer(vertex, layer)) vertex->Selected = vertex->Selected ? 0 : 1;
    }
    return true;
  }
  if (tools.IsDown(ToolButton::kEdge)) {
    for (int i = 1; i < document.Edges.Count(); ++i) {
      EdgeData* edge = document.Edges.GetItem(i);
      // V1 is checked against the vertex list before it serves as an index. The edge's other end
      // plays no part, so an edge that leaves the layer still flips if V1 lies on it.
      if (edge == nullptr || edge->V1 < 0 || edge->V1 >= document.Vertices.Count()) continue;
      if (OnLayer(document.Vertices.GetItem(edge->V1), layer)) edge->Selected = edge->Selected ? 0 : 1;
    }
    return true;
  }
  return false;
}

void SplitDrawing(Object_2D& document, SplitKind kind) {
  const std::uint8_t mode = document.GetTaskClass();
  switch (kind) {
    case SplitKind::kFull:
      // Vertices come first, so the crossing search works on edges already cut at them.
      SplitEdgesAtVertices(document, mode, 5.0L);
      SplitEdgesAtIntersections(document, mode);
      break;
    case SplitKind::kCrossings:
      SplitEdgesAtIntersections(document, mode);
      break;
    case SplitKind::kAtVertices:
      SplitEdgesAtVertices(document, mode, 3.0L);
      break;
  }
}

std::optional<std::string> ExtrudeSelectedAreaLine(const Object_2D& document) {
  const tGeoUnion& surfaces = document.Selection.SurfaceSelection;
  if (surfaces.Count() == 0) return std::nullopt;
  return FormatText(lines::kExtrude, {surfaces.GetItem(0), lines::kExtrudeHeight});
}

}  // namespace morvis
