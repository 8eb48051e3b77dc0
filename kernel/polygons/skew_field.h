#pragma once
// Skew_field: one area polygon of a Skew_fields list. SFPolygon is a closed
// contour of model edges around an area's seed point; SFTriangle one triangle
// of the layered mesh. Vertices and Edges describe the same closed contour:
// vertex k is the first vertex of edge k, and the last edge ends at vertex 0.
// Fields of different heights (SeedPoint z) never interact.
//
// The field operations report failures through ErrorCode and ErrorText
// (0 none, 1 method not available, 3 vertex not in the model, 4 standard
// error) instead of raising.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/global/point3.h"
#include "kernel/lists/geometry/picking.h"
#include "kernel/lists/containers/simple_edge_list.h"
#include "kernel/lists/containers/simple_vertex_list.h"
#include "kernel/polygons/canvas.h"

namespace morvis {

class Skew_fields;

inline constexpr std::int32_t kFieldDefaultColor = 0x808080;

class Skew_field {
 public:
  Skew_field(Skew_fields* owner, std::int32_t layer);
  virtual ~Skew_field() = default;
  Skew_field(const Skew_field&) = delete;
  Skew_field& operator=(const Skew_field&) = delete;

  std::int32_t ErrorCode = 0;
  std::string ErrorText;

  Skew_fields* Owner() const { return owner_; }
  std::uint8_t Selected() const { return selected_; }
  std::uint8_t Flag21() const { return flag21_; }
  /// The own colour (used when the field has no area).
  std::int32_t Color() const { return color_; }
  std::int32_t AreaIndex() const { return area_index_; }
  std::int32_t Level() const { return level_; }
  std::uint8_t IsHole() const { return is_hole_; }
  std::uint8_t Flag() const { return flag_; }
  std::uint8_t MeshField() const { return mesh_field_; }
  const Point3& SeedPoint() const { return seed_point_; }
  std::int32_t Layer() const { return layer_; }
  std::uint8_t Mark() const { return mark_; }
  std::int32_t ParentIndex() const { return parent_index_; }
  const Point3& Normal() const { return normal_; }
  long double Factor() const { return factor_; }
  Simple_VertexList& Vertices() { return vertices_; }
  const Simple_VertexList& Vertices() const { return vertices_; }
  Simple_EdgeList& Edges() { return edges_; }
  const Simple_EdgeList& Edges() const { return edges_; }

  /// The colour of its area when AreaIndex > 0, else its own colour.
  std::int32_t GetColor() const;
  /// Sets the own colour and, when AreaIndex > 0, that of its area.
  void SetColor(std::int32_t color);
  /// Sets IsHole and, when AreaIndex > 0, the hole flag of its area.
  void SetHole(std::uint8_t hole);
  /// Links the field to area i and takes the area's colour and hole flag;
  /// -1 unlinks. An i that is not an area of the owner is refused (error 4).
  void SetAreaIndex(std::int32_t i);
  /// Sets the seed point and, when AreaIndex > 0, its area's seed point.
  void SetSeedPoint(const Point3& point);
  void SetLevel(std::int32_t value) { level_ = value; }
  void SetLayer(std::int32_t value) { layer_ = value; }
  void SetMark(std::uint8_t value) { mark_ = value; }
  void SetFlag(std::uint8_t value) { flag_ = value; }
  void SetFlag21(std::uint8_t value) { flag21_ = value; }
  void SetSelected(std::uint8_t value) { selected_ = value; }
  void SetParentIndex(std::int32_t value) { parent_index_ = value; }
  void SetFactor(long double value) { factor_ = value; }

