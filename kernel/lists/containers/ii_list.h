#pragma once
// TIIList: a linkable list of owned items. It is a master (its own dependants
// hear of additions, deletions and clears) and may itself follow one master.
// Heirs decide what a master's notice does to their items (CallEvent); the
// plain list ignores notices.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kernel/global/internal_error.h"
#include "kernel/lists/notices/link_container.h"

namespace morvis {

/// "Внимание! Зависимый объект  был удален раньше, чем <sink name>" (caption
/// "Баг"): the master of a TIIList went away first.
void ShowIIListLostMaster(const std::string& sink_name);

template <class Item>
class TIIList : public ILinkEndPoint {
 public:
  /// A list named `name`, following `master` when one is given.
  TIIList(TLinkContainer* master, const std::string& name)
      : container_(name), sink_(*this, " LinkSink Связь от " + name) {
    if (master != nullptr) sink_.LinkTo(*master);
  }
  /// Unsubscribes first, then clears (dependants hear of it), then the
  /// container tells the remaining dependants that the list is gone.
  virtual ~TIIList() {
    sink_.UnlinkAll();
    try {
      Clear();
    } catch (...) {
    }
  }
  TIIList(const TIIList&) = delete;
  TIIList& operator=(const TIIList&) = delete;

  virtual int Count() const { return static_cast<int>(items_.size()); }

  /// Appends the item; returns its index.
  int Add(std::unique_ptr<Item> item) {
    items_.push_back(std::move(item));
    const int index = Count() - 1;
    NotifyAdded(index);
    return index;
  }
  /// Frees item i, then the delete notice.
  void Delete(int i) {
    Check(i);
    items_.erase(items_.begin() + i);
    NotifyDeleted(i);
  }
  Item* GetItem(int i) const {
    Check(i);
    return items_[static_cast<size_t>(i)].get();
  }
  /// Replaces item i without a notice; the old item goes back to the caller.
  std::unique_ptr<Item> SetItem(int i, std::unique_ptr<Item> item) {
    Check(i);
    std::swap(items_[static_cast<size_t>(i)], item);
    return item;
  }
  /// Frees every item, the last first, then the clear notice.
  void Clear() {
    const int before = Count();
    while (!items_.empty()) items_.pop_back();
    NotifyCleared(before);
  }

  virtual void NotifyDeleted(int i) { container_.NotifyDeleted(i, Count()); }
  virtual void NotifyAdded(int i) { container_.NotifyAdded(i); }
  virtual void NotifyCleared(int count_before) { container_.NotifyCleared(count_before); }
  virtual void NotifyChanged() { container_.NotifyChanged(); }
  /// Tells the dependants that this list goes away: kind 2 with the pair
  /// (identity, -1).
  virtual void NotifyDestroyed(std::int32_t identity) {
    tMappingList mapping;
    mapping.Add(identity, -1);
    container_.CallEvent(kDestroyedEvent, &mapping);
  }

  void CallEvent(int, const tMappingList*) override {}
  void LoseLink() override { ShowIIListLostMaster(sink_.Name()); }

  TLinkContainer& LinkSource() { return container_; }
  tLinkSink& Sink() { return sink_; }

 protected:
  std::vector<std::unique_ptr<Item>>& Items() { return items_; }

 private:
  void Check(int i) const {
    if (i < 0 || i >= Count()) MORVIS_INDEX_ERROR("List", i);
  }

  TLinkContainer container_;
  tLinkSink sink_;
  std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace morvis
