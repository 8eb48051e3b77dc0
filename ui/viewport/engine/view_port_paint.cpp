// The painters of the view port: background and grid, geometry, mesh and areas.
#include <stdexcept>
#include <string>

#include "kernel/global/internal_error.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/skew_fields.h"
#include "ui/viewport/engine/condition_marks.h"
#include "ui/viewport/canvas/grid_steps.h"
#include "ui/viewport/canvas/pixel_round.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {

namespace {

// A record at index i of the list, or nullptr for a bad index or an empty
// item: one dangling index must not stop the whole picture.
const VertexData* VertexAt(const Vertex_List& vertices, int i) {
  // The upper bound is exclusive: in a list with Count() of 5 the last valid index is 4.
  return (i >= 0 && i < vertices.Count()) ? vertices.GetItem(i) : nullptr;
}

}  // namespace

// Z holds a layer number and is compared exactly, so a vertex whose Z falls between two layers is
// on neither of them. Without a document nothing is on the current layer.
bool ViewPort::OnCurrentLayer(const VertexData& vertex) const {
  return Document != nullptr && vertex.Z == static_cast<long double>(Document->CurrentLayer());
}

// Repaints the whole view: clears the surface, paints the current mode and shows the result.
// Handlers call it whenever a change cannot be shown by the partial painters.
void ViewPort::Redraw() {
  if (!CanDraw()) return;
  ClearCanvas(DrawSurface->Canvas(), Width(), Height(), mode_ != kAreasMode);
  DrawSurface->ReleaseCanvas();
  // Item 0 does not count as a vertex, so a list with Count() of 1 has nothing to paint. The flip
  // below still runs, and the view then shows just the cleared background.
  if (Document != nullptr && Document->Vertices().Count() > 1) {
    switch (mode_) {
      case kGeometryMode:
        DrawGeometry(false);
        break;
      case kMeshMode:
        DrawMesh(true);
        break;
      case kAreasMode:
        DrawAreas();
        break;
      case kPostProcessingMode:
        DrawPostProcessing();
        break;
      default:
        break;
    }
  }
  DrawSurface->Flip();
}

void ViewPort::ClearCanvas(QtCanvas& canvas, int width, int height, bool with_grid) {
  // Copy mode has to come first: white drawn in NotXor leaves the pixels as they were, so after a
  // drag the old picture would not be cleared.
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPen(kWhite, 1);
  canvas.SetBrush(kWhite, BrushStyle::Solid);
  canvas.Rectangle(0, 0, width, height);
  if (with_grid && mode_ != kAreasMode) DrawGrid(canvas, width, height);
}

// Draws the minor lines, the major lines over them and the axes last, so that the more important
// line wins where they coincide.
void ViewPort::DrawGrid(QtCanvas& canvas, int width, int height) {
  // One scale for both directions: the scales are equal after FitAll.
  const GridSteps steps = ComputeGridSteps(view_.ScaleX);
  const std::int32_t major = steps.MajorPixels;
  // Major lines pass through the axes (remainder with the dividend's sign).
  const std::int32_t off_x = WorldToPixelX(0) % major;
  const std::int32_t off_y = WorldToPixelY(0) % major;

  // Here s is the number of lines per pixel, so line l lies l / s pixels from the offset. Each
  // position is rounded on its own rather than by adding a rounded cell, so the error does not
  // grow across the view.
  const auto lines = [&](long double s, std::int32_t cell) {
    // Ten spare cells on each side cover an offset of nearly one major cell, which is ten minor
    // ones. For a width of 800, a minor cell of 10 and an offset of -95, l runs to 90 and the last
    // line falls at 805, past the right side.
    for (int l = -10; l <= width / cell + 10; ++l) {
      const std::int32_t x = off_x + RoundPixel(l / s);
      canvas.Line({x, 0}, {x, height});
    }
    for (int l = -10; l <= height / cell + 10; ++l) {
      const std::int32_t y = off_y + RoundPixel(l / s);
      canvas.Line({0, y}, {width, y});
    }
  };

  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenMode(PenMode::Copy);
  if (steps.MinorPixels > 3) {
    canvas.SetPen(MinorGridColor, 1);
    lines(steps.S, steps.MinorPixels);
  }
  // A tenth of the lines per pixel makes the cell ten times larger: S = 0.1 gives minor lines
  // every 10 pixels and major ones every 100.
  const long double major_s = steps.S / 10;
  canvas.SetPen(MajorGridColor, 1);
  lines(major_s, RoundPixel(1 / major_s));

  canvas.SetPen(AxisColor, 1);
  const std::int32_t axis_y = WorldToPixelY(0);
  const std::int32_t axis_x = WorldToPixelX(0);
  canvas.Line({0, axis_y}, {width, axis_y});
  canvas.Line({axis_x, 0}, {axis_x, height});
}

