// The view port's mouse handlers: picking and selecting key points and edges,
// rubber-band selection, dragging, the rubber bands and lines of the drawing
// tools, the cursor's world position, the areas view's presses and the picks
// of mesh nodes for the time-history window. What a tool does to the
// document when it completes is in view_port_tools.cpp.
//
// Selection and the picture are the view's own business and change directly;
// a drag changes the key points on the screen as the mouse moves and goes to
// the document as one command line at the release.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "kernel/global/editor_preferences.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/skew_fields.h"
#include "kernel/tasks/solver_plugin.h"
#include "preprocessing/commands/command_support.h"
#include "ui/viewport/canvas/qt_canvas.h"
#include "ui/viewport/engine/tool_modes.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {

using namespace tools;

namespace {

inline constexpr const char* kNewAreaName = "\tБез имени";
inline constexpr const char* kNoMaterialName = "Материал не задан";
constexpr std::int32_t kBandColor = 0x008000;
// Goes to OnMeshNodePick as its last argument and plays no part in the two searches made for that
// call, which use kPickTolerance.
constexpr std::int32_t kTimeHistoryTolerance = 10;

PixelPoint At(const MouseEventArgs& event) { return {event.X, event.Y}; }

}  // namespace

// ---------------------------------------------------------------- handlers

