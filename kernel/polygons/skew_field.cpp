/*
 * Gives the area fields their shared behaviour: inside tests, drawing, copying and the link to an
 * area of the owner's list. Colour, hole flag and seed point live in the field and are written
 * through to the linked area, and GetColor prefers the area's value. The inside test and the
 * screen points first ask for a rebuild when there are no vertices. Operations the base class
 * cannot do set error 1, and the derived classes replace some of them. A copy is made by letting
 * the target list add a field and then carrying the remaining state over.
 */
#include "kernel/polygons/skew_field.h"

#include <cmath>
#include <exception>

#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/tolerance.h"
#include "kernel/lists/geometry/vector3.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/skew_fields.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

std::string StandardError(const std::string& message) {
  return FormatText("Стандартная ошибка:\n%s", {message});
}

const Vertex_List* OwnerVertices(const Skew_fields* owner) { return owner ? owner->Vertices() : nullptr; }

// The area a field is linked to, when it is a real area of the owner's list
// (0 is the list's placeholder).
SubAreaPoint* LinkedArea(const Skew_fields* owner, std::int32_t area_index) {
  if (owner == nullptr || owner->Areas() == nullptr || area_index <= 0) return nullptr;
  // An index past the end counts as unlinked, so callers fall back on the field's own values.
  if (area_index >= owner->Areas()->Count()) return nullptr;
  return &owner->Areas()->GetItem(area_index);
}

}  // namespace

Skew_field::Skew_field(Skew_fields* owner, std::int32_t layer)
    : owner_(owner), layer_(layer), vertices_(OwnerVertices(owner)) {}

void Skew_field::ClearError() {
  ErrorCode = 0;
  ErrorText.clear();
}

void Skew_field::SetError(std::int32_t code, const std::string& text) {
  ErrorCode = code;
  ErrorText = text;
}

void Skew_field::NotOverridden(const std::string& method) {
  SetError(1, FormatText("Метод %s не переопределён", {method}));
}

std::int32_t Skew_field::GetColor() const {
  const SubAreaPoint* area = LinkedArea(owner_, area_index_);
  return area ? area->Color : color_;
}

void Skew_field::SetColor(std::int32_t color) {
  color_ = color;
  if (SubAreaPoint* area = LinkedArea(owner_, area_index_)) area->Color = color;
}

void Skew_field::SetHole(std::uint8_t hole) {
  is_hole_ = hole;
  if (SubAreaPoint* area = LinkedArea(owner_, area_index_)) area->IsHole = hole;
}

void Skew_field::SetAreaIndex(std::int32_t i) {
  if (i == -1) {
    area_index_ = -1;
    return;
  }
  const Composite_List* areas = owner_ ? owner_->Areas() : nullptr;
  // A refused index leaves the former link in place. Index 0 passes and its colour and hole flag
  // are taken, but LinkedArea ignores it, so later changes stay in the field.
  if (areas == nullptr || i < 0 || i >= areas->Count()) {
    SetError(4, StandardError("Material index=" + std::to_string(i)));
    return;
  }
  area_index_ = i;
  color_ = areas->GetItem(i).Color;
  is_hole_ = areas->GetItem(i).IsHole;
}

void Skew_field::SetSeedPoint(const Point3& point) {
  seed_point_ = point;
  if (SubAreaPoint* area = LinkedArea(owner_, area_index_)) {
    area->X = point.x;
    area->Y = point.y;
    area->Z = point.z;
  }
}

void Skew_field::Assign(const Skew_field* source) {
  if (source == nullptr)
    SetError(4, StandardError("Source=NIL"));
  else
    NotOverridden("Skew_field.Assign for basic class");
}

void Skew_field::SetMeshField(std::uint8_t flag) { mesh_field_ = flag; }