// Paints the edges, conditions, numbers and vertices in two passes over the lists, pass 0 for the
// other layers and pass 1 for the current one. With current_layer_only the first pass is left out,
// as DrawAreas needs over its filled areas.
void ViewPort::DrawGeometry(bool current_layer_only) {
  if (!CanDraw() || Document == nullptr) return;
  const Vertex_List& vertices = Document->Vertices();
  const Edge_List& edges = Document->Edges();
  DrawSurface->Canvas().SetPenWidth(1);
  // An edge belongs to the layer of its first end. If that end is missing the edge falls into the
  // pass of other layers, where DrawEdge skips it.
  const auto edge_on_layer = [&](const EdgeData& e) {
    const VertexData* first = VertexAt(vertices, e.V1);
    return first != nullptr && OnCurrentLayer(*first);
  };
  // Items of other layers first, so that the current layer lies on top.
  for (int pass = current_layer_only ? 1 : 0; pass < 2; ++pass) {
    const bool on_layer = pass == 1;
    for (int i = 1; i < edges.Count(); ++i)
      if (const EdgeData* e = edges.GetItem(i); e != nullptr && edge_on_layer(*e) == on_layer) DrawEdge(*e, vertices);
    // The conditions go over the edges but under the numbers and vertices. The mesh and areas
    // views also come through here and get none.
    if (on_layer && mode_ == kGeometryMode) DrawConditions();
    // After all of the pass's edges, so that none of them crosses a label; the
    // vertices' squares stay on top.
    if (ShowNumbers)
      for (int i = 1; i < edges.Count(); ++i)
        if (const EdgeData* e = edges.GetItem(i); e != nullptr && edge_on_layer(*e) == on_layer)
          DrawEdgeNumber(*e, i, vertices);
    for (int i = 1; i < vertices.Count(); ++i)
      if (const VertexData* v = vertices.GetItem(i); v != nullptr && OnCurrentLayer(*v) == on_layer)
        DrawVertex(*v, i, ShowNumbers);
  }
  DrawSurface->ReleaseCanvas();
}

// Draws the marks of the edges and then of the vertices, on the current layer only. It does not
// test the document or the canvas itself; DrawGeometry has done so before the call.
void ViewPort::DrawConditions() {
  const Vertex_List& vertices = Document->Vertices();
  const Edge_List& edges = Document->Edges();
  QtCanvas& canvas = DrawSurface->Canvas();
  for (int i = 1; i < edges.Count(); ++i) {
    const EdgeData* e = edges.GetItem(i);
    const VertexData* a = e != nullptr ? VertexAt(vertices, e->V1) : nullptr;
    const VertexData* b = e != nullptr ? VertexAt(vertices, e->V2) : nullptr;
    if (a == nullptr || b == nullptr || !OnCurrentLayer(*a)) continue;
    const EdgeConditions& c = e->Conditions;
    // The third point passed to the marks is the middle of the edge as drawn. For a curve with
    // ends at 0 and both controls at 8 this gives 48 / 8 = 6, while the middle of the chord would
    // be 0.
    const long double x = c.IsBezier ? (a->X + 3 * c.Ctrl1X + 3 * c.Ctrl2X + b->X) / 8 : (a->X + b->X) / 2;
    const long double y = c.IsBezier ? (a->Y + 3 * c.Ctrl1Y + 3 * c.Ctrl2Y + b->Y) / 8 : (a->Y + b->Y) / 2;
    DrawEdgeConditions(canvas, c, {WorldToPixelX(a->X), WorldToPixelY(a->Y)}, {WorldToPixelX(b->X), WorldToPixelY(b->Y)},
                       {WorldToPixelX(x), WorldToPixelY(y)}, edges.PhiLineColor);
  }
  for (int i = 1; i < vertices.Count(); ++i)
    if (const VertexData* v = vertices.GetItem(i); v != nullptr && OnCurrentLayer(*v))
      DrawVertexConditions(canvas, v->Attributes, {WorldToPixelX(v->X), WorldToPixelY(v->Y)});
}