void ViewPort::MouseMove(const MouseEventArgs& event) {
  // The steps run from the cheapest to the most specific: the coordinates are reported in whatever
  // mode the view is in, while all that follows belongs to the geometry view. The rubber band, the
  // rubber line and a dragged item are each erased at their old place and drawn at the new one, so
  // the rest of the picture is not repainted on a move.
  if (!CanDraw()) return;
  if (ShowCoordinates) ShowCoordinates(PixelToWorldX(event.X), PixelToWorldY(event.Y));
  if (mode_ != kGeometryMode) return;
  const EditorPreferences& tools = EditorModes();
  // MouseUp leaves on the same test, so with this pair of settings neither a move nor a release
  // touches the drag state.
  if (tools.EditMode == kSelectMode && tools.PrimitivesMode == kSegmentTool) return;

  if (RubberBand) {
    QtCanvas& canvas = DrawSurface->Canvas();
    // The band is drawn in NotXor mode, where the same figure drawn twice restores the pixels
    // under it. The erasing call therefore has to come before LastPoint is overwritten, as it
    // needs the old corner.
    DrawRubberBand(canvas, LastPoint);  // drawn again: gone
    LastPoint = At(event);
    DrawRubberBand(canvas, LastPoint);
    DrawSurface->ReleaseCanvas();
    if (Dialogs != nullptr) {
      Dialogs->SetRectangleEnd(PixelToWorldX(event.X), PixelToWorldY(event.Y));
      const std::int32_t sx = DragStart.X, sy = DragStart.Y;
      // The press and the cursor are opposite corners of the figure's bounding box. With a press
      // at x = 100 and the cursor at 160, half_x is 30 and the centre lies at pixel 130; std::min
      // makes a drag to the left give the same centre. The half width and half height are passed
      // in world units, but the last argument is a third of the larger half in pixels, here 10 if
      // the box is wider than high.
      const long double half_x = std::abs(sx - event.X) / 2.0L, half_y = std::abs(sy - event.Y) / 2.0L;
      Dialogs->SetCircle(PixelToWorldX(static_cast<std::int32_t>(std::min(sx, event.X) + half_x)),
                         PixelToWorldY(static_cast<std::int32_t>(std::min(sy, event.Y) + half_y)),
                         std::abs(PixelToWorldX(sx) - PixelToWorldX(event.X)) / 2,
                         std::abs(PixelToWorldY(sy) - PixelToWorldY(event.Y)) / 2, std::max(half_x, half_y) / 3);
    }
  }
  if (Document == nullptr) return;
  // MouseUp clears Drawing, yet a polyline goes on between its presses with no button held. Its
  // tool is therefore let through here, and PolylineActive decides below whether there is a line
  // to draw.
  if (DragState == kNoDrag && !Drawing && tools.PrimitivesMode != kPolylineTool) {
    DrawSurface->Flip();
    return;
  }

  const bool inserting = tools.EditMode == kInsertMode;
  const bool line_tool = tools.PrimitivesMode == kSegmentTool || tools.PrimitivesMode == kBezierTool;
  const bool polyline = PolylineActive && tools.PrimitivesMode == kPolylineTool;
  if (inserting && ((Drawing && line_tool) || polyline)) {
    // The rubber line from the segment's start to the cursor.
    QtCanvas& canvas = DrawSurface->Canvas();
    // DragStart and LastPoint swap roles here compared with the rubber band: LastPoint is the
    // fixed start of the segment and DragStart the end drawn by the previous move.
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPen(polyline ? kBandColor : kBlack, 1);
    canvas.SetPenMode(PenMode::NotXor);
    // Drawing the old line again in NotXor erases it. When both points are equal there is no
    // earlier line to remove.
    if (!(DragStart == LastPoint)) canvas.Line(LastPoint, DragStart);
    canvas.Line(LastPoint, At(event));
    canvas.SetPenMode(PenMode::Copy);
    DragStart = At(event);
    DrawSurface->ReleaseCanvas();
    if (Dialogs != nullptr) {
      if (polyline)
        Dialogs->SetLineStart(PixelToWorldX(LastPoint.X), PixelToWorldY(LastPoint.Y));
      else
        Dialogs->SetLineEnd(PixelToWorldX(event.X), PixelToWorldY(event.Y));
    }
  }

  if (DragState == kVertexMoving && MovedVertex > 0) {
    if (VertexData* v = Document->Vertices().GetItem(MovedVertex)) {
      // The first call erases the edges at the old place and the second draws them at the new one.
      // The coordinates may change only between the two, otherwise the first call would draw new
      // lines instead of removing the old ones.
      DrawVertexMoving(MovedVertex, false);
      v->X = PixelToWorldX(event.X);  // the vertex's centre on the cursor
      v->Y = PixelToWorldY(event.Y);
      DrawVertexMoving(MovedVertex, ShowNumbers);
      DrawSurface->ReleaseCanvas();
      if (Dialogs != nullptr) Dialogs->ShowVertexPlace(v->X, v->Y);
    }
  } else if (DragState == kEdgePicked && MovedEdge > 0) {
    // The edge follows the cursor by the world offset from the press, so it
    // keeps its shape exactly.
    const EdgeData* e = std::as_const(Document->Edges()).GetItem(MovedEdge);
    VertexData* a = e != nullptr ? Document->Vertices().GetItem(e->V1) : nullptr;
    VertexData* b = e != nullptr ? Document->Vertices().GetItem(e->V2) : nullptr;
    if (a != nullptr && b != nullptr) {
      DrawEdgeMoving(MovedEdge, false);
      // The offset is taken from the press and added to the saved coordinates, not to the current
      // ones, so rounding does not pile up from move to move. If the cursor is 15 world units to
      // the right of the press, ends that began at x = 40 and x = 70 stand at 55 and 85, however
      // many moves led there.
      const long double dx = PixelToWorldX(event.X) - PixelToWorldX(press_.X);
      const long double dy = PixelToWorldY(event.Y) - PixelToWorldY(press_.Y);
      a->X = drag_from_[0][0] + dx;
      a->Y = drag_from_[0][1] + dy;
      b->X = drag_from_[1][0] + dx;
      b->Y = drag_from_[1][1] + dy;
      DrawEdgeMoving(MovedEdge, ShowNumbers);
    }
  }
  DrawSurface->ReleaseCanvas();
  DrawSurface->Flip();
}

