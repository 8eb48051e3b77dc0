#pragma once
// The mapping between world coordinates of the document and pixels of a view:
// ScaleX, ScaleY world units per pixel, OriginX, OriginY the world point of
// pixel (-ShiftX, -ShiftY), ShiftX, ShiftY the scroll position. World Y grows
// upwards, pixel rows downwards. Arithmetic in 80-bit extended.
//
// The zoom, fit and centre operations are functions from one transform to the
// next, so the view port can hand every new value through its setters (which
// pass them on to the area polygons).
#include <cstdint>
#include <optional>

namespace morvis {

class Vertex_List;

struct ViewTransform {
  long double ScaleX = 1;
  long double ScaleY = 1;
  long double OriginX = 0;
  long double OriginY = 0;
  std::int32_t ShiftX = 0;
  std::int32_t ShiftY = 0;

  /// (px + ShiftX)·ScaleX + OriginX.
  long double PixelToWorldX(std::int32_t px) const;
  /// OriginY - (py + ShiftY)·ScaleY.
  long double PixelToWorldY(std::int32_t py) const;
  /// Round((x - OriginX)/ScaleX - ShiftX); 0 when |ScaleX| is below the
  /// geometric tolerance or the pixel does not fit 32 bits.
  std::int32_t WorldToPixelX(long double x) const;
  /// Round((OriginY - y)/ScaleY - ShiftY); 0 in the same cases.
  std::int32_t WorldToPixelY(long double y) const;
};

/// Scales divided by 1.5, then the origin moved to the world point of pixel
/// (Round(W/6), Round(H/6)) under the new scales and the old shifts; shifts 0.
/// std::range_error when W/6 or H/6 does not round into 32 bits.
ViewTransform ZoomedIn(const ViewTransform& view, int width, int height);
/// The exact inverse of ZoomedIn for shifts 0: origin to the world point of
/// pixel (Round(-W/6), Round(-H/6)) under the old scales, then scales times 1.5.
ViewTransform ZoomedOut(const ViewTransform& view, int width, int height);
/// Margins of a fitted drawing: room for the condition labels beside its
/// outer edges (a label of a dozen characters beside a vertical edge, a line
/// of text above or below a horizontal one).
inline constexpr int kFitMarginX = 90;
inline constexpr int kFitMarginY = 30;

/// The box of the vertices 1..Count-1 (all heights) fitted into W x H less
/// the margins (kFitMarginX, kFitMarginY at each side, at most a sixth of W
/// and H), centred; shifts 0. Nothing when dx + dy is within
/// the geometric tolerance, and nothing for a view without area (W or H not
/// positive), which would leave no finite scale.
std::optional<ViewTransform> FittedTo(const ViewTransform& view, const Vertex_List& vertices, int width,
                                      int height);
/// Whether the vertices 1..Count-1 span anything FittedTo would fit (their
/// box wider than the geometric tolerance), whatever the view's size.
bool HasDrawing(const Vertex_List& vertices);
/// Origin (0, 0) and shifts (-W) div 2, (-H) div 2: world (0, 0) at the centre.
ViewTransform CentredOrigin(const ViewTransform& view, int width, int height);

}  // namespace morvis
