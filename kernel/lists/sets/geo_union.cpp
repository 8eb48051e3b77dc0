/*
 * Holds ordered sets of indexes into a vertex or edge list and keeps them valid while that list
 * changes. Members live twice, in a vector that gives the order and in a set that answers
 * Contains, and every change must update both. Mapping notices from the master list come in
 * through CallEvent, which renumbers or drops members. The notices sent on to dependants speak of
 * positions within this set, not of the master's indexes.
 */
#include "kernel/lists/sets/geo_union.h"

#include <algorithm>
#include <unordered_map>

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/notices/list_index_error.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/services/user_services.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

const char* KindWord(std::uint8_t kind) {
  switch (kind) {
    case kVertexUnion:
      return "Vertex";
    case kEdgeUnion:
      return "Edge";
    case kTriangleUnion:
      return "Triangle";
    default:
      return "UNKNOWN";
  }
}

}  // namespace

tGeoUnion::tGeoUnion(TLinkContainer* master, std::string name, std::uint8_t kind, std::string class_name)
    : name_(std::move(name)), sink_(*this, std::move(class_name)), kind_(kind), identity_(NewLinkIdentity()) {
  // Without a master the union starts out linked to nothing and gets no renumbering.
  if (master != nullptr) sink_.LinkTo(*master);
}

tGeoUnion::~tGeoUnion() {
  // Unlinking comes first so no master notice reaches a half-destroyed object. Dependants then
  // hear that the set is empty, and last that this identity is gone, which is what lets a
  // tGeoMixedUnion drop its pointer. Exceptions from receivers are swallowed because a destructor
  // must not throw.
  sink_.UnlinkAll();
  try {
    Clear();
    tMappingList destroyed;
    destroyed.Add(identity_, -1);
    container_.CallEvent(kDestroyedEvent, &destroyed);
  } catch (...) {
  }
}

void tGeoUnion::Add(std::int32_t index) {
  // Refused indexes are dropped silently, without a notice, so a caller that needs to know must
  // compare Count() before and after.
  if (index == -1 || Contains(index) || !CanAdd(index)) return;
  members_.push_back(index);
  member_set_.insert(index);
  NotifyAdded(Count() - 1);
}

void tGeoUnion::Delete(int position) {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  // Must precede the vector erase, which would lose the value looked up here. Erasing through the
  // iterator takes out one entry, where erasing by value would take out every equal one.
  member_set_.erase(member_set_.find(members_[static_cast<size_t>(position)]));
  members_.erase(members_.begin() + position);
  NotifyDeleted(position);
}

void tGeoUnion::Clear() {
  const int before = Count();
  members_.clear();
  member_set_.clear();
  NotifyCleared(before);
}

std::int32_t tGeoUnion::GetItem(int position) const {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  return members_[static_cast<size_t>(position)];
}

void tGeoUnion::SetItem(int position, std::int32_t index) {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  std::int32_t& member = members_[static_cast<size_t>(position)];
  // Swaps the value in place: unlike Add, this makes no check for -1, duplicates or CanAdd, and it
  // sends no notice.
  member_set_.erase(member_set_.find(member));
  member = index;
  member_set_.insert(index);
}

bool tGeoUnion::Contains(std::int32_t index) const { return index != -1 && member_set_.count(index) > 0; }