// Sends the press to the handler of the current mode. Geometry presses go to PressGeometry, areas
// presses either place a new area or look up a field, post-processing ignores them, and the
// remaining modes reach the time-history test at the end.
void ViewPort::MouseDown(const MouseEventArgs& event) {
  if (!CanDraw()) return;
  switch (mode_) {
    case kPostProcessingMode:
      return;
    case kAreasMode:
      if (Document == nullptr) return;
      // While an area is pending, the press belongs to AddAreaAt alone and no field is looked up.
      if (AddAreaPending) {
        AddAreaAt(event);
      } else {
        const Point3 at{PixelToWorldX(event.X), PixelToWorldY(event.Y),
                        static_cast<long double>(Document->CurrentLayer())};
        Document->Fields().FindFieldAt(at, true);
      }
      // This runs after either branch above, so the redraw already shows the field that was found
      // or added. Other buttons get no redraw here.
      if (event.Button == Qt::LeftButton) {
        if (saved_down_) saved_down_(event);
        Redraw();
      }
      return;
    case kGeometryMode:
      if (Document != nullptr) PressGeometry(event);
      return;
    default:
      break;
  }
  // The mesh view of a harmonic or transient task feeds the time-history window.
  const std::uint8_t task = ViewOptions().TaskType;
  if ((task == kTaskKindFrequency || task == kTaskKindTime) && mode_ == kMeshMode && event.Button == Qt::LeftButton) {
    DrawSurface->ReleaseCanvas();
    // Both searches answer -1 for a miss and both results are passed on, so the receiver has to
    // handle either or both being -1. The node comes from the mesh vertices, the edge from the
    // edges of the geometry.
    if (OnMeshNodePick)
      OnMeshNodePick(FindMeshVertexAt(event.X, event.Y, kPickTolerance), FindEdgeAt(event.X, event.Y, kPickTolerance),
                     kTimeHistoryTolerance);
  }
}

// Handles a press in the geometry view. It first drops the old picks, then either picks an item in
// the select and move modes or starts the current drawing tool in the insert mode. MouseMove and
// MouseUp carry on from the DragState, RubberBand and Drawing values left here.
void ViewPort::PressGeometry(const MouseEventArgs& event) {
  if (Dialogs != nullptr && Dialogs->IsVisible(ToolDialog::kVertex) && Dialogs->LinkToEdgeDown()) {
    // The press is the link's: it picks the edge, nothing else.
    LinkVertexToEdge(event.Button, event.X, event.Y);
    return;
  }
  // All four picks are reset, not only the one about to be set, so that a release cannot act on an
  // item picked by an earlier press.
  MovedVertex = SelectedVertex = MovedEdge = SelectedEdge = -1;
  // Without Shift each press starts a fresh selection; with it the marks stay and the pick below
  // toggles a single item.
  if (!(event.Modifiers & Qt::ShiftModifier)) DeselectAll(true, true);
  const EditorPreferences& tools = EditorModes();
  switch (tools.EditMode) {
    case kSelectMode:
    case kMoveMode:
      if (tools.TargetMode == 0)
        PickVertex(event, tools.EditMode == kMoveMode);
      else
        PickEdge(event, tools.EditMode == kMoveMode);
      return;
    case kInsertMode:
      break;
    default:
      return;
  }
  ShowToolDialog();
  // MouseUp calls CompleteTool only while this is set, and MouseMove needs it to draw the rubber
  // line of the segment and Bezier tools.
  Drawing = true;
  // For the polyline LastPoint is the anchor of the rubber line that is now on the screen, so the
  // press must not move it before PolylinePress has run.
  if (tools.PrimitivesMode != kPolylineTool) LastPoint = At(event);
  switch (tools.PrimitivesMode) {
    case kKeyPointTool:
      AddKeyPointAt(event.X, event.Y);
      break;
    case kSegmentTool:
    case kBezierTool:
      StartLineAt(event.X, event.Y);
      break;
    case kPolylineTool:
      PolylinePress(event.Button, event.X, event.Y);
      break;
    case kRectangleTool:
      // DragStart stays as the fixed corner while LastPoint follows the cursor; equal points mean
      // a band of no size yet.
      DragStart = LastPoint = At(event);
      RubberBand = true;
      if (Dialogs != nullptr) Dialogs->SetRectangleStart(PixelToWorldX(event.X), PixelToWorldY(event.Y));
      break;
    // Both tools are stretched by their bounding box like the rectangle. The dialog first gets the
    // press as the centre, and MouseMove then replaces it with the middle of the box.
    case 6:
    case 7:
      DragStart = LastPoint = At(event);
      RubberBand = true;
      if (Dialogs != nullptr) Dialogs->SetCircleCentre(PixelToWorldX(event.X), PixelToWorldY(event.Y));
      break;
    default:
      break;
  }
}