  virtual void Assign(const Skew_field* source);
  virtual void SetMeshField(std::uint8_t flag);
  /// Rebuild(value), then RebuildParam := value.
  virtual void SetLevelAndUpdate(std::int32_t value);
  virtual void Rebuild(std::int32_t value);
  /// Point in polygon in the x-y plane. A point on the boundary (within the
  /// tolerance) is inside; elsewhere the crossing number with the ray to +x,
  /// each edge half-open in y, so a ray through a vertex counts it once where
  /// the boundary crosses and not at all where it only touches.
  virtual bool InBounds(const Point3& point, bool mesh);
  /// The same for a coordinate pair of the point: plane 0 (x, y), 1 (z, y),
  /// 2 (x, z); the polygon is always taken by (x, y).
  virtual bool InBounds(const Point3& point, int plane, bool mesh);
  virtual long double Distance();
  virtual long double Pan();
  /// Working z of every vertex whose z differs from `height`: height + offset.
  virtual void SetVertexHeights(long double height, long double offset);
  virtual void PushParameters();
  virtual void PopParameters();
  /// Fills the polygon in the field's colour (white for a hole), hatched over
  /// when selected.
  virtual void PaintOn(Canvas& canvas);
  /// Adds a copy of the field to `target`; the base class only appends an
  /// empty entry. Returns the new index or the refusal of the target.
  virtual int CopyInto(Skew_fields& target, bool recompute_levels);

  /// Normal := u × w of the first two directions from vertex 0 that are not
  /// parallel (within the tolerance); unchanged when there are none.
  void ComputeNormal();
  /// Screen point of every vertex through the owner's view transform; stops
  /// at a point that does not fit a pixel.
  void ComputeScreenPoints();
  /// The field of `other` at `height` that holds this field's seed point.
  bool LocateIn(Skew_fields& other, std::int32_t height, int& index);
  /// The same vertices in the same direction, starting anywhere; this is the
  /// existing field, `other` the new one.
  bool IsSameContour(Skew_field& other);

 protected:
  void ClearError();
  void SetError(std::int32_t code, const std::string& text);
  /// ErrorCode 1, "Метод <method> не переопределён".
  void NotOverridden(const std::string& method);
  bool InsideTest(long double x, long double y);
  void CopyCommonInto(Skew_field& copy, bool recompute_levels) const;

  Skew_fields* owner_;
  std::vector<PixelPoint> screen_points_;
  std::uint8_t selected_ = 0;
  std::uint8_t flag21_ = 0;
  std::int32_t color_ = kFieldDefaultColor;
  std::int32_t area_index_ = -1;
  // The value last given to SetLevelAndUpdate: what Rebuild gets when the
  // inside test or a copy rebuilds the field.
  std::int32_t rebuild_param_ = 0;
  std::int32_t level_ = 0;
  std::uint8_t is_hole_ = 0;
  std::uint8_t flag_ = 1;
  std::uint8_t mesh_field_ = 1;
  Point3 seed_point_;
  std::int32_t layer_;
  std::uint8_t mark_ = 0;
  std::int32_t parent_index_ = 0;
  Point3 normal_{0, 0, 1};
  long double factor_ = 1;
  Simple_VertexList vertices_;
  Simple_EdgeList edges_;

  friend class Skew_fields;
};

/// A closed contour of model edges around an area's seed point.
class SFPolygon : public Skew_field {
 public:
  explicit SFPolygon(Skew_fields* owner);

  void Assign(const Skew_field* source) override;
  void SetMeshField(std::uint8_t flag) override;
  void Rebuild(std::int32_t value) override;
  bool InBounds(const Point3& point, bool mesh) override;
  using Skew_field::InBounds;
  long double Distance() override;
  long double Pan() override;
  void SetVertexHeights(long double height, long double offset) override;
  void PushParameters() override;
  void PopParameters() override;
  void PaintOn(Canvas& canvas) override;
  int CopyInto(Skew_fields& target, bool recompute_levels) override;
};

/// One triangle of the layered mesh.
class SFTriangle : public SFPolygon {
 public:
  using SFPolygon::SFPolygon;
  int CopyInto(Skew_fields& target, bool recompute_levels) override;
};

}  // namespace morvis
