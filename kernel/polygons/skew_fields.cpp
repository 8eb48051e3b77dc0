/*
 * Keeps the area fields in one list and handles what concerns several of them: adding, nesting
 * depth, lookup by point, deletion and drawing. The add methods complete a field outside the list
 * and append it last, so a refusal adds nothing. Fields are compared for nesting only when the z
 * of their seed points is exactly equal. Field numbers are list positions and area links are
 * positions in the area list, so both shift on deletion and must be kept in step.
 */
#include "kernel/polygons/skew_fields.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/geometry/rounding.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/format_text.h"

namespace morvis {

Skew_fields::Skew_fields(Vertex_List* vertices, TMV_Layers* layers, Composite_List* areas, Edge_List* edges)
    : vertices_(vertices), edges_(edges), areas_(areas), layers_(layers) {}

Skew_fields::~Skew_fields() = default;

Point3 Skew_fields::ModelPoint(std::int32_t vertex) const { return vertices_->GetPoint(vertex); }

bool Skew_fields::ToScreen(long double x, long double y, PixelPoint& point) const {
  // The y axis is turned over, as pixel rows count downwards. With origin (0, 10), scales of 0.5
  // and no shift, the point (3, 4) lands on (6, 12).
  const long double sx = (x - origin_x_) / scale_x_ - shift_x_;
  const long double sy = (origin_y_ - y) / scale_y_ - shift_y_;
  // The range must be checked before the casts below, since converting a floating value that does
  // not fit the integer type is undefined.
  constexpr long double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHigh = std::numeric_limits<std::int32_t>::max();
  // A zero scale or a far point gives no pixel: the caller stops there.
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx < kLow || sx > kHigh || sy < kLow || sy > kHigh) return false;
  point = {static_cast<std::int32_t>(RoundHalfEven(sx)), static_cast<std::int32_t>(RoundHalfEven(sy))};
  return true;
}

// The list keeps ownership: the pointer is dead once the field is deleted or AssignExactly
// replaces the contents.
Skew_field* Skew_fields::GetItem(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Field", i);
  return fields_[static_cast<size_t>(i)].get();
}

std::unique_ptr<Skew_field> Skew_fields::CloneField(const Skew_field& field) {
  std::unique_ptr<Skew_field> copy;
  // The triangle must be asked for first, because an SFTriangle is also an SFPolygon and would
  // otherwise be cloned as one.
  if (dynamic_cast<const SFTriangle*>(&field) != nullptr)
    copy = std::make_unique<SFTriangle>(this);
  else if (dynamic_cast<const SFPolygon*>(&field) != nullptr)
    copy = std::make_unique<SFPolygon>(this);
  else
    copy = std::make_unique<Skew_field>(this, field.layer_);
  // The members are written directly, as SetColor, SetHole and SetSeedPoint would also change the
  // linked area.
  copy->selected_ = field.selected_;
  copy->flag21_ = field.flag21_;
  copy->color_ = field.color_;
  copy->area_index_ = field.area_index_;
  copy->rebuild_param_ = field.rebuild_param_;
  copy->level_ = field.level_;
  copy->is_hole_ = field.is_hole_;
  copy->flag_ = field.flag_;
  copy->mesh_field_ = field.mesh_field_;
  copy->seed_point_ = field.seed_point_;
  copy->layer_ = field.layer_;
  copy->mark_ = field.mark_;
  copy->parent_index_ = field.parent_index_;
  copy->normal_ = field.normal_;
  copy->factor_ = field.factor_;
  copy->vertices_.CopyItems(field.vertices_);
  copy->edges_.Assign(field.edges_);
  return copy;
}

void Skew_fields::AssignExactly(const Skew_fields& other) {
  // Without this check, clearing the list would destroy the very fields about to be copied.
  if (&other == this) return;
  fields_.clear();
  fields_.reserve(other.fields_.size());
  for (const auto& field : other.fields_) fields_.push_back(CloneField(*field));
}

int Skew_fields::Append(std::unique_ptr<Skew_field> field) {
  fields_.push_back(std::move(field));
  return Count() - 1;
}

// Nesting depth of a new field among the fields of its height. AddPolygon
// runs two passes (deeper than every field holding its seed, then one level
// more for every field whose seed it holds); AddPolygonFromVertices tests each
// field once, the first question first.
void Skew_fields::ComputeLevels(Skew_field& field, bool once_each) {
  // The new field must have its seed point by now and must not be in the list yet, or it would be
  // compared with itself.
  const Point3& seed = field.SeedPoint();
  const auto same_height = [&](const Skew_field& f) { return f.SeedPoint().z == seed.z; };
  // The two ways differ when each field holds the other's seed. With an existing field at level 0,
  // the single pass gives the new one level 1 and leaves the old at 0, while the two passes end
  // with both at 1.
  if (once_each) {
    for (const auto& f : fields_) {
      if (!same_height(*f)) continue;
      if (f->InBounds(seed, true))
        field.SetLevel(std::max(field.Level(), f->Level() + 1));
      else if (field.InBounds(f->SeedPoint(), true))
        f->SetLevel(f->Level() + 1);
    }
    return;
  }
  // Say a field at level 0 contains one at level 1, and the new field goes between them. This pass
  // gives the new one max(0, 0 + 1) = 1, and the next pushes the inner one to 2.
  for (const auto& f : fields_)
    if (same_height(*f) && f->InBounds(seed, true)) field.SetLevel(std::max(field.Level(), f->Level() + 1));
  for (const auto& f : fields_)
    if (same_height(*f) && field.InBounds(f->SeedPoint(), true)) f->SetLevel(f->Level() + 1);
}