// Clears the marks only and paints nothing; the caller has to redraw. The loops start at 1, as
// they do for the vertex and edge lists throughout the view, because item 0 is not a drawn item.
void ViewPort::DeselectAll(bool vertices, bool edges) {
  if (Document == nullptr) return;
  if (vertices) {
    Vertex_List& list = Document->Vertices();
    for (int i = 1; i < list.Count(); ++i)
      if (VertexData* v = list.GetItem(i)) v->Selected = 0;
  }
  if (edges) {
    Edge_List& list = Document->Edges();
    for (int i = 1; i < list.Count(); ++i)
      if (EdgeData* e = list.GetItem(i)) e->Selected = 0;
  }
}

// Picks the key point under the cursor, toggles its mark and, in the move mode, prepares the
// picture for dragging. A miss starts a rubber band instead.
void ViewPort::PickVertex(const MouseEventArgs& event, bool moving) {
  // The reference selects which member receives the pick, so FinishDrag, which tests MovedVertex,
  // sends nothing for a point that was only selected.
  std::int32_t& picked = moving ? MovedVertex : SelectedVertex;
  picked = FindVertexAt(event.X, event.Y, kVertexPickTolerance);
  if (picked < 0) {
    Redraw();  // the selection cleared above
    DragStart = LastPoint = At(event);
    RubberBand = true;
    return;
  }
  // The pointer needs no test, since FindVertexAt returns only indices whose item exists.
  VertexData& vertex = *Document->Vertices().GetItem(picked);
  // After a plain press DeselectAll has cleared the mark, so this always sets it; with Shift a
  // marked point loses its mark. In that case the pick becomes 0, which the later tests for a
  // value above 0 treat as nothing picked, even though DragState is still set.
  vertex.Selected ^= 1;
  if (!vertex.Selected) picked = 0;
  DragState = moving ? kVertexMoving : kVertexPicked;
  if (moving && picked > 0) {
    // FinishDrag compares the final place with this one and puts it back before it sends the
    // command.
    drag_from_[0][0] = vertex.X;
    drag_from_[0][1] = vertex.Y;
    // The picture is built in two layers: everything that stays, in copy mode, then the edges of
    // the dragged point in NotXor. The second layer has to be on the screen before the first move,
    // because that move begins by erasing it.
    ClearCanvas(DrawSurface->Canvas(), Width(), Height(), true);
    DrawVertexStatic(picked);
    DrawVertexMoving(picked, false);
    DrawSurface->ReleaseCanvas();
    DrawSurface->Flip();
  } else {
    Redraw();
  }
  if (Dialogs != nullptr) {
    Dialogs->SetVisible(ToolDialog::kEdge, false);
    if (picked > 0) ShowVertexInDialog(picked);
    Dialogs->FocusView();
  }
}

// Picks the edge under the cursor in the same way as PickVertex, but a miss only redraws and
// starts no rubber band.
void ViewPort::PickEdge(const MouseEventArgs& event, bool moving) {
  std::int32_t& picked = moving ? MovedEdge : SelectedEdge;
  picked = FindEdgeAt(event.X, event.Y, kPickTolerance);
  // This state marks a press that has no edge to drag. It becomes kEdgePicked only after the edge
  // and both of its ends have been found.
  DragState = kEdgePickTried;
  EdgeData* edge = picked > 0 ? Document->Edges().GetItem(picked) : nullptr;
  if (edge != nullptr) {
    edge->Selected ^= 1;
    if (!edge->Selected) picked = 0;
  }
  const Vertex_List& vertices = Document->Vertices();
  const VertexData* a = picked > 0 && edge->V1 < vertices.Count() ? vertices.GetItem(edge->V1) : nullptr;
  const VertexData* b = picked > 0 && edge->V2 < vertices.Count() ? vertices.GetItem(edge->V2) : nullptr;
  // Reached when no edge was hit, when Shift took the mark off, or when an end of the edge is not
  // in the list.
  if (a == nullptr || b == nullptr) {
    Redraw();
    return;
  }
  DragState = kEdgePicked;
  const PixelPoint pa = PixelOf(a->X, a->Y), pb = PixelOf(b->X, b->Y);
  // DragStart and DragOffset hold distances here, not positions: from the first end to the cursor
  // and from the cursor to the second end. A press at (120, 80) on an edge from (100, 80) to (150,
  // 90) gives (20, 0) and (30, 10).
  DragStart = {event.X - pa.X, event.Y - pa.Y};
  DragOffset = {pb.X - event.X, pb.Y - event.Y};
  press_ = At(event);
  if (moving) {
    // Row 0 keeps the first end and row 1 the second; MouseMove adds the offset to them and
    // FinishDrag restores from them.
    drag_from_[0][0] = a->X;
    drag_from_[0][1] = a->Y;
    drag_from_[1][0] = b->X;
    drag_from_[1][1] = b->Y;
    ClearCanvas(DrawSurface->Canvas(), Width(), Height(), true);
    DrawEdgeStatic(picked);
    DrawEdgeMoving(picked, false);
    DrawSurface->ReleaseCanvas();
    DrawSurface->Flip();
  } else {
    Redraw();
  }
  if (Dialogs != nullptr) {
    Dialogs->SetVisible(ToolDialog::kVertex, false);
    Dialogs->ShowEdge(picked, *edge, Document->Edges().Count());
    if (!moving) {
      Dialogs->SetLineStart(a->X, a->Y);
      Dialogs->SetLineEnd(b->X, b->Y);
    }
    Dialogs->FocusView();
  }
}

