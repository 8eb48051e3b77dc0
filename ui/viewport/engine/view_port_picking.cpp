// The view port's hit tests (which key point, mesh node or edge lies under a
// pixel) and the partial painters that show a key point or an edge moving.
#include <cstdlib>
#include <exception>
#include <utility>

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "ui/viewport/canvas/qt_canvas.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// The two edges have an end in common (an edge shares its ends with itself).
bool SharesAnEnd(const EdgeData& a, const EdgeData& b) {
  return a.V1 == b.V1 || a.V1 == b.V2 || a.V2 == b.V1 || a.V2 == b.V2;
}

}  // namespace

// Decides which points the mouse may pick. Task class 0 allows every point, class 1 only those on
// the current layer, and any other class none, so in that case the vertex searches find nothing.
bool ViewPort::Candidate(const VertexData& vertex) const {
  if (Document == nullptr) return false;
  switch (Document->TaskClass()) {
    case 0: return true;
    case 1: return OnCurrentLayer(vertex);
    default: return false;
  }
}

// ---------------------------------------------------------------- hit tests

int ViewPort::FindVertexAt(std::int32_t x, std::int32_t y, std::int32_t tolerance) const {
  // The hit area is a square around the cursor: with a tolerance of 5 and x = 100, points drawn at
  // pixels 95 to 105 qualify. Where several do, the one with the lowest index wins, not the
  // nearest.
  if (Document == nullptr) return -1;
  const Vertex_List& vertices = Document->Vertices();
  for (int i = 1; i < vertices.Count(); ++i) {
    const VertexData* v = vertices.GetItem(i);
    if (v == nullptr || !Candidate(*v)) continue;
    if (std::abs(WorldToPixelX(v->X) - x) <= tolerance && std::abs(WorldToPixelY(v->Y) - y) <= tolerance) return i;
  }
  return -1;
}

// The same test as FindVertexAt on the nodes of the mesh, so the index returned is valid only in
// the list of mesh vertices.
int ViewPort::FindMeshVertexAt(std::int32_t x, std::int32_t y, std::int32_t tolerance) const {
  if (Document == nullptr) return -1;
  const Vertex_List& nodes = Document->MeshVertices();
  for (int i = 1; i < nodes.Count(); ++i) {
    const VertexData* v = nodes.GetItem(i);
    if (v == nullptr || !Candidate(*v)) continue;
    if (std::abs(WorldToPixelX(v->X) - x) <= tolerance && std::abs(WorldToPixelY(v->Y) - y) <= tolerance) return i;
  }
  return -1;
}

// Here the tolerance and the point are in world units, so unlike FindVertexAt the answer does not
// depend on the zoom.
int ViewPort::FindVertexNear(long double tolerance, long double x, long double y) const {
  if (Document == nullptr) return -1;
  const Vertex_List& vertices = Document->Vertices();
  for (int i = 1; i < vertices.Count(); ++i) {
    const VertexData* v = vertices.GetItem(i);
    if (v == nullptr || !Candidate(*v)) continue;
    if (std::abs(v->X - x) <= tolerance && std::abs(v->Y - y) <= tolerance) return i;
  }
  return -1;
}

// Tests the edges in pixels and returns the first one near the cursor, or -1. Since the lowest
// index wins, where edges cross or overlap the later one cannot be picked at that spot.
int ViewPort::FindEdgeAt(std::int32_t x, std::int32_t y, std::int32_t tolerance) const {
  if (Document == nullptr) return -1;
  try {
    const Vertex_List& vertices = Document->Vertices();
    const Edge_List& edges = std::as_const(Document->Edges());
    for (int i = 1; i < edges.Count(); ++i) {
      const EdgeData* e = edges.GetItem(i);
      // Both ends are checked against the list before they are fetched, so an edge with a dangling
      // index is passed over and the search goes on.
      if (e == nullptr || e->V1 < 0 || e->V2 < 0 || e->V1 >= vertices.Count() || e->V2 >= vertices.Count()) continue;
      const VertexData* a = vertices.GetItem(e->V1);
      const VertexData* b = vertices.GetItem(e->V2);
      if (a == nullptr || b == nullptr) continue;
      const EdgeConditions& c = e->Conditions;
      // A straight edge is offered only if its first end is a candidate, so for task class 1 it
      // must start on the current layer.
      if (c.IsBezier) {
        // A curve is picked whatever its layer.
        if (IsPointNearBezier({x, y}, PixelOf(a->X, a->Y), PixelOf(b->X, b->Y), PixelOf(c.Ctrl1X, c.Ctrl1Y),
                              PixelOf(c.Ctrl2X, c.Ctrl2Y), c.ApproxStep, tolerance))
          return i;
      } else if (Candidate(*a) && IsPointNearLine(x, y, tolerance, PixelOf(a->X, a->Y), PixelOf(b->X, b->Y))) {
        return i;
      }
    }
  } catch (const std::exception&) {
    // A test that fails inside answers "none".
  }
  return -1;
}