int Skew_fields::AddPolygon(const Simple_EdgeList* contour, bool check_inside, bool check_duplicate,
                            bool compute_levels, const Point3& seed) {
  if (contour == nullptr || contour->Count() == 0 || vertices_ == nullptr) return kNoContour;
  auto polygon = std::make_unique<SFPolygon>(this);
  try {
    polygon->Edges().Assign(*contour);
    const std::vector<SkewEdge>& c = contour->Items();
    // The last edge ends where the first begins, so its second vertex is left out: edges 3-7, 7-9
    // and 9-3 give the vertices 3, 7, 9.
    polygon->Vertices().Add(c[0].FirstVertex);
    for (size_t k = 0; k + 1 < c.size(); ++k) polygon->Vertices().Add(c[k].SecondVertex);
  } catch (const std::exception&) {
    return kNoContour;  // a contour through a vertex outside the geometry
  }
  // Duplicates are looked for before the seed is tested, so a known contour is reported as such
  // even if the seed lies outside it. The code tells whether the existing field holds the seed.
  if (check_duplicate)
    for (const auto& f : fields_)
      if (f->IsSameContour(*polygon)) return f->InBounds(seed, true) ? kDuplicateHere : kDuplicateElsewhere;
  // A seed whose x is kNoSeedX skips this test and goes straight to PlaceSeedPoint.
  if (check_inside && seed.x != kNoSeedX && !polygon->InBounds(seed, true)) return kNoContour;
  if (check_inside)
    PlaceSeedPoint(*polygon, seed);
  else
    polygon->SetSeedPoint(seed);
  if (compute_levels) ComputeLevels(*polygon, false);
  polygon->ComputeNormal();
  return Append(std::move(polygon));
}

int Skew_fields::AddPolygonFromVertices(const std::vector<std::int32_t>& vertices, bool place_seed,
                                        bool check_duplicate, bool compute_levels, const Point3& seed) {
  if (vertices_ == nullptr || edges_ == nullptr || vertices.empty()) return -1;
  auto polygon = std::make_unique<SFPolygon>(this);
  try {
    const size_t n = vertices.size();
    for (std::int32_t v : vertices) polygon->Vertices().Add(v);
    for (size_t k = 0; k < n; ++k) {
      const std::int32_t a = vertices[k];
      // The wrap-around forms the closing pair: for 3, 7, 9 the last one is 9, 3.
      const std::int32_t b = vertices[(k + 1) % n];
      const int e = edges_->FindEdge(a, b, false);
      if (e != -1) polygon->Edges().Add(MakeSkewEdge(e, a, b));
    }
  } catch (const std::exception&) {
    return -1;
  }
  // Unlike AddPolygon, this gives one code, -2, wherever the seed lies.
  if (check_duplicate)
    for (const auto& f : fields_)
      if (f->IsSameContour(*polygon)) return -2;
  if (place_seed)
    PlaceSeedPoint(*polygon, seed);
  else
    polygon->SetSeedPoint(seed);
  if (compute_levels) ComputeLevels(*polygon, true);
  polygon->ComputeNormal();
  return Append(std::move(polygon));
}

int Skew_fields::AddTriangleField(std::int32_t a, std::int32_t b, std::int32_t c) {
  ErrorCode = 0;
  ErrorText.clear();
  if (vertices_ == nullptr || edges_ == nullptr) return -1;
  for (std::int32_t v : {a, b, c})
    if (v < 0 || v >= vertices_->Count()) return -1;
  auto triangle = std::make_unique<SFTriangle>(this);
  const std::int32_t corners[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    const std::int32_t from = corners[k];
    const std::int32_t to = corners[(k + 1) % 3];
    const int e = edges_->FindEdge(from, to, false);
    // All three sides must be edges of the model; a missing one drops the unfinished triangle with
    // nothing appended.
    if (e == -1) return -1;
    triangle->Edges().Add(MakeSkewEdge(e, from, to));
  }
  for (std::int32_t v : corners) triangle->Vertices().Insert(triangle->Vertices().Count(), v);
  const Point3 p1 = ModelPoint(a), p2 = ModelPoint(b), p3 = ModelPoint(c);
  triangle->SetLevel(0);
  // The mean of the corners lies within the triangle, so it can serve as seed without a search:
  // (0,0), (3,0), (0,3) give (1,1).
  triangle->SetSeedPoint({(p1.x + p2.x + p3.x) / 3, (p1.y + p2.y + p3.y) / 3, (p1.z + p2.z + p3.z) / 3});
  triangle->ComputeNormal();
  if (vertices_->Planar()) triangle->SetLayer(static_cast<std::int32_t>(RoundHalfEven(p1.z)));
  return Append(std::move(triangle));
}

