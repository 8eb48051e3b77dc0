/*
 * Derives normals and boundary contours from sets of triangle indexes, and keeps surfaces, their
 * members and the surface list in step when one of them goes away. Ownership runs downwards, from
 * list to surface to member union, while news of destruction runs upwards as a notice carrying the
 * pair (identity, -1). A surface lets that notice remove a freed member, whereas the list cuts the
 * link first when it frees a surface itself. Adding a surface through AddSurface first takes its
 * indexes out of the existing surfaces, which may free some of them and shift positions.
 */
#include "kernel/polygons/surfaces.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/geometry/geometry_error.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/geometry/vector3.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/services/user_services.h"

namespace morvis {

tPlaneSurface::tPlaneSurface(Triangle_List& triangles, std::string name)
    : tGeoUnion(&triangles.LinkSource(), std::move(name), kTriangleUnion, "tPlaneSurface"), triangles_(&triangles) {}

Point3 tPlaneSurface::GetNormal() const {
  if (triangles_ == nullptr || Count() == 0 || triangles_->Vertices() == nullptr) return kDefaultNormal;
  const TriangleData* t = std::as_const(*triangles_).GetItem(GetItem(0));
  const Vertex_List& v = *triangles_->Vertices();
  try {
    // Only the first member is read, so the result speaks for the whole surface only when its
    // triangles lie in one plane and are wound alike.
    return TriangleNormal(v.GetPoint(t->N1), v.GetPoint(t->N2), v.GetPoint(t->N3));
  } catch (const GeometryError&) {
    return kDefaultNormal;
  }
}

// Edges used by exactly one member triangle form the boundary; they must be
// model edges, and are chained into closed contours.
std::unique_ptr<TEdgeSelections> tPlaneSurface::GetBoundaryContours(Edge_List* edges) const {
  if (edges == nullptr) return nullptr;
  struct Side {
    std::int32_t a, b;
    int uses;
  };
  // The boundary is gathered from this vector because iterating the hash map would give an
  // unspecified edge order.
  std::vector<Side> sides;  // in order of first use
  std::unordered_map<std::uint64_t, size_t> position;
  const auto use = [&](std::int32_t a, std::int32_t b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    // Smaller index in the high half, larger in the low half: sides (7, 3) and (3, 7) both give
    // 3·2^32 + 7 and count as one.
    const std::uint64_t key = (static_cast<std::uint64_t>(lo) << 32) | hi;
    const auto [it, added] = position.emplace(key, sides.size());
    if (added)
      sides.push_back({a, b, 1});
    else
      ++sides[it->second].uses;
  };
  if (triangles_ != nullptr)
    for (std::int32_t member : Members()) {
      const TriangleData* t = std::as_const(*triangles_).GetItem(member);
      use(t->N1, t->N2);
      use(t->N1, t->N3);
      use(t->N2, t->N3);
    }
  TEdgeSelection boundary(*edges, "Выделение границы");
  for (const Side& side : sides) {
    // For triangles (1, 2, 3) and (1, 3, 4) the side 1–3 has two uses and drops out, leaving 1–2,
    // 2–3, 3–4 and 1–4. A side shared by three triangles drops out too.
    if (side.uses != 1) continue;
    const int e = edges->FindEdge(side.a, side.b, false);
    if (e == -1) return std::make_unique<TEdgeSelections>(*edges);
    boundary.Add(e);
  }
  std::unique_ptr<TEdgeSelections> contours;
  ConvertEdgeSelectionToContours(*edges, boundary, contours);
  return contours;
}

void tPlaneSurface::LoseLink() {
  // With the pointer cleared, GetNormal falls back to the default normal and GetBoundaryContours
  // gathers no sides.
  triangles_ = nullptr;
  tGeoUnion::LoseLink();
}

tSurface::~tSurface() {
  Sink().UnlinkAll();  // the members' own notices need not come back
  while (!owned_.empty()) owned_.pop_back();
  // An exception leaving a destructor would end the program, so a failing listener is swallowed
  // here.
  try {
    tMappingList destroyed;
    destroyed.Add(Identity(), -1);
    LinkSource().CallEvent(kDestroyedEvent, &destroyed);
  } catch (...) {
  }
}

int tSurface::AddUnion(std::unique_ptr<tGeoUnion> member) {
  Sink().LinkTo(member->LinkSource());
  // Taken before the move, after which `member` is null; the base list gets this reference while
  // owned_ keeps the object.
  tGeoUnion& added = *member;
  owned_.push_back(std::move(member));
  tGeoMixedUnion::Add(added);
  return Count() - 1;
}

void tSurface::Free(tGeoUnion* member) {
  const auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& m) { return m.get() == member; });
  if (it == owned_.end()) return;
  // The entry leaves owned_ before the object dies, so code run by the destroyed notice finds
  // owned_ already consistent.
  std::unique_ptr<tGeoUnion> doomed = std::move(*it);
  owned_.erase(it);
  doomed.reset();  // its destroyed notice takes it out of the member list
}