// Ends whatever the press began. The band is removed first, then the tool or the drag is
// completed, then the owner is told, and only after that are the states cleared, because
// CompleteTool is reached through Drawing and FinishDrag reads DragState.
void ViewPort::MouseUp(const MouseEventArgs& event) {
  if (!CanDraw() || mode_ != kGeometryMode) return;
  const EditorPreferences& tools = EditorModes();
  if (tools.EditMode == kSelectMode && tools.PrimitivesMode == kSegmentTool) return;
  if (RubberBand) {
    // LastPoint still holds the corner of the last band drawn, so drawing it again removes the
    // band.
    DrawRubberBand(DrawSurface->Canvas(), LastPoint);
    DrawSurface->Canvas().SetPenMode(PenMode::Copy);
    DrawSurface->ReleaseCanvas();
    RubberBand = false;
    // The band selects key points only; with edges as the target, or with a drawing tool, it is
    // just removed.
    if ((tools.EditMode == kSelectMode || tools.EditMode == kMoveMode) && tools.TargetMode == 0)
      SelectInBand(At(event), (event.Modifiers & Qt::ShiftModifier) != 0);
  }
  if (tools.EditMode == kInsertMode && Drawing && Document != nullptr) CompleteTool(event.X, event.Y);
  FinishDrag();
  if (OnAfterMouseUp) {
    DrawSurface->ReleaseCanvas();
    OnAfterMouseUp();
  }
  DragState = kNoDrag;
  Drawing = false;
  // The full repaint replaces the partial picture of a drag, including lines left in NotXor.
  Redraw();
}

// Draws the band from DragStart to the given corner, or erases it if the same band is already
// there. Pen, style and shape must be the same in both calls, so they are set anew each time and
// depend only on the current tool.
void ViewPort::DrawRubberBand(QtCanvas& canvas, PixelPoint to) {
  const EditorPreferences& tools = EditorModes();
  canvas.SetPen(kBandColor, 1);
  canvas.SetPenStyle(tools.EditMode == kInsertMode ? PenStyle::Solid : PenStyle::Dot);
  canvas.SetPenMode(PenMode::NotXor);
  // A clear brush leaves the inside of the band untouched, so the geometry stays visible through
  // it.
  canvas.SetBrushStyle(BrushStyle::Clear);
  const int left = std::min(DragStart.X, to.X), right = std::max(DragStart.X, to.X);
  const int top = std::min(DragStart.Y, to.Y), bottom = std::max(DragStart.Y, to.Y);
  if (tools.EditMode == kInsertMode && IsCircleTool(tools.PrimitivesMode))
    canvas.Ellipse(left, top, right, bottom);
  else
    canvas.Rectangle(left, top, right, bottom);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenMode(PenMode::Copy);
}