void Skew_field::SetLevelAndUpdate(std::int32_t value) {
  // Despite the name, level_ is not touched. The value goes to Rebuild and is then remembered for
  // rebuilds started by InBounds, ComputeScreenPoints or a copy.
  Rebuild(value);
  rebuild_param_ = value;
}

void Skew_field::Rebuild(std::int32_t) { NotOverridden("Skew_field.Rebuild"); }

bool Skew_field::InsideTest(long double x, long double y) {
  const std::vector<SimpleVertex>& v = vertices_.Items();
  const size_t n = v.size();
  if (n < 3) return false;
  // On the boundary counts as inside.
  const Point3 p{x, y, 0};
  // The boundary needs its own test because the crossing count treats sides differently: for a
  // square from 0 to 4, a point on the left side would count as inside and one on the right side
  // as outside.
  const long double tolerance = GeometryTolerance();
  for (size_t i = 0; i < n; ++i)
    if (PointSegmentDistance2D(p, v[i].Point, v[(i + 1) % n].Point) <= tolerance) return true;
  // Crossings of the ray to +x; an edge counts when exactly one end lies
  // above the ray's line, so a vertex on the line is counted once at most.
  bool inside = false;
  for (size_t i = 0; i < n; ++i) {
    const Point3& a = v[i].Point;
    const Point3& b = v[(i + 1) % n].Point;
    // Skipping edges with both ends on one side also drops the horizontal ones, so the division
    // below never has a zero divisor. In a square from 0 to 4, the point (1, 2) meets the right
    // side at 4 and toggles; the left side's crossing at 0 is behind it, so the result is inside.
    if ((a.y > y) == (b.y > y)) continue;
    const long double crossing = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x < crossing) inside = !inside;
  }
  return inside;
}

bool Skew_field::InBounds(const Point3& point, bool mesh) { return InBounds(point, 0, mesh); }

bool Skew_field::InBounds(const Point3& point, int plane, bool mesh) {
  if (!mesh) {
    NotOverridden("Skew_field.InBounds for non mesh");
    return false;
  }
  // Vertices are built on first use. The second check is needed because a Rebuild may add none, as
  // the one in this class does.
  if (vertices_.Count() == 0) Rebuild(rebuild_param_);
  if (vertices_.Count() == 0) return false;
  switch (plane) {
    case 1:
      return InsideTest(point.z, point.y);
    case 2:
      return InsideTest(point.x, point.z);
    default:
      return InsideTest(point.x, point.y);
  }
}

long double Skew_field::Distance() {
  NotOverridden("Skew_field.Distance");
  return -1.0L;
}

long double Skew_field::Pan() {
  NotOverridden("Skew_field.Pan");
  return 0;
}

void Skew_field::SetVertexHeights(long double, long double) { NotOverridden("Skew_field.SetVertexHeights"); }
void Skew_field::PushParameters() { NotOverridden("Skew_field.PushParameters"); }
void Skew_field::PopParameters() { NotOverridden("Skew_field.PopParameters"); }

void Skew_field::ComputeNormal() {
  const std::vector<SimpleVertex>& v = vertices_.Items();
  if (v.size() < 3) return;
  // The first direction stays fixed while the second moves on past collinear vertices. For (0,0),
  // (2,0), (5,0), (0,3) the vertex at k = 2 is parallel and skipped, and k = 3 gives (0,0,6),
  // which is not scaled to length 1. If vertices 0 and 1 coincide, every cosine is NaN and the
  // normal stays as it was.
  const Point3 u = ExtVectorSub(v[1].Point, v[0].Point);
  const long double tolerance = GeometryTolerance();
  for (size_t k = 2; k < v.size(); ++k) {
    const Point3 w = ExtVectorSub(v[k].Point, v[0].Point);
    const long double cosine = ExtVectorDot(u, w) / (ExtVectorLength(u) * ExtVectorLength(w));
    if (1 - std::fabs(cosine) > tolerance) {  // a zero vector gives NaN and is passed over
      normal_ = ExtVectorCross(u, w);
      return;
    }
  }
}