// Draws a vertex as a filled square, with its number inside if asked. It sets the pen mode to
// copy, so a caller that paints in NotXor has to draw its lines before it draws any vertex.
void ViewPort::DrawVertex(const VertexData& vertex, int number, bool show_number) {
  if (!CanDraw()) return;
  QtCanvas& canvas = DrawSurface->Canvas();
  const Vertex_List* colours = Document != nullptr ? &Document->Vertices() : nullptr;
  const std::int32_t px = WorldToPixelX(vertex.X);
  const std::int32_t py = WorldToPixelY(vertex.Y);
  // Half the side of the square in pixels: with a number the square runs from px - 5 to px + 5,
  // without one from px - 2 to px + 2.
  const std::int32_t b = show_number ? 5 : 2;
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetPenMode(PenMode::Copy);
  // The selection colour is used only in the geometry view; in the others a marked vertex looks
  // like the rest.
  if (!vertex.Selected || mode_ != kGeometryMode) {
    const std::int32_t colour =
        OnCurrentLayer(vertex) ? (colours != nullptr ? colours->VertexColor : kBlack) : kOtherLayerColor;
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    canvas.Rectangle(px - b, py - b, px + b, py + b);
    canvas.FillRect(px - b, py - b, px + b, py + b);
  } else {
    const std::int32_t colour = colours != nullptr ? colours->SelectedVertexColor : 0x0000FF;
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    canvas.FillRect(px - b, py - b, px + b, py + b);
    canvas.Rectangle(px - b, py - b, px + b, py + b);
    if (vertex.NormalEdge != 0) {
      // A stub 10 pixels long along the normal of the edge the vertex is tied to.
      canvas.SetPenWidth(2);
      // The scale is world units per pixel, so multiplying by it keeps the stub the same length at
      // any zoom. At a scale of 0.02 and a normal of (1, 0) the tip lies 0.2 world units away,
      // which is 10 pixels.
      const long double tip_x = vertex.X + 10 * view_.ScaleX * vertex.Attributes.NormalX;
      const long double tip_y = vertex.Y + 10 * view_.ScaleY * vertex.Attributes.NormalY;
      canvas.Line({px, py}, {WorldToPixelX(tip_x), WorldToPixelY(tip_y)});
      // The width goes back to 1 because DrawEdge does not set it, and edges drawn later would
      // come out thick.
      canvas.SetPenWidth(1);
    }
  }
  if (show_number) {
    canvas.SetFontColor(colours != nullptr ? colours->NumberFontColor : kBlack);
    canvas.SetFontName("Courier");
    // The brush colour serves as the background of the number, so it is changed only after the
    // square has been filled.
    canvas.SetBrushColor(colours != nullptr ? colours->NumberBackColor : 0x00FFFF);
    const std::string text = std::to_string(number);
    const int tw = canvas.TextWidth(text);
    const int th = canvas.TextHeight(text);
    const int w = tw / 2;
    // Centres the text on the vertex. For a text 13 wide and 16 high w is 6: the x correction (12
    // - 13) / 2 truncates to 0 and gives px - 6, and the y correction (12 - 16) / 2 is -2 and
    // gives py - 8.
    canvas.TextOut(px - w + (2 * w - tw) / 2, py - w + (2 * w - th) / 2, text);
  }
}