// Marks the key points inside the band. Candidates outside it keep their marks, which is how Shift
// extends a selection; without Shift the press has already cleared them.
void ViewPort::SelectInBand(PixelPoint to, bool shift) {
  if (Document == nullptr) return;
  // The drag may run in either direction: a band from (200, 150) to (80, 40) gives left 80, right
  // 200, top 40 and bottom 150.
  const int left = std::min(DragStart.X, to.X), right = std::max(DragStart.X, to.X);
  const int top = std::min(DragStart.Y, to.Y), bottom = std::max(DragStart.Y, to.Y);
  Vertex_List& vertices = Document->Vertices();
  for (int i = 1; i < vertices.Count(); ++i) {
    VertexData* v = vertices.GetItem(i);
    if (v == nullptr) continue;
    if (!Candidate(*v)) {
      if (!shift) v->Selected = 0;
      continue;
    }
    if (PointInRect(WorldToPixelX(v->X), WorldToPixelY(v->Y), left, top, right, bottom)) v->Selected = 1;
  }
}

// Turns the finished drag into a single command. The dragged coordinates are read first, then the
// saved ones are written back, and the command makes the actual move.
void ViewPort::FinishDrag() {
  if (Document == nullptr) return;
  if (DragState == kVertexMoving && MovedVertex > 0) {
    VertexData* v = Document->Vertices().GetItem(MovedVertex);
    if (v == nullptr) return;
    const long double x = v->X, y = v->Y;
    // A click without a move leaves the coordinates exactly as saved, so no command is sent for
    // it.
    if (x == drag_from_[0][0] && y == drag_from_[0][1]) return;
    // Back where it was, so that the command's inverse brings it there.
    v->X = drag_from_[0][0];
    v->Y = drag_from_[0][1];
    Send("MOVEKP," + std::to_string(MovedVertex) + "," + ExactNumberText(x) + "," + ExactNumberText(y));
  } else if (DragState == kEdgePicked && MovedEdge > 0) {
    const EdgeData* e = std::as_const(Document->Edges()).GetItem(MovedEdge);
    VertexData* a = e != nullptr ? Document->Vertices().GetItem(e->V1) : nullptr;
    VertexData* b = e != nullptr ? Document->Vertices().GetItem(e->V2) : nullptr;
    if (a == nullptr || b == nullptr) return;
    // Both ends moved by the same offset, so the first end is enough to recover it. If it went
    // from x = 40 to 55 at the same y, dx is 15 and dy is 0, and the command shifts the whole edge
    // by that.
    const long double dx = a->X - drag_from_[0][0], dy = a->Y - drag_from_[0][1];
    a->X = drag_from_[0][0];
    a->Y = drag_from_[0][1];
    b->X = drag_from_[1][0];
    b->Y = drag_from_[1][1];
    if (dx == 0 && dy == 0) return;
    Send("TRANSLATE," + ExactNumberText(dx) + "," + ExactNumberText(dy) + ",0,EDGE=" + std::to_string(MovedEdge));
  }
}

// ---------------------------------------------------------------- areas view

void ViewPort::AddAreaAt(const MouseEventArgs& event) {
  // Cleared before the button is checked, so a press with another button cancels the pending area.
  AddAreaPending = false;
  if (event.Button != Qt::LeftButton || Document == nullptr) return;
  const Point3 at{PixelToWorldX(event.X), PixelToWorldY(event.Y), static_cast<long double>(Document->CurrentLayer())};
  if (SendLine) {
    // Through the console: the area goes into the journal like any edit.
    Send("ADDAREA," + ExactNumberText(at.x) + "," + ExactNumberText(at.y) + "," +
         std::to_string(Document->CurrentLayer()) + ",HOLE=FALSE");
    return;
  }
  // A view without a console (the file preview) builds it itself.
  Skew_fields& fields = Document->Fields();
  // A negative index means that no field was made at the point; in that case no area record is
  // added either.
  const int field = fields.AddFieldAtPoint(at);
  fields.Select(field);
  if (field < 0) return;
  Composite_List& areas = Document->Areas();
  const int area = areas.AddAreaPoint(false, kNewAreaName, at.x, at.y, at.z);
  SubAreaPoint& record = areas.GetItem(area);
  // The record is filled before SetAreaIndex is called, since the field takes its colour from it
  // at that moment.
  record.MaterialName = kNoMaterialName;
  record.Color = kDefaultAreaColor;
  fields.GetItem(field)->SetAreaIndex(area);  // takes the area's colour and hole mark
}

}  // namespace morvis