int tGeoUnion::IndexOf(std::int32_t index) const {
  const auto it = std::find(members_.begin(), members_.end(), index);
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

void tGeoUnion::Subtract(const tGeoUnion& other) {
  // Goes from the end because Delete shifts the later positions down; each removal sends its own
  // delete notice.
  for (int p = Count() - 1; p >= 0; --p)
    if (other.Contains(members_[static_cast<size_t>(p)])) Delete(p);
}

void tGeoUnion::RebuildMemberSet() {
  member_set_.clear();
  member_set_.insert(members_.begin(), members_.end());
}

void tGeoUnion::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kMappingEvent) {
    container_.CallEvent(kind, nullptr);
    return;
  }
  // Example: members 4, 2, 7 when master item 2 is deleted and 7 items are left. The pairs (2,-1),
  // (3,2) .. (7,6) turn 4 into 3, flag 2 and turn 7 into 6, leaving 3, 6. Dependants receive
  // (1,-1), (2,1).
  const MappingLookup lookup(mapping);
  if (!lookup.ChangesIndexes()) return;
  std::vector<char> remove(members_.size(), 0);
  bool any_removed = false;
  bool any_moved = false;
  for (size_t p = 0; p < members_.size(); ++p) {
    if (!lookup.Touches(members_[p])) continue;
    const std::int32_t to = lookup.Resolve(members_[p]);
    if (to == -1) {
      remove[p] = 1;
      any_removed = true;
    } else {
      members_[p] = to;
      any_moved = true;
    }
  }
  if (!any_removed && !any_moved) return;
  tMappingList removed;
  if (any_removed) removed = RemoveFlaggedItems(members_, remove);
  // Values were rewritten directly in the vector, so the set is stale even when nothing was
  // removed.
  RebuildMemberSet();
  // A renumbered member keeps its position, so dependants are told only about removals.
  if (any_removed) container_.NotifyMapping(removed);
}

void tGeoUnion::LoseLink() {
  Services().MessageBox(
      FormatText("Внимание! Зависимый объект типа %s был удален раньше чем %s  GeoUnion", {KindWord(kind_), name_}),
      "Баг", MessageButtons::Ok, MessageKind::Warning);
  container_.LoseLink();
}

TVertexSelection::TVertexSelection(Vertex_List& vertices, std::string name)
    : tGeoUnion(&vertices.LinkSource(), std::move(name), kVertexUnion, "TVertexSelection"), master_(&vertices) {}

void TVertexSelection::Assign(const TVertexSelection& other) {
  // Indexes mean something only within one master list, so a selection over another list is
  // ignored and this one stays unchanged.
  if (other.master_ != master_) return;
  Clear();
  for (std::int32_t index : other.Members()) Add(index);
}

void TVertexSelection::SelectAll() {
  Clear();
  // After LoseLink there is no list to count, and the selection is left empty.
  if (master_ == nullptr) return;
  for (int i = 0; i < master_->Count(); ++i) Add(i);
}

void TVertexSelection::LoseLink() {
  // Cleared before the base class shows its message and passes the loss on, so nothing called from
  // there can reach the lost list through this pointer.
  master_ = nullptr;
  tGeoUnion::LoseLink();
}

TEdgeSelection::TEdgeSelection(Edge_List& edges, std::string name)
    : tGeoUnion(&edges.LinkSource(), std::move(name), kEdgeUnion, "TEdgeSelection"), master_(&edges) {}

void TEdgeSelection::Assign(const TEdgeSelection& other) {
  if (other.master_ != master_) return;
  Clear();
  for (std::int32_t index : other.Members()) Add(index);
}

void TEdgeSelection::SelectAll() {
  Clear();
  if (master_ == nullptr) return;
  for (int i = 0; i < master_->Count(); ++i) Add(i);
}

std::unique_ptr<TEdgeSelection> TEdgeSelection::ApplyMapping(Edge_List& edges, const tMappingList& mapping,
                                                             bool forward) const {
  // The first pair of each key wins, as a search from the front would find.
  std::unordered_map<std::int32_t, std::int32_t> counterpart;
  // emplace leaves an existing key alone, which is what makes the first pair win.
  for (const MappingPair& pair : mapping.Pairs()) {
    if (forward)
      counterpart.emplace(pair.From, pair.To);
    else
      counterpart.emplace(pair.To, pair.From);
  }
  auto result = std::make_unique<TEdgeSelection>(edges, "AppliedMapping");
  for (std::int32_t member : Members()) {
    const auto it = counterpart.find(member);
    // Members that no pair names are left out, whereas CallEvent keeps them. With pairs (2,-1),
    // (3,2), members 2, 3 become 2 going forward, and member 2 becomes 3 going back.
    if (it != counterpart.end() && it->second != -1) result->Add(it->second);
  }
  return result;
}

void TEdgeSelection::LoseLink() {
  master_ = nullptr;
  tGeoUnion::LoseLink();
}

}  // namespace morvis