void Skew_field::ComputeScreenPoints() {
  if (vertices_.Count() == 0) Rebuild(rebuild_param_);
  if (owner_ == nullptr) return;
  const std::vector<SimpleVertex>& v = vertices_.Items();
  // This only grows the buffer; PaintOn trims it beforehand, since Polygon draws every point in
  // it. When ToScreen refuses a point, that one and those after it keep their earlier values.
  if (screen_points_.size() < v.size()) screen_points_.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    if (!owner_->ToScreen(v[i].Point.x, v[i].Point.y, screen_points_[i])) return;
}

void Skew_field::PaintOn(Canvas& canvas) {
  if (!mesh_field_) {
    NotOverridden("Skew_field.PaintOn for non mesh");
    return;
  }
  if (screen_points_.size() != static_cast<size_t>(vertices_.Count()))
    screen_points_.resize(static_cast<size_t>(vertices_.Count()));
  ComputeScreenPoints();
  const std::int32_t color = GetColor();
  canvas.SetPen(kBlack, 1);
  canvas.SetBrush(is_hole_ ? kWhite : color, BrushStyle::Solid);
  canvas.Polygon(screen_points_);
  if (selected_) {
    // The hatch must show against the fill: black on grey and on holes.
    const std::int32_t hatch = (color == kFieldDefaultColor || is_hole_) ? kBlack : (~color & 0xFFFFFF);
    // Inverting the default grey 0x808080 would give 0x7F7F7F, nearly the same shade, hence the
    // black; 0x0000FF turns into 0xFFFF00.
    canvas.SetBrush(hatch, BrushStyle::DiagCross);
    canvas.Polygon(screen_points_);
  }
}

int Skew_field::CopyInto(Skew_fields&, bool) {
  // A field of no known shape has nothing to copy; an empty entry in the
  // target would be a field every later operation trips over.
  NotOverridden("Skew_field.CopyInto");
  return -1;
}

void Skew_field::CopyCommonInto(Skew_field& copy, bool recompute_levels) const {
  // The index is written directly, so no colour or hole flag is fetched from the target's areas;
  // it is meaningful only if those areas stand in the same order as the source's.
  copy.area_index_ = area_index_;
  copy.selected_ = selected_;
  copy.flag21_ = flag21_;
  copy.flag_ = flag_;
  copy.mesh_field_ = mesh_field_;
  copy.parent_index_ = parent_index_;
  copy.mark_ = mark_;
  if (!recompute_levels) copy.level_ = level_;
  copy.layer_ = layer_;
  // This comes last so that the rebuild sees the copied state, and it also hands over
  // rebuild_param_.
  copy.SetLevelAndUpdate(rebuild_param_);
}

bool Skew_field::LocateIn(Skew_fields& other, std::int32_t height, int& index) {
  try {
    // The height replaces the seed's own z because FindFieldAt compares z exactly, and false
    // leaves the selection in the other list alone.
    index = other.FindFieldAt({seed_point_.x, seed_point_.y, static_cast<long double>(height)}, false);
    return index != -1;
  } catch (const std::exception&) {
    index = -1;
    return false;
  }
}

bool Skew_field::IsSameContour(Skew_field& other) {
  ClearError();
  if (!other.mesh_field_) return false;
  if (!mesh_field_) {
    SetMeshField(1);
    Rebuild(0);
  }
  const std::vector<SimpleVertex>& f = vertices_.Items();
  const std::vector<SimpleVertex>& g = other.vertices_.Items();
  const size_t n = f.size();
  if (n == 0 || n != g.size()) return false;
  // Finds where this contour's first vertex sits in the other, then compares in step with
  // wrap-around. For 3,7,9 against 9,3,7, k is 1 and all three match; against 3,9,7, k is 0 and
  // the second vertex differs, so a reversed contour is not the same.
  size_t k = 0;
  while (k < n && g[k].VertexIndex != f[0].VertexIndex) ++k;
  if (k == n) return false;
  for (size_t i = 0; i < n; ++i)
    if (f[i].VertexIndex != g[(k + i) % n].VertexIndex) return false;
  return true;
}

