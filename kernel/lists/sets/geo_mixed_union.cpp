/*
 * Maintains an ordered set of pointers to unions it does not own and reports changes of its
 * positions to its own dependants. Members leave either through Delete and Clear or when a union's
 * destruction notice arrives through the sink. In each case the list is changed first and the
 * notice sent afterwards.
 */
#include "kernel/lists/sets/geo_mixed_union.h"

#include "kernel/lists/notices/list_index_error.h"
#include "kernel/services/user_services.h"

namespace morvis {

tGeoMixedUnion::tGeoMixedUnion(std::string class_name) : sink_(*this, std::move(class_name)) {}

tGeoMixedUnion::~tGeoMixedUnion() {
  sink_.UnlinkAll();
  try {
    const int before = Count();
    members_.clear();
    container_.NotifyCleared(before);
  } catch (...) {
  }
}

void tGeoMixedUnion::Clear() {
  const int before = Count();
  members_.clear();
  NotifyCleared(before);
}

void tGeoMixedUnion::Add(tGeoUnion& member) {
  members_.push_back(&member);
  NotifyAdded(Count() - 1);
}

void tGeoMixedUnion::Delete(int position) {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  tGeoUnion* member = members_[static_cast<size_t>(position)];
  members_.erase(members_.begin() + position);
  // The pointer was saved before the erase because the link is still needed here. The notice comes
  // last, as it passes on Count() as the number of items left.
  sink_.Unlink(member->LinkSource());
  NotifyDeleted(position);
}

tGeoUnion* tGeoMixedUnion::GetItem(int position) const {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  return members_[static_cast<size_t>(position)];
}

void tGeoMixedUnion::CallEvent(int kind, const tMappingList* mapping) {
  if (kind != kDestroyedEvent) {
    container_.CallEvent(kind, nullptr);
    return;
  }
  if (mapping == nullptr) return;
  for (const MappingPair& pair : mapping->Pairs()) {
    if (pair.To != -1) continue;
    // Walks backwards so that an erase does not shift positions still to be visited; a union added
    // twice is dropped at both places. Its identity is still readable, since the union sends this
    // notice from its destructor body, before its fields are destroyed.
    for (int p = Count() - 1; p >= 0; --p) {
      tGeoUnion* member = members_[static_cast<size_t>(p)];
      if (member->Identity() != pair.From) continue;
      sink_.Unlink(member->LinkSource());
      members_.erase(members_.begin() + p);
      NotifyDeleted(p);
    }
  }
}

void tGeoMixedUnion::LoseLink() {
  Services().MessageBox("Внимание! Зависимый объект  был удален раньше чем GeoMixedUnion", "Баг",
                        MessageButtons::Ok, MessageKind::Warning);
  container_.LoseLink();
}

}  // namespace morvis
