// What the drawing tools of the geometry view do when they complete, what a
// vertex tied to an edge from the vertex dialog does, and the callbacks of
// the geometry dialogs. Every change goes out as one command line through
// SendLine (echoed, journalled, undoable):
//
//   key point           KP (two decimals from the view, as a snap)
//   key point on edge   KPS ...,SPLIT or ...,MERGE
//   segment, polyline   LINE (an end within 5 pixels of a key point meets it)
//   Bezier curve        BEZIER
//   rectangle           RECT (a dragged corner within 5 pixels of a key point meets it)
//   ellipse             CIRCLE (the view's centre and radius rounded as a snap)
//   property dialogs    MV, TRAC, MOVEKP, KPNORMAL, EDGEPARAM (full precision)
//
// Numbers typed into a dialog go out at full precision, so a value shown and
// applied unchanged writes nothing.
#include <cmath>
#include <utility>

#include "kernel/command/xml/xml_helpers.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/number_text.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/condition_lines.h"
#include "ui/viewport/canvas/pixel_round.h"
#include "ui/viewport/engine/tool_modes.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {

using namespace tools;

namespace {

const char* Truth(bool on) { return on ? "True" : "False"; }

// "%f" of the view's lines: fixed, two decimals, "." whatever the locale.
std::string Fixed(long double value) { return FormatFixed(value, 2); }

// "LINE" or "RECT" between two points on the current layer, with the
// preference "Dividing".
std::string ShapeLine(const char* name, long double x1, long double y1, long double x2, long double y2, int layer) {
  return std::string(name) + "," + ExactNumberText(x1) + "," + ExactNumberText(y1) + "," + ExactNumberText(x2) + "," +
         ExactNumberText(y2) + "," + std::to_string(layer) + "," + Truth(ViewOptions().Dividing);
}

std::string CircleLine(std::uint8_t task_class, int layer, long double cx, long double cy, long double rx,
                       long double ry, int points, std::string (*number)(long double)) {
  const bool plane = task_class == 0;
  return std::string("CIRCLE,") + (plane ? "PLANE," : "LAYERS,") + number(cx) + "," + number(cy) + "," + number(rx) +
         "," + number(ry) + "," + std::to_string(plane ? 0 : layer) + "," + std::to_string(points) + "," +
         Truth(ViewOptions().Dividing);
}

}  // namespace

CommandReply ViewPort::Send(const std::string& line) {
  if (!SendLine) return {};
  return SendLine(line);
}

void ViewPort::SnapToKeyPoint(long double& x, long double& y) const {
  const PixelPoint p = PixelOf(x, y);
  const int v = FindVertexAt(p.X, p.Y, kPickTolerance);
  if (v < 1) return;
  const VertexData* vertex = Document->Vertices().GetItem(v);
  x = vertex->X;
  y = vertex->Y;
}

void ViewPort::ShowVertexInDialog(int v) {
  if (Dialogs == nullptr || Document == nullptr) return;
  const Vertex_List& vertices = Document->Vertices();
  if (v < 1 || v >= vertices.Count() || vertices.GetItem(v) == nullptr) return;
  Dialogs->ShowVertex(v, *vertices.GetItem(v), vertices.Count());
}

// ---------------------------------------------------------------- tools

void ViewPort::AddKeyPointAt(std::int32_t x, std::int32_t y) {
  Drawing = false;  // the release has nothing more to do for this tool
  if (Document == nullptr) return;
  int v = FindVertexAt(x, y, kPickTolerance);
  if (v < 0) {
    const CommandReply reply = Send("KP," + Fixed(PixelToWorldX(x)) + "," + Fixed(PixelToWorldY(y)) + "," +
                                    std::to_string(Document->CurrentLayer()));
    const std::optional<long long> added = ParseInteger(GetXMLAttr(reply.result, "DEFAULT"));
    // A refused line is reported by the console; the press ends here.
    if (reply.status == kCommandFailed || !added) return;
    v = static_cast<int>(*added);
  }
  Redraw();
  ShowVertexInDialog(v);
  // An edge under the press that does not end at the key point: split it
  // there or tie the key point to it.
  const int e = FindEdgeAt(x, y, kPickTolerance);
  const EdgeData* edge = e > 0 ? std::as_const(Document->Edges()).GetItem(e) : nullptr;
  if (edge == nullptr || edge->V1 == v || edge->V2 == v || Dialogs == nullptr) return;
  const std::string pair = std::to_string(v) + "," + std::to_string(e);
  switch (Dialogs->AskCollision()) {
    case kCollisionSplit:
      Send("KPS," + pair + ",SPLIT");
      MovedVertex = SelectedVertex = MovedEdge = SelectedEdge = -1;
      Redraw();
      break;
    case kCollisionLink:
      Send("KPS," + pair + ",MERGE");
      if (SelectedVertex > 0 && SelectedVertex < Document->Vertices().Count())
        if (VertexData* previous = Document->Vertices().GetItem(SelectedVertex)) previous->Selected = 0;
      SelectedVertex = v;
      if (VertexData* vertex = Document->Vertices().GetItem(v)) vertex->Selected = 1;
      ShowVertexInDialog(v);
      Redraw();
      break;
    case kCollisionCancel:
      break;
  }
}

