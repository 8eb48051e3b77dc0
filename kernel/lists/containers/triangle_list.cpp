/*
 * Stores triangles as index triples and keeps them valid while the vertex list beneath changes.
 * Vertex notices arrive through sink_ at CallEvent, which splits them into renumbering and
 * new-vertex steps. Both steps only flag triangles, and RemoveFlagged then erases them and passes
 * the resulting mapping on to this list's own followers. Vertex positions are read on demand
 * through vertices_, which may be null, and the geometric work is skipped in that case.
 */
#include "kernel/lists/containers/triangle_list.h"

#include <algorithm>
#include <array>

#include "kernel/global/internal_error.h"
#include "kernel/lists/geometry/lines_2d.h"
#include "kernel/lists/geometry/vector3.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {

Triangle_List::Triangle_List(Vertex_List* vertices)
    : ListNotices("TRIANG"), reference_normal_(kDefaultNormal), vertices_(vertices) {
  if (vertices_ != nullptr) sink_.LinkTo(vertices_->LinkSource());
}

Triangle_List::~Triangle_List() {
  // Unlinking comes first so that no vertex notice can reach a list that is being emptied. Clear
  // still notifies followers, and an exception from one of them must not leave the destructor.
  sink_.UnlinkAll();
  try {
    Clear();
  } catch (...) {
  }
}

TriangleData* Triangle_List::GetItem(int i) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Triangle", i);
  return items_[static_cast<size_t>(i)].get();
}

const TriangleData* Triangle_List::GetItem(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Triangle", i);
  return items_[static_cast<size_t>(i)].get();
}

int Triangle_List::Add(std::unique_ptr<TriangleData> record) {
  items_.push_back(record ? std::move(record) : std::make_unique<TriangleData>());
  const int index = Count() - 1;
  NotifyAdded(index);
  return index;
}

// Both triples are sorted before comparison, so (5, 2, 9) finds a stored (9, 5, 2): each becomes
// 2, 5, 9. Value plays no part. The scan is linear, and AddTriangle pays for it on every call.
int Triangle_List::FindTriangle(std::int32_t a, std::int32_t b, std::int32_t c) const {
  std::array<std::int32_t, 3> wanted{a, b, c};
  std::sort(wanted.begin(), wanted.end());
  for (int i = 0; i < Count(); ++i) {
    const TriangleData* t = items_[static_cast<size_t>(i)].get();
    if (t == nullptr) continue;
    std::array<std::int32_t, 3> have{t->N1, t->N2, t->N3};
    std::sort(have.begin(), have.end());
    if (have == wanted) return i;
  }
  return -1;
}

int Triangle_List::AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t value, bool orient) {
  MORVIS_CHECK(FindTriangle(a, b, c) == -1,
               FormatText("Такой треугольник уже существует N1:%d N2:%d N3:%d", {a, b, c}));
  auto record = std::make_unique<TriangleData>(TriangleData{a, b, c, value});
  if (orient && vertices_ != nullptr) {
    // A bad corner index raises the internal error here, before the list or the reference normal
    // has changed.
    const Point3 p1 = vertices_->GetPoint(a);
    const Point3 p2 = vertices_->GetPoint(b);
    const Point3 p3 = vertices_->GetPoint(c);
    const Point3 n = ExtVectorCross(ExtVectorSub(p2, p1), ExtVectorSub(p3, p1));
    // Only an oriented triangle added to an empty list sets the reference; after Clear the old one
    // stays until then. With reference (0, 0, 1), a normal of (0, 0, -5) gives a dot product of
    // -5, so corners 4, 7, 9 are stored as 4, 9, 7.
    if (items_.empty())
      reference_normal_ = n;
    else if (ExtVectorDot(n, reference_normal_) < 0)
      std::swap(record->N2, record->N3);
  }
  const int index = Add(std::move(record));
  NotifyChanged();
  return index;
}

void Triangle_List::Delete(int i) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Triangle", i);
  items_.erase(items_.begin() + i);
  NotifyDeleted(i);
}

void Triangle_List::Clear() {
  const int before = Count();
  items_.clear();
  NotifyCleared(before);
}

void Triangle_List::RemoveFlagged(const std::vector<char>& remove) {
  // With nothing flagged, followers get no notice at all.
  if (std::find(remove.begin(), remove.end(), 1) == remove.end()) return;
  const tMappingList removed = RemoveFlaggedItems(items_, remove);
  container_.NotifyMapping(removed);
}

void Triangle_List::Renumber(const MappingLookup& lookup) {
  std::vector<char> remove(items_.size(), 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    TriangleData* t = items_[i].get();
    if (t == nullptr) continue;
    std::int32_t* corners[3] = {&t->N1, &t->N2, &t->N3};
    for (std::int32_t* corner : corners) {
      if (!lookup.Touches(*corner)) continue;
      // Each corner is looked up once, by its old number, so a result is not mapped again by
      // another pair of the same run. Rewritten corners cause no notice; only removals do.
      const std::int32_t to = lookup.Resolve(*corner);
      if (to == -1) remove[i] = 1;
      else *corner = to;
    }
  }
  RemoveFlagged(remove);
}

void Triangle_List::DropTrianglesUnder(std::int32_t vertex) {
  if (vertices_ == nullptr || vertex < 0 || vertex >= vertices_->Count()) return;
  const Point3 q = vertices_->GetPoint(vertex);
  std::vector<char> remove(items_.size(), 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    const TriangleData* t = items_[i].get();
    if (t == nullptr) continue;
    if (PointInTriangle3D(vertices_->GetPoint(t->N1), vertices_->GetPoint(t->N2), vertices_->GetPoint(t->N3), q))
      remove[i] = 1;
  }
  RemoveFlagged(remove);
}

void Triangle_List::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kMappingEvent || mapping == nullptr) return;
  // Pairs are applied in order: runs of renumbering pairs together, each new
  // vertex at its place in the sequence.
  const auto& pairs = mapping->Pairs();
  int run_start = 0;
  // The loop runs one step past the last pair to flush a trailing run. For (3, -1), (4, 3), (-1,
  // 9), step 2 renumbers with the first two pairs and then tests new vertex 9; step 3 finds
  // nothing left.
  for (int p = 0; p <= mapping->Count(); ++p) {
    const bool end_of_run = p == mapping->Count() || pairs[static_cast<size_t>(p)].From == -1;
    if (!end_of_run) continue;
    if (p > run_start) Renumber(MappingLookup(mapping, run_start, p));
    if (p < mapping->Count()) DropTrianglesUnder(pairs[static_cast<size_t>(p)].To);
    run_start = p + 1;
  }
}

void Triangle_List::LoseLink() {
  // With the pointer cleared, AddTriangle stops orienting and DropTrianglesUnder returns at once.
  vertices_ = nullptr;
  Services().MessageBox("Внимание! Объект Edges был удален раньше чем Triangles", "Баг", MessageButtons::Ok,
                        MessageKind::Warning);
}

}  // namespace morvis