void Skew_fields::Delete(int i) {
  Skew_field* field = GetItem(i);
  const std::int32_t level = field->Level();
  const bool alone = std::none_of(fields_.begin(), fields_.end(), [&](const auto& f) {
    return f.get() != field && f->Level() == level;
  });
  // Deeper fields move up only if this was the last one on its level. Deleting the 1 from levels
  // 0, 1, 2 leaves 0, 1; with a second field at 1, nothing moves.
  if (alone)
    for (const auto& f : fields_)
      if (f->Level() > level) f->SetLevel(f->Level() - 1);
  // The caller removes this field's area: areas behind it move down by one.
  // The field's own colour and hole flag already match its area.
  const std::int32_t area = field->AreaIndex();
  // With area 2 removed, links 3 and 4 become 2 and 3. They are written directly because
  // SetAreaIndex would read colour and hole flag from a list that still contains the old area.
  if (area > 0)
    for (const auto& f : fields_)
      if (f.get() != field && f->AreaIndex() > area) f->area_index_ = f->AreaIndex() - 1;
  fields_.erase(fields_.begin() + i);
}

void Skew_fields::DeleteWithArea(int i) {
  // The link has to be read first, as Delete destroys the field. Delete renumbers the other links,
  // and removing the area afterwards makes the list agree with them.
  const std::int32_t area = GetItem(i)->AreaIndex();
  Delete(i);
  if (areas_ != nullptr && area > 0 && area < areas_->Count()) areas_->Delete(area);
}

void Skew_fields::Select(int i) {
  // Checked before anything is cleared, so a bad index keeps the present selection.
  if (i < 0 || i >= Count()) return;
  for (const auto& f : fields_) f->SetSelected(0);
  fields_[static_cast<size_t>(i)]->SetSelected(1);
}

int Skew_fields::FindFieldAt(const Point3& point, bool select) {
  ErrorCode = 0;
  ErrorText.clear();
  int result = -1;
  try {
    for (int k = 0; k < Count(); ++k) {
      Skew_field& f = *fields_[static_cast<size_t>(k)];
      if (f.SeedPoint().z != point.z) continue;
      // The deepest field holding the point wins, and on equal levels the earlier one: levels 0,
      // 1, 1 give index 1. Comparing levels first spares the inside test for fields that could not
      // win.
      if (result == -1) {
        if (f.InBounds(point, true)) result = k;
      } else if (f.Level() > fields_[static_cast<size_t>(result)]->Level() && f.InBounds(point, true)) {
        result = k;
      }
    }
  } catch (const std::exception& e) {
    ErrorCode = 4;
    ErrorText = FormatText("Стандартная ошибка:\n%s", {e.what()});
    // The best match found before the failure is still returned, but it is not selected.
    return result;
  }
  if (select && result != -1) Select(result);
  return result;
}

// Levels play no part here: the first hit in list order is returned, even if a deeper field also
// holds the point.
int Skew_fields::FindFirstFieldAt(const Point3& point) {
  for (int k = 0; k < Count(); ++k) {
    Skew_field& f = *fields_[static_cast<size_t>(k)];
    if (f.SeedPoint().z == point.z && f.InBounds(point, true)) return k;
  }
  return -1;
}

void Skew_fields::PaintOn(Canvas& canvas, long double height) {
  // An empty list must stop here, since the level search below dereferences its results.
  if (fields_.empty()) return;
  if (vertices_ != nullptr && vertices_->Planar()) {
    // Outer fields first, so that the ones nested in them are drawn on top.
    const auto [low, high] = std::minmax_element(fields_.begin(), fields_.end(),
                                                 [](const auto& a, const auto& b) { return a->Level() < b->Level(); });
    for (std::int32_t depth = (*low)->Level(); depth <= (*high)->Level(); ++depth)
      for (const auto& f : fields_)
        if (f->Level() == depth && f->SeedPoint().z == height) f->PaintOn(canvas);
    return;
  }
  // Layers are whole numbers compared exactly with the height, so a height of 2.5 draws nothing.
  for (const auto& f : fields_)
    if (f->Layer() == height) f->PaintOn(canvas);
}

void CopySkewFields(Skew_fields& target, const Skew_fields& source) {
  // Passing false keeps the source's levels. Refusals are not looked at: a contour the target
  // already has is left out and the rest still follow, so positions may differ between the lists.
  for (int i = 0; i < source.Count(); ++i) source.GetItem(i)->CopyInto(target, false);
}

}  // namespace morvis