void ViewPort::StartLineAt(std::int32_t x, std::int32_t y) {
  // The start meets a key point within 5 pixels; it is added with the line
  // at the release, so a click without a drag leaves nothing behind.
  long double wx = PixelToWorldX(x), wy = PixelToWorldY(y);
  SnapToKeyPoint(wx, wy);
  DrawSurface->ReleaseCanvas();
  if (Dialogs != nullptr) Dialogs->SetLineEnd(wx, wy);
  DragStart = {x, y};
}

void ViewPort::PolylinePress(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
  if (button == Qt::RightButton) {
    PolylineActive = false;
    return;
  }
  if (PolylineActive) return;
  DragStart = LastPoint = {x, y};
  PolylineActive = true;
}

void ViewPort::CompleteTool(std::int32_t x, std::int32_t y) {
  if (Document == nullptr) return;
  const long double wx = PixelToWorldX(x), wy = PixelToWorldY(y);
  switch (EditorModes().PrimitivesMode) {
    case kSegmentTool:
      AddLineByPixels(PixelToWorldX(LastPoint.X), PixelToWorldY(LastPoint.Y), wx, wy);
      break;
    case kPolylineTool:
      if (PolylineActive) {
        AddLineByPixels(PixelToWorldX(LastPoint.X), PixelToWorldY(LastPoint.Y), wx, wy);
        DragStart = LastPoint;  // the rubber line starts again from the new end
      }
      break;
    case kBezierTool: {
      long double x1 = PixelToWorldX(LastPoint.X), y1 = PixelToWorldY(LastPoint.Y), x2 = wx, y2 = wy;
      SnapToKeyPoint(x1, y1);
      SnapToKeyPoint(x2, y2);
      if (Dialogs != nullptr) Dialogs->SetLineEnd(x2, y2);
      if (PixelOf(x1, y1) == PixelOf(x2, y2)) break;  // a click: no curve
      // The inner control points lie 1.5 times as far from the origin as the ends.
      const std::string layer = std::to_string(Document->CurrentLayer());
      Send("BEZIER," + ExactNumberText(x1) + "," + ExactNumberText(y1) + "," + ExactNumberText(x2) + "," +
           ExactNumberText(y2) + "," + ExactNumberText(1.5L * x1) + "," + ExactNumberText(1.5L * y1) + "," +
           ExactNumberText(1.5L * x2) + "," + ExactNumberText(1.5L * y2) + "," + layer);
      break;
    }
    case kRectangleTool:
      AddRectangleByPixels(PixelToWorldX(DragStart.X), PixelToWorldY(DragStart.Y), wx, wy);
      break;
    case 6:
    case 7: {
      const std::int32_t sx = DragStart.X, sy = DragStart.Y;
      const long double cx = PixelToWorldX(RoundPixel(std::min(sx, x) + std::abs(sx - x) * 0.5L));
      const long double cy = PixelToWorldY(RoundPixel(std::min(sy, y) + std::abs(sy - y) * 0.5L));
      // Radii to whole units of length, the number of points from the size in pixels.
      const long double rx = std::nearbyint(std::abs(PixelToWorldX(sx) - wx) / 2);
      const long double ry = std::nearbyint(std::abs(PixelToWorldY(sy) - wy) / 2);
      const int points = RoundPixel(std::max(std::abs(sx - x) / 2.0L, std::abs(sy - y) / 2.0L) / 3);
      Send(CircleLine(Document->TaskClass(), Document->CurrentLayer(), cx, cy, rx, ry, points, &Fixed));
      break;
    }
    default:
      break;
  }
}

void ViewPort::AddLineByPixels(long double x1, long double y1, long double x2, long double y2) {
  if (Document == nullptr) return;
  SnapToKeyPoint(x1, y1);
  SnapToKeyPoint(x2, y2);
  // A click without a drag (a polyline's first press) draws nothing.
  if (PixelOf(x1, y1) == PixelOf(x2, y2)) return;
  Send(ShapeLine("LINE", x1, y1, x2, y2, Document->CurrentLayer()));
  ContinueLineFrom(x2, y2);
  Redraw();
}