// ---------------------------------------------------------------- partial painters

void ViewPort::DrawVertexStatic(int v) {
  if (!CanDraw() || Document == nullptr) return;
  const Vertex_List& vertices = Document->Vertices();
  const Edge_List& edges = std::as_const(Document->Edges());
  // DrawEdge keeps the mode it finds, so copy mode has to be set here for the fixed edges to be
  // painted solidly.
  DrawSurface->Canvas().SetPenMode(PenMode::Copy);
  for (int i = 1; i < edges.Count(); ++i)
    if (const EdgeData* e = edges.GetItem(i); e != nullptr && e->V1 != v && e->V2 != v) DrawEdge(*e, vertices);
  for (int i = 1; i < vertices.Count(); ++i)
    if (const VertexData* p = vertices.GetItem(i); p != nullptr && i != v) DrawVertex(*p, i, false);
}

// Draws the edges that end in v in NotXor, so a second call with the same coordinates removes
// them. The dragged point gets no square of its own; during the drag only its edges show where it
// is.
void ViewPort::DrawVertexMoving(int v, bool show_number) {
  if (!CanDraw() || Document == nullptr) return;
  const Vertex_List& vertices = Document->Vertices();
  const Edge_List& edges = std::as_const(Document->Edges());
  DrawSurface->Canvas().SetPenMode(PenMode::NotXor);
  // All moving edges have to be drawn before the first vertex, because DrawVertex switches the pen
  // to copy mode and an edge drawn after it could not be erased by drawing it again.
  for (int i = 1; i < edges.Count(); ++i)
    if (const EdgeData* e = edges.GetItem(i); e != nullptr && (e->V1 == v || e->V2 == v)) DrawEdge(*e, vertices);
  // DrawVertex paints in copy mode: the squares the moving lines crossed come back.
  for (int i = 1; i < vertices.Count(); ++i)
    if (const VertexData* p = vertices.GetItem(i); p != nullptr && i != v) DrawVertex(*p, i, show_number);
  // Later drawing expects copy mode, and with no other vertices the loop above would leave NotXor
  // set.
  DrawSurface->Canvas().SetPenMode(PenMode::Copy);
}

// The counterpart of DrawVertexStatic for a dragged edge. The edges joined to it are left out too,
// since one of their ends moves with it.
void ViewPort::DrawEdgeStatic(int e) {
  if (!CanDraw() || Document == nullptr) return;
  const Vertex_List& vertices = Document->Vertices();
  const Edge_List& edges = std::as_const(Document->Edges());
  // An index outside the list falls back to item 0, and nothing is painted if that item is empty.
  const EdgeData* moved = e >= 0 && e < edges.Count() ? edges.GetItem(e) : edges.GetItem(0);
  if (moved == nullptr) return;
  DrawSurface->Canvas().SetPenMode(PenMode::Copy);
  for (int i = 1; i < edges.Count(); ++i) {
    const EdgeData* other = edges.GetItem(i);
    // The dragged edge shares its ends with itself, so this one test leaves it out together with
    // its neighbours.
    if (other != nullptr && !SharesAnEnd(*other, *moved)) DrawEdge(*other, vertices);
  }
  for (int i = 1; i < vertices.Count(); ++i)
    if (const VertexData* p = vertices.GetItem(i); p != nullptr && i != moved->V1 && i != moved->V2)
      DrawVertex(*p, i, false);
}

// Draws or erases the dragged edge and the edges joined to it, which stretch as their shared end
// moves. MouseMove calls it before and after it changes the coordinates, as it does
// DrawVertexMoving.
void ViewPort::DrawEdgeMoving(int e, bool show_number) {
  if (!CanDraw() || Document == nullptr) return;
  const Vertex_List& vertices = Document->Vertices();
  const Edge_List& edges = std::as_const(Document->Edges());
  const EdgeData* moved = e >= 0 && e < edges.Count() ? edges.GetItem(e) : edges.GetItem(0);
  if (moved == nullptr) return;
  QtCanvas& canvas = DrawSurface->Canvas();
  canvas.SetPenMode(PenMode::NotXor);
  // This loop takes exactly the edges that DrawEdgeStatic leaves out. If the two tests differed,
  // an edge would be missing from the picture or would leave its old line behind.
  for (int i = 1; i < edges.Count(); ++i) {
    if (const EdgeData* other = edges.GetItem(i); other != nullptr && SharesAnEnd(*other, *moved))
      DrawEdge(*other, vertices);
  }
  // The fixed points are drawn again after the lines to repair squares that the lines crossed; the
  // two ends of the dragged edge have none during the drag.
  for (int i = 1; i < vertices.Count(); ++i)
    if (const VertexData* p = vertices.GetItem(i); p != nullptr && i != moved->V1 && i != moved->V2)
      DrawVertex(*p, i, show_number);
  canvas.SetPenMode(PenMode::Copy);
}

}  // namespace morvis