// Draws one edge, straight or curved, in whatever pen mode the caller has set; the painters of a
// drag rely on this to draw and erase with the same call. The ends are looked up in the list
// passed in, so DrawMesh can give mesh nodes while the colours still come from the document's
// edges.
void ViewPort::DrawEdge(const EdgeData& edge, const Vertex_List& vertices) {
  if (!CanDraw() || Document == nullptr) return;
  const VertexData* a = VertexAt(vertices, edge.V1);
  const VertexData* b = VertexAt(vertices, edge.V2);
  if (a == nullptr || b == nullptr) return;
  QtCanvas& canvas = DrawSurface->Canvas();
  const Edge_List& colours = Document->Edges();
  // Only a marked edge in the geometry view gets the selection colour and, if it is a curve, its
  // control lines.
  const bool marked = edge.Selected && mode_ == kGeometryMode;
  const std::int32_t colour =
      marked ? colours.SelectedEdgeColor : (OnCurrentLayer(*a) ? colours.EdgeColor : kOtherLayerColor);
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  const PixelPoint p1{WorldToPixelX(a->X), WorldToPixelY(a->Y)};
  const PixelPoint p2{WorldToPixelX(b->X), WorldToPixelY(b->Y)};
  const EdgeConditions& c = edge.Conditions;
  if (!c.IsBezier) {
    canvas.Line(p1, p2);
    return;
  }
  const PixelPoint c1{WorldToPixelX(c.Ctrl1X), WorldToPixelY(c.Ctrl1Y)};
  const PixelPoint c2{WorldToPixelX(c.Ctrl2X), WorldToPixelY(c.Ctrl2Y)};
  canvas.PolyBezier(p1, c1, c2, p2);
  if (marked) {
    // Each control point is joined to its own end, the first to V1 and the second to V2, and shown
    // as a small circle 4 pixels across.
    canvas.SetPenColor(kControlPolygonColor);
    canvas.Line(p1, c1);
    canvas.Ellipse(c1.X - 2, c1.Y - 2, c1.X + 2, c1.Y + 2);
    canvas.Line(p2, c2);
    canvas.Ellipse(c2.X - 2, c2.Y - 2, c2.X + 2, c2.Y + 2);
  }
}

// Kept apart from DrawEdge so that DrawGeometry can write the numbers after all the lines of a
// pass.
void ViewPort::DrawEdgeNumber(const EdgeData& edge, int number, const Vertex_List& vertices) {
  if (!CanDraw() || Document == nullptr) return;
  const VertexData* a = VertexAt(vertices, edge.V1);
  const VertexData* b = VertexAt(vertices, edge.V2);
  if (a == nullptr || b == nullptr) return;
  // The chord's midpoint can lie far off a curved edge; the curve's point at
  // t = 1/2 is (V1 + 3 C1 + 3 C2 + V2) / 8.
  const EdgeConditions& c = edge.Conditions;
  const long double x = c.IsBezier ? (a->X + 3 * c.Ctrl1X + 3 * c.Ctrl2X + b->X) / 8 : (a->X + b->X) / 2;
  const long double y = c.IsBezier ? (a->Y + 3 * c.Ctrl1Y + 3 * c.Ctrl2Y + b->Y) / 8 : (a->Y + b->Y) / 2;
  const std::int32_t px = WorldToPixelX(x);
  const std::int32_t py = WorldToPixelY(y);
  QtCanvas& canvas = DrawSurface->Canvas();
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetFontColor(Document->Vertices().NumberFontColor);
  canvas.SetFontName("Courier");
  canvas.SetBrushColor(kEdgeNumberBackColor);
  const std::string text = std::to_string(number);
  canvas.TextOut(px - canvas.TextWidth(text) / 2, py - canvas.TextHeight(text) / 2, text);
}