void ViewPort::ContinueLineFrom(long double x, long double y) {
  const EditorPreferences& tools = EditorModes();
  if (tools.EditMode != kInsertMode || (tools.PrimitivesMode != kSegmentTool && tools.PrimitivesMode != kPolylineTool))
    return;
  LastPoint = PixelOf(x, y);
  if (Dialogs != nullptr) {
    Dialogs->SetLineStart(x, y);
    Dialogs->SetLineEnd(0, 0);
  }
}

void ViewPort::AddRectangleByPixels(long double x1, long double y1, long double x2, long double y2) {
  if (Document == nullptr) return;
  // The dragged corners meet key points within 5 pixels; the other two are
  // made from them, so the rectangle stays one.
  SnapToKeyPoint(x1, y1);
  SnapToKeyPoint(x2, y2);
  const long double t = GeometryTolerance();
  if (std::abs(x1 - x2) < t || std::abs(y1 - y2) < t) return;  // no rectangle, no message
  Send(ShapeLine("RECT", x1, y1, x2, y2, Document->CurrentLayer()));
  Redraw();
}

void ViewPort::LinkVertexToEdge(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
  if (Dialogs == nullptr || Document == nullptr) return;
  const int v = Dialogs->VertexNumber();
  if (button == Qt::LeftButton) {
    const int e = FindEdgeAt(x, y, kPickTolerance);
    if (e > 0) {
      // The same checks as the command typed: KPS refuses a key point at the
      // edge's end or a split made already.
      const std::string pair = std::to_string(v) + "," + std::to_string(e);
      switch (Dialogs->AskCollision()) {
        case kCollisionSplit:
          if (Send("KPS," + pair + ",SPLIT").status != kCommandFailed) {
            SelectedVertex = v;
            SelectedEdge = e;
          }
          break;
        case kCollisionLink:
          if (Send("KPS," + pair + ",MERGE").status != kCommandFailed) {
            Vertex_List& vertices = Document->Vertices();
            if (SelectedVertex >= 1 && SelectedVertex < vertices.Count())
              if (VertexData* previous = vertices.GetItem(SelectedVertex)) previous->Selected = 0;
            if (VertexData* vertex = vertices.GetItem(v)) vertex->Selected = 1;
            SelectedVertex = v;
          }
          break;
        case kCollisionCancel:
          break;
      }
      DrawSurface->ReleaseCanvas();
      if (SelectedVertex >= 1) ShowVertexInDialog(SelectedVertex);
    }
  }
  Dialogs->ReleaseLinkToEdge();
  Redraw();
}