void tSurface::Clear() {
  // Runs from the end because each Free shortens the member list; counting upwards would skip
  // members.
  for (int p = Count() - 1; p >= 0; --p) Free(GetItem(p));
  tGeoMixedUnion::Clear();
}

void tSurface::Delete(int position) { Free(GetItem(position)); }

tSurface_List::tSurface_List(Triangle_List* triangles, Edge_List* edges) : triangles_(triangles), edges_(edges) {}

tSurface_List::~tSurface_List() {
  sink_.UnlinkAll();  // the surfaces' own destroyed notices need not come back
  try {
    Clear();
  } catch (...) {
  }
}

tSurface* tSurface_List::GetItem(int i) const {
  MORVIS_CHECK(i >= 0 && i < Count(), "Surface index=" + std::to_string(i));
  return items_[static_cast<size_t>(i)].get();
}

int tSurface_List::IndexOf(const tSurface* surface) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].get() == surface) return i;
  return -1;
}

int tSurface_List::Add(std::unique_ptr<tSurface> surface) {
  sink_.LinkTo(surface->LinkSource());
  items_.push_back(std::move(surface));
  // The notice follows the insertion, so a listener can already read the surface at this index.
  const int index = Count() - 1;
  container_.NotifyAdded(index);
  return index;
}

tSurface& tSurface_List::NewSurface() {
  const int index = Add(std::make_unique<tSurface>());
  return *items_[static_cast<size_t>(index)];
}

int tSurface_List::AddSurface(std::unique_ptr<tGeoUnion> member) {
  // Goes downwards since a surface left empty is deleted on the way. With surfaces {1, 2} and {3},
  // adding {2, 3} leaves {1}, frees the second and returns index 1.
  for (int s = Count() - 1; s >= 0; --s) RemoveUnionFromSurface(*this, s, *member);
  tSurface& surface = NewSurface();
  surface.AddUnion(std::move(member));
  return IndexOf(&surface);
}

int tSurface_List::FindSurfaceWith(std::int32_t index) const {
  for (int s = 0; s < Count(); ++s) {
    const tSurface& surface = *items_[static_cast<size_t>(s)];
    for (int m = 0; m < surface.Count(); ++m)
      if (surface.GetItem(m)->Contains(index)) return s;
  }
  return -1;
}

void tSurface_List::Delete(int i) {
  tSurface* surface = GetItem(i);
  // Unlinking first keeps the surface's own destroyed notice from coming back to CallEvent while
  // this method is removing it.
  sink_.Unlink(surface->LinkSource());
  std::unique_ptr<tSurface> doomed = std::move(items_[static_cast<size_t>(i)]);
  items_.erase(items_.begin() + i);
  doomed.reset();
  container_.NotifyDeleted(i, Count());
}

void tSurface_List::Clear() {
  const int before = Count();
  for (const auto& surface : items_) sink_.Unlink(surface->LinkSource());
  while (!items_.empty()) items_.pop_back();
  container_.NotifyCleared(before);
}

void tSurface_List::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kDestroyedEvent || mapping == nullptr) return;
  for (const MappingPair& pair : mapping->Pairs()) {
    // Only pairs that map to -1 announce a destruction; other mappings leave the list as it is.
    if (pair.To != -1) continue;
    for (int s = Count() - 1; s >= 0; --s) {
      tSurface* surface = items_[static_cast<size_t>(s)].get();
      if (surface->Identity() != pair.From) continue;
      // Someone else is destroying it: let go without freeing it again.
      sink_.Unlink(surface->LinkSource());
      (void)items_[static_cast<size_t>(s)].release();
      items_.erase(items_.begin() + s);
      container_.NotifyDeleted(s, Count());
    }
  }
}

void tSurface_List::LoseLink() {
  Services().MessageBox("Внимание! Объект был удален раньше чем Surface_List", "Баг", MessageButtons::Ok,
                        MessageKind::Warning);
}

void RemoveUnionFromSurface(tSurface_List& surfaces, int s, const tGeoUnion& taken) {
  tSurface& surface = *surfaces.GetItem(s);
  for (int m = surface.Count() - 1; m >= 0; --m) {
    tGeoUnion& member = *surface.GetItem(m);
    // Subtracting a union from itself would empty it and get it freed while `taken` still refers
    // to it.
    if (&member == &taken) continue;
    member.Subtract(taken);
    if (member.Count() == 0) surface.Delete(m);
  }
  // This comes last because `surface` dangles after the deletion. A surface that had no members to
  // begin with is deleted as well.
  if (surface.Count() == 0) surfaces.Delete(s);
}

tSurfaceSelection::tSurfaceSelection(tSurface_List& surfaces, std::string name)
    : tGeoUnion(&surfaces.LinkSource(), std::move(name), kSurfaceUnion, "tSurfaceSelection"), master_(&surfaces) {}

void tSurfaceSelection::SelectAll() {
  Clear();
  if (master_ == nullptr) return;
  for (int i = 0; i < master_->Count(); ++i) Add(i);
}

void tSurfaceSelection::LoseLink() {
  master_ = nullptr;
  tGeoUnion::LoseLink();
}

}  // namespace morvis