// Paints the mesh over the geometry. Task class 0 shows mesh edges and nodes, class 1 shows the
// mesh fields of the current layer, and for another class the geometry is all there is.
void ViewPort::DrawMesh(bool clear_first) {
  if (!CanDraw() || Document == nullptr) return;
  if (clear_first) {
    ClearCanvas(DrawSurface->Canvas(), Width(), Height(), true);
    DrawGeometry(false);  // the geometry lies under the mesh
  }
  // Without a mesh the geometry painted above remains as the picture.
  if (!Document->Meshed()) return;
  try {
    if (Document->TaskClass() == 0) {
      const Vertex_List& nodes = Document->MeshVertices();
      const Edge_List& edges = Document->MeshEdges();
      // The edges come first so that the squares of the nodes cover the line ends.
      for (int i = 1; i < edges.Count(); ++i)
        if (const EdgeData* e = edges.GetItem(i)) DrawEdge(*e, nodes);
      for (int i = 1; i < nodes.Count(); ++i)
        if (const VertexData* v = nodes.GetItem(i)) DrawVertex(*v, i, ShowNumbers);
    } else if (Document->TaskClass() == 1) {
      Skew_fields& fields = Document->MeshFields();
      PushTransform(fields);
      fields.PaintOn(DrawSurface->Canvas(), Document->CurrentLayer());
    }
  } catch (const std::exception& e) {
    // The canvas is released before the error is raised, since nothing after that call can be
    // relied on to do it.
    DrawSurface->ReleaseCanvas();
    ThrowInternalError(std::string("Mesh painting failed: ") + e.what(), __FILE__, __LINE__);
  }
}

// Marks the seed point of each field with a black dot. Fields are counted from 0, unlike the
// vertex and edge lists.
void ViewPort::DrawSeedPoints(QtCanvas& canvas, Skew_fields& fields) {
  canvas.SetBrush(kBlack, BrushStyle::Solid);
  for (int i = 0; i < fields.Count(); ++i) {
    const Point3& seed = fields.GetItem(i)->SeedPoint();
    const std::int32_t x = WorldToPixelX(seed.x);
    const std::int32_t y = WorldToPixelY(seed.y);
    canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
  }
}

// Paints the filled areas, their seed points and then the outlines of the current layer. Both sets
// of fields get the transform, although only one of them is painted.
void ViewPort::DrawAreas() {
  if (!CanDraw() || Document == nullptr) return;
  Skew_fields& own = Document->Fields();
  Skew_fields* source = Document->SourceFields();
  PushTransform(own);
  if (source != nullptr) PushTransform(*source);
  ClearCanvas(DrawSurface->Canvas(), Width(), Height(), false);
  // Numbers never show over areas; the owner sets ShowNumbers before each redraw.
  const bool numbers = ShowNumbers;
  ShowNumbers = false;
  try {
    QtCanvas& canvas = DrawSurface->Canvas();
    // The source fields take precedence when the document has them; the seed points are then drawn
    // from the same set, so the dots match the fills.
    Skew_fields& painted = source != nullptr ? *source : own;
    painted.PaintOn(canvas, Document->CurrentLayer());
    DrawSeedPoints(canvas, painted);
    // With numbers switched on, the vertices of all layers are shown here as plain squares without
    // text.
    if (numbers) {
      const Vertex_List& vertices = Document->Vertices();
      for (int i = 1; i < vertices.Count(); ++i)
        if (const VertexData* v = vertices.GetItem(i)) DrawVertex(*v, i, false);
    }
  } catch (const std::exception&) {
    // A broken polygon must not hide the edges drawn over it.
  }
  // Stands outside the try block so that the outlines are drawn after a failure as well.
  // ShowNumbers is off by now, so DrawGeometry writes no numbers.
  DrawGeometry(true);
}

}  // namespace morvis
