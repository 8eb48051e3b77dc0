/*
 * Stores the edges in a vector and keeps beside it a hash table from end pair to index, which even
 * const searches may rebuild. Searches by ends go through FindFrom1, which reads the table while
 * it is valid and otherwise scans the vector. Changes that know the old and new ends patch the
 * table; those that shift indexes or hand out a writable record only mark it stale. Vertex notices
 * enter through CallEvent, which renumbers or removes edges and passes the removals on to the
 * list's own dependants.
 */
#include "kernel/lists/containers/edge_list.h"

#include <algorithm>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

// A rebuild of the look-up costs about as much as this many plain scans; so
// many scans in a row without a change in between pay for it.
constexpr int kScansBeforeRebuild = 16;

// The smaller index fills the high half, so (7, 3) and (3, 7) both give 0x0000000300000007. Going
// through uint32 first stops a negative index from spreading its sign bits over the other half.
std::uint64_t EndsKey(std::int32_t a, std::int32_t b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

bool Joins(const EdgeData* e, std::int32_t a, std::int32_t b) {
  return e != nullptr && ((e->V1 == a && e->V2 == b) || (e->V1 == b && e->V2 == a));
}

}  // namespace

Edge_List::Edge_List(Vertex_List* vertices) : ListNotices("EDGE"), vertices_(vertices) {
  if (vertices_ != nullptr) sink_.LinkTo(vertices_->LinkSource());
}

Edge_List::~Edge_List() {
  sink_.UnlinkAll();
  // An exception leaving a destructor would end the program, so one raised during the clear is
  // dropped.
  try {
    Clear();
  } catch (...) {
  }
}

EdgeData* Edge_List::GetItem(int i) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Edge", i);
  // Marked stale at the call, not at the write: ends changed through a pointer kept past a later
  // rebuild would go unnoticed, so move ends with SetEnds.
  InvalidateLookup();
  return items_[static_cast<size_t>(i)].get();
}

const EdgeData* Edge_List::GetItem(int i) const {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Edge", i);
  return items_[static_cast<size_t>(i)].get();
}

EdgeConditions* Edge_List::ConditionsOf(int i) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Edge", i);
  EdgeData* e = items_[static_cast<size_t>(i)].get();
  return e == nullptr ? nullptr : &e->Conditions;
}

void Edge_List::SetEnds(int i, std::int32_t a, std::int32_t b) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Edge", i);
  EdgeData* e = items_[static_cast<size_t>(i)].get();
  if (e == nullptr) return;
  const std::uint64_t old_key = EndsKey(e->V1, e->V2);
  e->V1 = a;
  e->V2 = b;
  if (i >= 1) MoveInLookup(i, old_key, EndsKey(a, b));  // the placeholder is not in the look-up
}

void Edge_List::CountUse(int i) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Edge", i);
  EdgeData* e = items_[static_cast<size_t>(i)].get();
  if (e != nullptr && e->UseCount < 255) ++e->UseCount;
}

void Edge_List::MoveInLookup(int i, std::uint64_t old_key, std::uint64_t new_key) {
  if (!lookup_valid_) return;
  // With two edges on one pair, the look-up holds only the first of them:
  // moving either needs a look at the others, so start over instead.
  if (lookup_has_twins_ || lookup_.Find(old_key) != i) {
    InvalidateLookup();
    return;
  }
  // Erase comes before insert: when the ends are merely swapped both keys are equal, and inserting
  // first would report a twin and then erase the edge's only entry.
  lookup_.Erase(old_key);
  RecordInLookup(new_key, i);
}

void Edge_List::RecordInLookup(std::uint64_t key, int i) const {
  // A pair taken already keeps the smaller index: FindEdge answers the first.
  if (!lookup_.Insert(key, i)) lookup_has_twins_ = true;
}

int Edge_List::Add(std::unique_ptr<EdgeData> record) {
  items_.push_back(record ? std::move(record) : std::make_unique<EdgeData>());
  const int index = Count() - 1;
  // Entered before the notice goes out, so a dependant that searches on hearing of the edge finds
  // it. Item 0 stays out, since searches start at 1.
  if (lookup_valid_ && index >= 1) RecordInLookup(EndsKey(items_.back()->V1, items_.back()->V2), index);
  NotifyAdded(index);
  return index;
}

int Edge_List::AddEdgeWithAttributes(std::int32_t a, std::int32_t b, const EdgeConditions& block) {
  MORVIS_CHECK(FindFrom1(a, b) == -1, FormatText("Такое ребро уже существует V1:%d V2:%d", {a, b}));
  auto record = std::make_unique<EdgeData>();
  record->V1 = a;
  record->V2 = b;
  record->Conditions = block;
  const int index = Add(std::move(record));
  NotifyChanged();
  return index;
}

int Edge_List::AddEdge(std::int32_t a, std::int32_t b) {
  return AddEdgeWithAttributes(a, b, DefaultEdgeConditions());
}

int Edge_List::FindEdge(std::int32_t a, std::int32_t b, bool add) {
  const int found = FindFrom1(a, b);
  if (found == -1 && add) return AddEdge(a, b);
  return found;
}