SFPolygon::SFPolygon(Skew_fields* owner) : Skew_field(owner, 0) {
  mesh_field_ = 1;
  color_ = kFieldDefaultColor;
}

void SFPolygon::Assign(const Skew_field* source) {
  const auto* polygon = dynamic_cast<const SFPolygon*>(source);
  // The cast also yields null for a null source; the base method tells the two cases apart, with
  // error 4 for null and error 1 for another type.
  if (polygon == nullptr) {
    Skew_field::Assign(source);
    return;
  }
  ClearError();
  // Both lists, so that vertices and edges keep describing one contour.
  vertices_.Assign(&polygon->vertices_);
  edges_.Assign(polygon->edges_);
  if (vertices_.ErrorCode != 0) SetError(vertices_.ErrorCode, vertices_.ErrorText);
}

// The argument is ignored: the constructor has set mesh_field_ to 1 and this setter cannot change
// it.
void SFPolygon::SetMeshField(std::uint8_t) { ClearError(); }

// The vertices are stored directly when the polygon is added, so there is nothing to compute. The
// override keeps SetLevelAndUpdate, and thus each copy, from ending in the base class's error 1.
void SFPolygon::Rebuild(std::int32_t) { ClearError(); }

bool SFPolygon::InBounds(const Point3& point, bool) { return Skew_field::InBounds(point, 0, true); }

long double SFPolygon::Distance() {
  ClearError();
  return Skew_field::Distance();
}

long double SFPolygon::Pan() {
  NotOverridden("SFPolygon.Pan");
  return 0;
}

void SFPolygon::SetVertexHeights(long double height, long double offset) {
  ClearError();
  try {
    for (int i = 0; i < vertices_.Count(); ++i) {
      SimpleVertex& v = vertices_.Item(i);
      // The offset is added to the given height, not to the old z: with height 3 and offset 0.5, a
      // vertex at 0 goes to 3.5 and one at 3 stays. Repeating the call changes nothing more.
      if (v.Point.z != height) v.Point.z = height + offset;
    }
  } catch (const std::exception& e) {
    SetError(4, StandardError(e.what()));
  }
}

void SFPolygon::PushParameters() { NotOverridden("SFPolygon.PushParameters"); }
void SFPolygon::PopParameters() { NotOverridden("SFPolygon.PopParameters"); }

void SFPolygon::PaintOn(Canvas& canvas) {
  ClearError();
  Skew_field::PaintOn(canvas);
}

int SFPolygon::CopyInto(Skew_fields& target, bool recompute_levels) {
  // The seed is taken over without an inside test, but a contour the target already holds is
  // refused, and that negative code goes back to the caller.
  const int index = target.AddPolygon(&edges_, false, true, recompute_levels, seed_point_);
  if (index < 0) return index;
  CopyCommonInto(*target.GetItem(index), recompute_levels);
  return index;
}

int SFTriangle::CopyInto(Skew_fields& target, bool recompute_levels) {
  const std::vector<SimpleVertex>& v = vertices_.Items();
  if (v.size() < 3) return -1;
  const int index = target.AddTriangleField(v[0].VertexIndex, v[1].VertexIndex, v[2].VertexIndex);
  if (index < 0) return index;
  Skew_field& copy = *target.GetItem(index);
  // Colour and hole flag must be set before CopyCommonInto links the copy; afterwards these
  // setters would write into an area of the target's list.
  copy.SetColor(GetColor());
  copy.SetHole(is_hole_);  // not linked yet: only its own flag
  CopyCommonInto(copy, recompute_levels);
  return index;
}

}  // namespace morvis
