#pragma once
// The change notices an index-addressed list sends to the lists that refer
// into it (link_container.h), in one place: each list names its container
// and gives its Count(), the number of items after a removal.
#include <string>
#include <utility>

#include "kernel/lists/notices/link_container.h"

namespace morvis {

template <class List>
class ListNotices {
 public:
  explicit ListNotices(std::string name) : container_(std::move(name)) {}

  void NotifyAdded(int i) { container_.NotifyAdded(i); }
  void NotifyDeleted(int i) { container_.NotifyDeleted(i, static_cast<const List&>(*this).Count()); }
  void NotifyCleared(int count_before) { container_.NotifyCleared(count_before); }
  void NotifyChanged() { container_.NotifyChanged(); }

  /// Where the lists that refer into this one subscribe.
  TLinkContainer& LinkSource() { return container_; }

 protected:
  ~ListNotices() = default;

  TLinkContainer container_;
};

}  // namespace morvis
