#pragma once
// How a list (the master) tells the lists and sets that refer into it by index
// (its dependants) that its indexes changed.
//
// Ownership: a master owns its TLinkContainer; a dependant owns a tLinkSink
// through which it subscribes. Neither side keeps the other alive: a sink
// destroyed first removes its entries from every master, a container destroyed
// first sends LoseLink to the remaining subscribers and detaches their sinks.
// A subscriber may unsubscribe, or be destroyed, while a broadcast is running:
// its entry is only marked dead then and skipped, and dead entries are swept
// once the outermost broadcast is over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/lists/notices/mapping_list.h"

namespace morvis {

/// The event kinds of a notice.
enum LinkEventKind : int {
  kMappingEvent = 0,    // items added, deleted or cleared; the mapping says how
  kChangedEvent = 1,    // contents changed, indexes unchanged; no mapping
  kDestroyedEvent = 2,  // a set was destroyed; one pair (its identity, -1)
};

/// A new identity for the pair (identity, -1) of a kind-2 notice: every set
/// that can be destroyed under its dependants takes one at creation.
std::int32_t NewLinkIdentity();

/// The receiving side of a notice.
class ILinkEndPoint {
 public:
  /// A notice of the master; `mapping` may be absent (kinds 1 and 2, or a
  /// kind 0 sent without one, which counts as an empty mapping).
  virtual void CallEvent(int kind, const tMappingList* mapping) = 0;
  /// The master this endpoint subscribed to is being destroyed.
  virtual void LoseLink() = 0;

 protected:
  ~ILinkEndPoint() = default;
};

class tLinkSink;

/// The subscriber list of a master (the broadcasting side). Named after its
/// master: "VERTEX", "EDGE", "TRIANG", "GEOUNION", ...
class TLinkContainer {
 public:
  explicit TLinkContainer(std::string name);
  /// LoseLink to every remaining subscriber, then detaches their sinks.
  ~TLinkContainer();
  TLinkContainer(const TLinkContainer&) = delete;
  TLinkContainer& operator=(const TLinkContainer&) = delete;

  const std::string& Name() const { return name_; }

  /// Broadcast to every subscriber, the most recent first. A subscriber that
  /// throws gets the warning box " Невозможно сделать CallEvent к <name>"
  /// (caption "Предупреждение") and the broadcast goes on.
  void CallEvent(int kind, const tMappingList* mapping);
  /// LoseLink to every subscriber, the most recent first; a subscriber that
  /// throws gets the box "Невозможно сделать LoseLink для <name>" ("Баг").
  void LoseLink();

  /// The standard kind-0 notices (nothing is built when nobody listens).
  void NotifyAdded(int index);
  void NotifyDeleted(int index, int count_after);
  void NotifyCleared(int count_before);
  void NotifyChanged();
  /// Sends a prepared kind-0 mapping.
  void NotifyMapping(const tMappingList& mapping);

  /// Number of live subscriptions.
  int SubscriberCount() const;

 private:
  friend class tLinkSink;
  struct Entry {
    std::string name;
    ILinkEndPoint* endpoint;  // nullptr once removed during a broadcast
    tLinkSink* sink;
  };

  // Only sinks subscribe, so that a container going away can tell them.
  void AddLink(tLinkSink& sink);
  void RemoveLink(ILinkEndPoint* endpoint);
  void SweepDeadEntries();

  std::string name_;
  std::vector<Entry> entries_;
  int broadcast_depth_ = 0;
  bool has_dead_entries_ = false;
  // Set to false when the container dies, so that a broadcast whose subscriber
  // destroyed the master stops at once.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The subscriptions of one dependant: its endpoint, the name it subscribes
/// under and the masters it is linked to.
class tLinkSink {
 public:
  tLinkSink(ILinkEndPoint& endpoint, std::string name);
  /// Unlinks from every master still alive.
  ~tLinkSink();
  tLinkSink(const tLinkSink&) = delete;
  tLinkSink& operator=(const tLinkSink&) = delete;

  /// Subscribes to master (the same master may be linked twice).
  void LinkTo(TLinkContainer& master);
  /// Unsubscribes from master once; nothing when not linked to it.
  void Unlink(TLinkContainer& master);
  /// Unsubscribes from every master, the most recent first.
  void UnlinkAll();
  bool HasLinks() const { return !masters_.empty(); }
  bool IsLinkedTo(const TLinkContainer& master) const;
  const std::string& Name() const { return name_; }
  ILinkEndPoint& Endpoint() const { return *endpoint_; }

 private:
  friend class TLinkContainer;
  void ForgetMaster(TLinkContainer* master);

  ILinkEndPoint* endpoint_;
  std::vector<TLinkContainer*> masters_;
  std::string name_;
};

}  // namespace morvis
