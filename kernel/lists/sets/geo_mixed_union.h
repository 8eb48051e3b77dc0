#pragma once
// tGeoMixedUnion: a set of tGeoUnion objects (the base of surfaces). It does
// not own its members; it follows the ones it is linked to and drops a member
// that tells it it was destroyed. A master ("MIXEDGEOUNION") of its own
// positions.
#include <string>
#include <vector>

#include "kernel/lists/sets/geo_union.h"
#include "kernel/lists/notices/link_container.h"

namespace morvis {

class tGeoMixedUnion : public ILinkEndPoint {
 public:
  /// Empty, and linked to nothing: whoever builds it links the sink to the
  /// unions it should follow.
  explicit tGeoMixedUnion(std::string class_name = "tGeoMixedUnion");
  virtual ~tGeoMixedUnion();
  tGeoMixedUnion(const tGeoMixedUnion&) = delete;
  tGeoMixedUnion& operator=(const tGeoMixedUnion&) = delete;

  /// Empties the member list (freeing nothing), then the clear notice.
  virtual void Clear();
  /// Appends the union, then the add notice.
  virtual void Add(tGeoUnion& member);
  /// Removes member `position` (not freed, no longer followed), then the
  /// delete notice.
  virtual void Delete(int position);

  /// The identity a kind-2 notice carries for this set (see tSurface).
  std::int32_t Identity() const { return identity_; }

  int Count() const { return static_cast<int>(members_.size()); }
  tGeoUnion* GetItem(int position) const;

  virtual void NotifyDeleted(int position) { container_.NotifyDeleted(position, Count()); }
  virtual void NotifyAdded(int position) { container_.NotifyAdded(position); }
  virtual void NotifyCleared(int count_before) { container_.NotifyCleared(count_before); }
  virtual void NotifyChanged() { container_.NotifyChanged(); }

  /// Kind 2: a member union named by a pair (identity, -1) is unlinked,
  /// removed and its position announced as deleted. Other kinds are passed on
  /// without a mapping.
  void CallEvent(int kind, const tMappingList* mapping) override;
  /// "Внимание! Зависимый объект  был удален раньше чем GeoMixedUnion"
  /// ("Баг"), then LoseLink to its own dependants.
  void LoseLink() override;

  TLinkContainer& LinkSource() { return container_; }
  tLinkSink& Sink() { return sink_; }

 protected:
  std::vector<tGeoUnion*>& Members() { return members_; }

 private:
  TLinkContainer container_{"MIXEDGEOUNION"};
  std::vector<tGeoUnion*> members_;
  tLinkSink sink_;
  std::int32_t identity_ = NewLinkIdentity();
};

}  // namespace morvis