bool Edge_List::EdgeExists(std::int32_t a, std::int32_t b) const {
  if (Count() > 0 && Joins(items_[0].get(), a, b)) return true;
  return FindFrom1(a, b) != -1;
}

int Edge_List::ScanFrom1(std::int32_t a, std::int32_t b) const {
  for (int i = 1; i < Count(); ++i)
    if (Joins(items_[static_cast<size_t>(i)].get(), a, b)) return i;
  return -1;
}

int Edge_List::FindFrom1(std::int32_t a, std::int32_t b) const {
  if (!lookup_valid_) {
    // Searches 1 to 15 after an invalidation scan; the 16th rebuilds the table and is answered
    // from it. Each invalidation restarts the count.
    if (++scans_since_invalid_ < kScansBeforeRebuild) return ScanFrom1(a, b);
    RebuildLookup();
  }
  return lookup_.Find(EndsKey(a, b));
}

void Edge_List::RebuildLookup() const {
  lookup_.Clear();
  lookup_has_twins_ = false;
  lookup_.Reserve(items_.size());
  for (int i = 1; i < Count(); ++i)
    if (const EdgeData* e = items_[static_cast<size_t>(i)].get()) RecordInLookup(EndsKey(e->V1, e->V2), i);
  lookup_valid_ = true;
}

void Edge_List::InvalidateLookup() const {
  // The old entries stay in the table, so nothing may read it until this flag is true again.
  lookup_valid_ = false;
  scans_since_invalid_ = 0;
}

void Edge_List::SetAttributes(int i, const EdgeData& source) {
  if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("Edge", i);
  EdgeData* e = items_[static_cast<size_t>(i)].get();
  if (e == nullptr) return;
  e->Conditions = source.Conditions;
  NotifyChanged();
}

void Edge_List::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  EdgeData* e = items_[static_cast<size_t>(i)].get();
  if (e != nullptr) {
    // With UseCount 2 the first call leaves 1 and returns without a notice, and the second reaches
    // 0 and removes the edge; a count already 0 removes it at once.
    if (e->UseCount > 0) --e->UseCount;
    if (e->UseCount != 0) return;
  }
  items_.erase(items_.begin() + i);
  InvalidateLookup();
  NotifyDeleted(i);
}

void Edge_List::Clear() {
  const int before = Count();
  items_.clear();
  lookup_.Clear();
  lookup_has_twins_ = false;
  // An empty table is right for an empty list, so the Adds that follow extend it entry by entry
  // instead of waiting for a rebuild.
  lookup_valid_ = true;
  NotifyCleared(before);
}

void Edge_List::Assign(const Edge_List& other) {
  Clear();
  SetCapacity(other.Count());
  for (const auto& item : other.items_) {
    if (item) {
      Add(std::make_unique<EdgeData>(*item));
    } else {
      // Add would turn a null record into a zeroed one, so an empty item is appended directly.
      items_.push_back(nullptr);
      NotifyAdded(Count() - 1);
    }
  }
}

void Edge_List::SetCapacity(int n) {
  if (n <= 0) return;
  items_.reserve(static_cast<size_t>(n));
  // Growing the look-up step by step rehashes it every time it doubles.
  if (lookup_valid_) lookup_.Reserve(static_cast<size_t>(n));
}

void Edge_List::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kMappingEvent) return;
  const MappingLookup lookup(mapping);
  if (!lookup.ChangesIndexes()) return;  // vertices were only added
  // Items are only flagged in the loop; erasing there would shift those still to be visited.
  std::vector<char> remove(items_.size(), 0);
  bool any_removed = false;
  bool any_moved = false;
  for (size_t i = 0; i < items_.size(); ++i) {
    EdgeData* e = items_[i].get();
    if (e == nullptr || (!lookup.Touches(e->V1) && !lookup.Touches(e->V2))) continue;
    // Both ends are resolved before either is written. If vertex 4 is removed and 9 takes its
    // place, edge (4, 7) is flagged while (9, 7) becomes (4, 7).
    const std::int32_t v1 = lookup.Resolve(e->V1);
    const std::int32_t v2 = lookup.Resolve(e->V2);
    if (v1 == -1 || v2 == -1) {
      remove[i] = 1;
      any_removed = true;
    } else {
      e->V1 = v1;
      e->V2 = v2;
      any_moved = true;
    }
  }
  if (!any_removed && !any_moved) return;
  InvalidateLookup();
  // Moved ends leave the edge indexes as they were, so dependants get a mapping only when edges
  // were removed.
  if (!any_removed) return;
  const tMappingList removed = RemoveFlaggedItems(items_, remove);
  container_.NotifyMapping(removed);
}

void Edge_List::LoseLink() {
  vertices_ = nullptr;  // its indexes now refer to nothing
  Services().MessageBox("Внимание! Объект Vertexes был удален раньше чем Edges", "Баг", MessageButtons::Ok,
                        MessageKind::Warning);
}

}  // namespace morvis