void ViewPort::ShowToolDialog() {
  if (Dialogs == nullptr) return;
  const EditorPreferences& tools = EditorModes();
  if (tools.EditMode != kInsertMode) {
    Dialogs->SetVisible(ToolDialog::kRectangle, false);
    Dialogs->SetVisible(ToolDialog::kLine, false);
    Dialogs->SetVisible(ToolDialog::kEdge, tools.TargetMode != 0);
    Dialogs->SetVisible(ToolDialog::kVertex, tools.TargetMode == 0);
    return;
  }
  // A press draws; it does not bring back a dialog the user has closed (the
  // tool's button shows it). Dialogs of other tools go.
  switch (tools.PrimitivesMode) {
    case kPolylineTool:
      Dialogs->SetVisible(ToolDialog::kRectangle, false);
      break;
    case kSegmentTool:
    case kBezierTool:
      Dialogs->SetVisible(ToolDialog::kRectangle, false);
      Dialogs->SetLineType(tools.PrimitivesMode == kBezierTool ? 1 : 0);
      break;
    case kRectangleTool:
      Dialogs->SetVisible(ToolDialog::kLine, false);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- dialog callbacks

VertexData ViewPort::FetchVertex(int i) {
  if (Document == nullptr) return {};
  Vertex_List& vertices = Document->Vertices();
  if (i < 1 || i >= vertices.Count() || vertices.GetItem(i) == nullptr) return {};
  DeselectAll(true, false);
  vertices.GetItem(i)->Selected = 1;
  Redraw();
  return *vertices.GetItem(i);
}

void ViewPort::ApplyVertex(int i, const VertexData& record) {
  if (Document == nullptr) return;
  Vertex_List& vertices = Document->Vertices();
  if (i < 1 || i >= vertices.Count() || vertices.GetItem(i) == nullptr) return;
  for (const std::string& line : VertexRecordLines(i, *vertices.GetItem(i), record, true)) Send(line);
  // The conditions and the normal go to every selected key point too.
  for (int j = 1; j < vertices.Count(); ++j) {
    const VertexData* other = vertices.GetItem(j);
    if (j == i || other == nullptr || !other->Selected) continue;
    VertexData wanted = *other;
    wanted.Attributes = record.Attributes;
    for (const std::string& line : VertexRecordLines(j, *other, wanted, false)) Send(line);
  }
  Redraw();
}

void ViewPort::AddVertexFromDialog(const VertexData& record) {
  if (Document == nullptr) return;
  const CommandReply reply = Send("KP," + ExactNumberText(record.X) + "," + ExactNumberText(record.Y) + "," +
                                  ExactNumberText(record.Z));
  const std::optional<long long> added = ParseInteger(GetXMLAttr(reply.result, "DEFAULT"));
  Vertex_List& vertices = Document->Vertices();
  if (reply.status != kCommandFailed && added && *added >= 1 && *added < vertices.Count()) {
    const int v = static_cast<int>(*added);
    for (const std::string& line : VertexRecordLines(v, *vertices.GetItem(v), record, false)) Send(line);
  }
  Redraw();
}

EdgeData ViewPort::FetchEdge(int i) {
  EdgeData record;
  record.Conditions = DefaultEdgeConditions();
  if (Document == nullptr) return record;
  Edge_List& edges = Document->Edges();
  if (i < 1 || i >= edges.Count() || std::as_const(edges).GetItem(i) == nullptr) return record;
  DeselectAll(false, true);
  edges.GetItem(i)->Selected = 1;
  Redraw();
  return *std::as_const(edges).GetItem(i);
}

void ViewPort::ApplyEdge(int i, const EdgeData& record) {
  if (Document == nullptr) return;
  const Edge_List& edges = std::as_const(Document->Edges());
  if (i < 1 || i >= edges.Count() || edges.GetItem(i) == nullptr) return;
  for (const std::string& line : EdgeRecordLines(i, *edges.GetItem(i), record, true)) Send(line);
  // Every selected edge takes the conditions and its own copy of the time
  // functions; its ends and its curve stay its own.
  for (int j = 1; j < edges.Count(); ++j) {
    const EdgeData* other = edges.GetItem(j);
    if (j == i || other == nullptr || !other->Selected) continue;
    EdgeData wanted = *other;
    wanted.Conditions = record.Conditions;
    for (const std::string& line : EdgeRecordLines(j, *other, wanted, false)) Send(line);
    const EdgeData* source = edges.GetItem(i);
    const EdgeData* target = edges.GetItem(j);
    if (source == nullptr || target == nullptr) continue;
    for (const std::string& line : TimeFunctionCopyLines(j, target->Conditions, source->Conditions,
                                                         Document->Coefficients(), Document->TimeIntervalCount()))
      Send(line);
  }
  Redraw();
}

void ViewPort::SelectOnlyVertex(int i) {
  if (Document == nullptr) return;
  DeselectAll(true, false);
  Vertex_List& vertices = Document->Vertices();
  if (i >= 1 && i < vertices.Count())
    if (VertexData* v = vertices.GetItem(i)) v->Selected = 1;
  Redraw();
}

void ViewPort::AddLineFromDialog(long double x1, long double y1, long double x2, long double y2) {
  if (Document == nullptr) return;
  // Typed ends meet key points within the geometric tolerance.
  const long double t = GeometryTolerance();
  for (auto* end : {&x1, &x2}) {
    long double& x = *end;
    long double& y = end == &x1 ? y1 : y2;
    const int v = FindVertexNear(t, x, y);
    if (v < 1) continue;
    x = Document->Vertices().GetItem(v)->X;
    y = Document->Vertices().GetItem(v)->Y;
  }
  Send(ShapeLine("LINE", x1, y1, x2, y2, Document->CurrentLayer()));
  ContinueLineFrom(x2, y2);  // the next line starts where this one ended
  Redraw();
}

void ViewPort::AddRectangleFromDialog(long double x1, long double y1, long double x2, long double y2) {
  if (Document == nullptr) return;
  const long double t = GeometryTolerance();
  if (std::abs(x1 - x2) < t || std::abs(y1 - y2) < t) return;
  Send(ShapeLine("RECT", x1, y1, x2, y2, Document->CurrentLayer()));
  Redraw();
}

void ViewPort::AddCircleFromDialog(long double cx, long double cy, long double rx, long double ry, int points) {
  if (Document == nullptr) return;
  Send(CircleLine(Document->TaskClass(), Document->CurrentLayer(), cx, cy, rx, ry, points, &ExactNumberText));
  Redraw();
}

}  // namespace morvis
