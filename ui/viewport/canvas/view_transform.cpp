#include "ui/viewport/canvas/view_transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/containers/vertex_list.h"
#include "ui/viewport/canvas/pixel_round.h"

namespace morvis {

namespace {

std::int32_t PixelOrZero(long double value) {
  try {
    return RoundPixel(value);
  } catch (const std::range_error&) {
    return 0;
  }
}

}  // namespace

long double ViewTransform::PixelToWorldX(std::int32_t px) const {
  return (static_cast<long double>(px) + ShiftX) * ScaleX + OriginX;
}

long double ViewTransform::PixelToWorldY(std::int32_t py) const {
  return OriginY - (static_cast<long double>(py) + ShiftY) * ScaleY;
}

std::int32_t ViewTransform::WorldToPixelX(long double x) const {
  if (std::fabs(ScaleX) < GeometryTolerance()) return 0;
  return PixelOrZero((x - OriginX) / ScaleX - ShiftX);
}

std::int32_t ViewTransform::WorldToPixelY(long double y) const {
  if (std::fabs(ScaleY) < GeometryTolerance()) return 0;
  return PixelOrZero((OriginY - y) / ScaleY - ShiftY);
}

ViewTransform ZoomedIn(const ViewTransform& view, int width, int height) {
  ViewTransform next = view;
  next.ScaleX = view.ScaleX / 1.5L;
  next.ScaleY = view.ScaleY / 1.5L;
  next.OriginX = next.PixelToWorldX(RoundPixel(width / 6.0L));
  next.OriginY = next.PixelToWorldY(RoundPixel(height / 6.0L));
  next.ShiftX = 0;
  next.ShiftY = 0;
  return next;
}

ViewTransform ZoomedOut(const ViewTransform& view, int width, int height) {
  ViewTransform next = view;
  next.OriginX = view.PixelToWorldX(RoundPixel(-width / 6.0L));
  next.OriginY = view.PixelToWorldY(RoundPixel(-height / 6.0L));
  next.ScaleX = view.ScaleX * 1.5L;
  next.ScaleY = view.ScaleY * 1.5L;
  next.ShiftX = 0;
  next.ShiftY = 0;
  return next;
}

namespace {

struct DrawingBox {
  long double min_x = 1e200L, min_y = 1e200L, max_x = -1e200L, max_y = -1e200L;

  explicit DrawingBox(const Vertex_List& vertices) {
    for (int i = 1; i < vertices.Count(); ++i) {
      const VertexData* v = vertices.GetItem(i);
      if (v == nullptr) continue;
      min_x = std::min(min_x, v->X);
      max_x = std::max(max_x, v->X);
      min_y = std::min(min_y, v->Y);
      max_y = std::max(max_y, v->Y);
    }
  }
  long double Dx() const { return std::fabs(max_x - min_x); }
  long double Dy() const { return std::fabs(max_y - min_y); }
  // No vertex leaves the start values in place: dx + dy is then huge but the
  // box is empty, so it is nothing to fit as well.
  bool Spans() const { return min_x <= max_x && Dx() + Dy() > GeometryTolerance(); }
};

}  // namespace

bool HasDrawing(const Vertex_List& vertices) { return DrawingBox(vertices).Spans(); }

std::optional<ViewTransform> FittedTo(const ViewTransform& view, const Vertex_List& vertices, int width,
                                      int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const DrawingBox box(vertices);
  if (!box.Spans()) return std::nullopt;
  const long double min_x = box.min_x, max_x = box.max_x, min_y = box.min_y, max_y = box.max_y;
  const long double dx = box.Dx(), dy = box.Dy();
  // Room at every edge for the condition labels drawn beside the drawing's
  // outer edges (wider beside a vertical edge, where a label lies across),
  // but never more than a sixth of the view.
  const long double margin_x = std::min<long double>(kFitMarginX, width / 6.0L);
  const long double margin_y = std::min<long double>(kFitMarginY, height / 6.0L);
  const long double scale = std::max(dx / (width - 2 * margin_x), dy / (height - 2 * margin_y));
  ViewTransform next = view;
  next.ScaleX = scale;
  next.ScaleY = scale;
  // The box in the middle of the view.
  next.OriginX = (min_x + max_x) / 2 - width / 2.0L * scale;
  next.OriginY = (min_y + max_y) / 2 + height / 2.0L * scale;
  next.ShiftX = 0;
  next.ShiftY = 0;
  return next;
}

ViewTransform CentredOrigin(const ViewTransform& view, int width, int height) {
  ViewTransform next = view;
  next.OriginX = 0;
  next.OriginY = 0;
  next.ShiftX = (-width) / 2;  // truncates toward zero
  next.ShiftY = (-height) / 2;
  return next;
}

}  // namespace morvis
