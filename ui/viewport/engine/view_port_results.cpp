// The post-processing view of the view port: a nodal result of the 6-node
// mesh as colour bands, on the undeformed or the deformed mesh, with
// isolines, displacement arrows, marks at the minimum and maximum, and the
// overlays of the deformed mesh, the mesh and the geometry.
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/document/project/model_units.h"
#include "kernel/global/internal_error.h"
#include "kernel/global/view_options.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "ui/viewport/shading/band_shading.h"
#include "ui/viewport/shading/colour_scale.h"
#include "ui/viewport/document/view_document.h"
#include "ui/viewport/engine/view_port.h"

namespace morvis {
namespace {

// The element painted between progress reports.
constexpr int kProgressEvery = 11;
// Marks at the extremes: half size in pixels.
constexpr int kMarkHalf = 3;
constexpr std::int32_t kVectorColour = 0x0000FF;  // red

// The record of mesh node i, or nullptr for a bad index or an empty entry.
const VertexData* NodeAt(const Vertex_List& nodes, int i) {
  return (i >= 1 && i < nodes.Count()) ? nodes.GetItem(i) : nullptr;
}

QImage::Format BitmapFormat(std::int32_t bits_per_pixel, QImage::Format current) {
  switch (bits_per_pixel) {
    case 32: return QImage::Format_RGB32;
    case 16: return QImage::Format_RGB16;
    case 8: return QImage::Format_RGB444;  // the coarsest colour format the painter draws into
    default: return current == QImage::Format_Invalid ? QImage::Format_RGB32 : current;
  }
}

}  // namespace

long double ViewPort::DeformationFactor(long double x) const {
  if (Document == nullptr) return 1.0L;
  const Vertex_List& nodes = Document->MeshVertices();
  long double a = -1e-200L, b = -1e-200L;
  for (int i = 1; i < nodes.Count(); ++i) {
    const VertexData* node = nodes.GetItem(i);
    if (node == nullptr) continue;
    a = std::max(a, std::fabs(node->Results[0]));
    b = std::max(b, std::fabs(node->Results[1]));
  }
  const long double d = std::max(a, b) / view_.ScaleX;  // the largest component in pixels
  if (d == 0) return 1.0L;
  const std::uint8_t task = ViewOptions().TaskType;
  if (task == 3 || task == 4) return 50 * std::sin(std::numbers::pi_v<long double> * x / 50) / d;
  return x / (2 * d);
}

void ViewPort::DrawPostProcessing() {
  if (!CanDraw() || Document == nullptr) return;
  ClearCanvas(DrawSurface->Canvas(), Width(), Height(), true);
  if (!Document->HasResults()) {
    // No result (a failed solve): no scale of an earlier one beside the empty view.
    if (ShowColorScale && LegendImage != nullptr) LegendImage->fill(Qt::white);
    return;
  }
  const ViewOptionsRecord& options = ViewOptions();
  if (options.DeformChart || !options.ShowDeform) DrawResultBands();
  if (!options.DeformChart && options.ShowDeform) ClearCanvas(DrawSurface->Canvas(), Width(), Height(), true);
  if (options.Deform_FE) DrawDeformedMesh(false);
  if (options.Chart_FE) DrawMesh(false);
  if (options.ShowSource) DrawGeometry(false);
  DrawSurface->ReleaseCanvas();
}

bool ViewPort::ShadePointOf(int node, long double factor, int slot, TShadePoint& point) const {
  const VertexData* v = NodeAt(Document->MeshVertices(), node);
  if (v == nullptr) return false;
  point.X = WorldToPixelX(v->X + factor * v->Results[0]);
  point.Y = WorldToPixelY(v->Y + factor * v->Results[1]);
  point.Value = v->Results[static_cast<size_t>(slot)];
  return true;
}

void ViewPort::ShadeElement(const ElementData& element, const BandTable& bands, long double factor, int slot) {
  const ViewOptionsRecord& options = ViewOptions();
  const auto shade = [&](int n1, int n2, int n3) {
    try {
      TShadePoint p[3];
      if (!ShadePointOf(n1, factor, slot, p[0]) || !ShadePointOf(n2, factor, slot, p[1]) ||
          !ShadePointOf(n3, factor, slot, p[2]))
        return;
      if (options.UseOpenGL) {
        // The smooth path counts rows from the bottom.
        for (TShadePoint& q : p) q.Y = ResultBitmap.height() - q.Y;
        shading_.ShadeTriangle(p[0], p[1], p[2], gl_bands_);
      } else {
        ShadeTriangleBitmap(ResultBitmap, p[0], p[1], p[2], bands, kLastBand, options.InterpolationRule);
      }
    } catch (const std::exception&) {
      // One bad sub-triangle must not cost the rest of the picture.
    }
  };
  if (element.M1 == 0 || element.M2 == 0 || element.M3 == 0) {
    shade(element.N1, element.N2, element.N3);  // a 3-node element: its own triangle
    return;
  }
  shade(element.N1, element.M1, element.M3);
  shade(element.N2, element.M1, element.M2);
  shade(element.N3, element.M2, element.M3);
  shade(element.M1, element.M2, element.M3);
}

void ViewPort::ElementIsolines(const ElementData& element, const IsolineTable& levels, long double factor, int slot) {
  TShadePoint p[3];
  if (!ShadePointOf(element.N1, factor, slot, p[0]) || !ShadePointOf(element.N2, factor, slot, p[1]) ||
      !ShadePointOf(element.N3, factor, slot, p[2]))
    return;
  DrawIsolines(ResultBitmap, p[0], p[1], p[2], levels, kIsolineCount);
}

void ViewPort::PrepareResultBitmap() {
  const QImage::Format format = BitmapFormat(ViewOptions().BitsPerPixel, ResultBitmap.format());
  if (ResultBitmap.width() != Width() || ResultBitmap.height() != Height() || ResultBitmap.format() != format)
    ResultBitmap = QImage(Width(), Height(), format);
  QtCanvas canvas(ResultBitmap);
  ClearCanvas(canvas, ResultBitmap.width(), ResultBitmap.height(), true);
}

void ViewPort::DrawVectorField() {
  const long double factor = DeformationFactor(40);
  const Vertex_List& nodes = Document->MeshVertices();
  QtCanvas canvas(ResultBitmap);
  canvas.SetPen(kVectorColour, 1);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenMode(PenMode::NotXor);
  const auto line = [&](long double x1, long double y1, long double x2, long double y2) {
    canvas.Line({WorldToPixelX(x1), WorldToPixelY(y1)}, {WorldToPixelX(x2), WorldToPixelY(y2)});
  };
  for (int i = 1; i < nodes.Count(); ++i) {
    const VertexData* node = nodes.GetItem(i);
    if (node == nullptr) continue;
    const long double x = node->X, y = node->Y;
    const long double fu = factor * node->Results[0], fv = factor * node->Results[1];
    const long double tip_x = x + fu, tip_y = y + fv;
    line(x, y, tip_x, tip_y);
    // Barbs from three quarters along the shaft, a twentieth of its length aside.
    line(x - 2 * fv / 40 + 0.75L * fu, y + 2 * fu / 40 + 0.75L * fv, tip_x, tip_y);
    line(x + 2 * fv / 40 + 0.75L * fu, y - 2 * fu / 40 + 0.75L * fv, tip_x, tip_y);
  }
}

void ViewPort::DrawExtremeMarks(int min_vertex, int max_vertex, long double factor) {
  TShadePoint low, high;
  if (!ShadePointOf(min_vertex, factor, 0, low) || !ShadePointOf(max_vertex, factor, 0, high)) return;
  QtCanvas canvas(ResultBitmap);
  canvas.SetBrush(kBlack, BrushStyle::Solid);
  canvas.SetPen(kWhite, 1);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenMode(PenMode::Xor);
  canvas.Ellipse(low.X - kMarkHalf, low.Y - kMarkHalf, low.X + kMarkHalf, low.Y + kMarkHalf);
  canvas.Line({high.X - kMarkHalf, high.Y - kMarkHalf}, {high.X + kMarkHalf, high.Y + kMarkHalf});
  canvas.Line({high.X - kMarkHalf, high.Y + kMarkHalf}, {high.X + kMarkHalf, high.Y - kMarkHalf});
  canvas.SetPenMode(PenMode::Copy);
}

void ViewPort::DrawResultBands() {
  if (!CanDraw() || Document == nullptr) return;
  if (!Document->Meshed()) {
    ClearCanvas(DrawSurface->Canvas(), Width(), Height(), true);
    return;
  }
  const Vertex_List& nodes = Document->MeshVertices();
  if (nodes.Count() <= 1) return;
  const ViewOptionsRecord& options = ViewOptions();
  const int slot = std::min<int>(options.ResultSlot, kResultCount - 1);

  // Only where the quantity is an unknown: elsewhere its zeros would take
  // a colour of the scale (and widen it) though nothing was solved there.
  ResultFieldScope range = ResultScope();
  // A field uniform up to round-off is one colour with one label: bands over
  // its last digits would paint noise as structure. Collapsed onto its
  // maximum, every value lies at or below the one band and takes its colour.
  if (IsUniformField(range.min, range.max)) range.min = range.max;
  BandTable bands;
  BuildBandTable(bands, range.min, range.max);
  IsolineTable levels{};
  if (options.ShowIsolines) BuildIsolineLevels(levels, kIsolineCount, range.min, range.max);
  DrawSurface->ReleaseCanvas();
  if (options.UseOpenGL) MakeGLBandTable(bands, gl_bands_);
  if (ShowColorScale && LegendImage != nullptr && options.ShowScale) {
    // The vertices hold metres; the scale reads lengths in the project's unit.
    // Colours do not depend on the unit, so only the labels are converted.
    const long double unit = ResultUnitFactor(slot, Document->LengthUnitFactor());
    BandTable labels;
    BuildBandTable(labels, range.min * unit, range.max * unit);
    DrawColorScale(*LegendImage, labels, {options.UseOpenGL, options.ShadingMode});
  }

  const Element_List_Old& elements = Document->MeshElements();
  const int count = elements.Count() - 1;
  if (count <= 0) return;
  const long double factor = options.ShowDeform ? DeformationFactor(options.DeformZoom) : 0;
  PrepareResultBitmap();

  const auto painted = [&](int e) {
    return static_cast<size_t>(e) < range.painted.size() && range.painted[static_cast<size_t>(e)];
  };
  const auto each_element = [&](const auto& paint) {
    for (int e = 1; e <= count; ++e)
      if (const ElementData* element = elements.GetItem(e); element != nullptr && painted(e)) paint(*element, e);
  };
  const auto fill_neutral = [&] {
    if (!range.any_neutral) return;
    for (int e = 1; e <= count; ++e)
      if (const ElementData* element = elements.GetItem(e); element != nullptr && !painted(e))
        FillNeutralElement(*element, factor);
  };
  if (options.UseOpenGL) {
    try {
      shading_.Allocate(count, options.ShadingMode);
      each_element([&](const ElementData& element, int) { ShadeElement(element, bands, factor, slot); });
      shading_.Draw(ResultBitmap);
      fill_neutral();
      if (options.ShowIsolines)
        each_element([&](const ElementData& element, int) { ElementIsolines(element, levels, factor, slot); });
    } catch (const std::exception& error) {
      DrawSurface->ReleaseCanvas();
      ThrowInternalError(std::string("Result shading failed: ") + error.what(), __FILE__, __LINE__);
    }
  } else {
    fill_neutral();
    // Isolines right after their own element, so later elements may cover them.
    each_element([&](const ElementData& element, int e) {
      ShadeElement(element, bands, factor, slot);
      if (options.ShowIsolines) ElementIsolines(element, levels, factor, slot);
      if (e % kProgressEvery == 0 && OnPaintProgress) OnPaintProgress(e, count);
    });
  }

  if (options.ShowVectorResults) DrawVectorField();
  try {
    if (range.any_painted) DrawExtremeMarks(range.min_vertex, range.max_vertex, factor);
  } catch (const std::exception&) {
    // The marks are a help, not the picture.
  }
  if (!options.UseOpenGL && OnPaintProgress) OnPaintProgress(-1, count);
  DrawSurface->Canvas().Painter().drawImage(0, 0, ResultBitmap);
  DrawSurface->ReleaseCanvas();
}

ResultFieldScope ViewPort::ResultScope() const {
  if (Document == nullptr) return {};
  const int slot = std::min<int>(ViewOptions().ResultSlot, kResultCount - 1);
  return FindResultFieldScope(Document->MeshVertices(), Document->MeshElements(), Document->Areas(), slot);
}

void ViewPort::FillNeutralElement(const ElementData& element, long double factor) {
  // The element's outline through its mid-edge nodes (corners alone for a
  // 3-node element).
  const bool six = element.M1 != 0 && element.M2 != 0 && element.M3 != 0;
  const std::vector<int> outline =
      six ? std::vector<int>{element.N1, element.M1, element.N2, element.M2, element.N3, element.M3}
          : std::vector<int>{element.N1, element.N2, element.N3};
  std::vector<PixelPoint> polygon;
  for (int n : outline) {
    TShadePoint p;
    if (!ShadePointOf(n, factor, 0, p)) return;
    polygon.push_back({p.X, p.Y});
  }
  QtCanvas canvas(ResultBitmap);
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPen(kNeutralAreaColour, 1);
  canvas.SetBrush(kNeutralAreaColour, BrushStyle::Solid);
  canvas.Polygon(polygon);
}

void ViewPort::DrawDeformedMesh(bool clear_first) {
  if (!CanDraw() || Document == nullptr) return;
  QtCanvas& canvas = DrawSurface->Canvas();
  if (clear_first) ClearCanvas(canvas, Width(), Height(), true);
  const Vertex_List& nodes = Document->MeshVertices();
  if (nodes.Count() <= 1) return;
  const long double factor = DeformationFactor(ViewOptions().DeformZoom);
  const auto displaced = [&](const VertexData& v) {
    return PixelPoint{WorldToPixelX(v.X + factor * v.Results[0]), WorldToPixelY(v.Y + factor * v.Results[1])};
  };
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPen(Document->Edges().EdgeColor, 1);
  const Edge_List& edges = Document->MeshEdges();
  for (int i = 1; i < edges.Count(); ++i) {
    const EdgeData* edge = edges.GetItem(i);
    if (edge == nullptr) continue;
    const VertexData* a = NodeAt(nodes, edge->V1);
    const VertexData* b = NodeAt(nodes, edge->V2);
    if (a != nullptr && b != nullptr) canvas.Line(displaced(*a), displaced(*b));
  }
  for (int i = 1; i < nodes.Count(); ++i) {
    const VertexData* node = nodes.GetItem(i);
    if (node == nullptr) continue;
    VertexData moved = *node;  // the node's square and number where the node went
    moved.X += factor * node->Results[0];
    moved.Y += factor * node->Results[1];
    DrawVertex(moved, i, ShowNumbers);
  }
}

}  // namespace morvis
