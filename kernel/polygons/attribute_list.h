#pragma once
// Attribute lists: objects each bound to one item of a master list by that
// item's index, following the master's notices (an attribute whose item goes
// is deleted). The document keeps three: over edges, surfaces and volumes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/lists/containers/ii_list.h"

namespace morvis {

/// An attribute object; heirs add the contents.
struct tElementAttribute {
  virtual ~tElementAttribute() = default;
  std::int32_t Index = 0;  // the master item it belongs to
};

class tAttributeList : public TIIList<tElementAttribute> {
 public:
  using TIIList<tElementAttribute>::TIIList;
  ~tAttributeList() override = default;

  /// Kind 0: bound indexes follow their item; attributes whose item was
  /// removed are freed, all in one delete notice. Other kinds are ignored.
  void CallEvent(int kind, const tMappingList* mapping) override {
    if (kind != kMappingEvent) return;
    const MappingLookup lookup(mapping);
    if (!lookup.ChangesIndexes()) return;
    auto& items = Items();
    std::vector<char> remove(items.size(), 0);
    bool any_removed = false;
    for (size_t k = 0; k < items.size(); ++k) {
      if (!items[k] || !lookup.Touches(items[k]->Index)) continue;
      const std::int32_t to = lookup.Resolve(items[k]->Index);
      if (to == -1) {
        remove[k] = 1;
        any_removed = true;
      } else {
        items[k]->Index = to;
      }
    }
    if (!any_removed) return;
    const tMappingList removed = RemoveFlaggedItems(items, remove);
    LinkSource().NotifyMapping(removed);
  }
};

class tElementAttributeList : public tAttributeList {
 public:
  using tAttributeList::tAttributeList;
};

}  // namespace morvis
