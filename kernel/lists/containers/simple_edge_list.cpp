/*
 * Keeps SkewEdge records by value in a vector, with positions tested by Check before the vector is
 * touched. GetItem hands out a copy, so an edit reaches the list only through SetItem.
 */
#include "kernel/lists/containers/simple_edge_list.h"

#include <string>

#include "kernel/global/internal_error.h"

namespace morvis {

// The limit itself is allowed: access passes Count() - 1, which is -1 on an empty list and refuses
// every position, while Insert passes Count(), so inserting there appends.
void Simple_EdgeList::Check(int position, int limit) const {
  MORVIS_CHECK(position >= 0 && position <= limit,
               "List index out of bounds (" + std::to_string(position) + ")");
}

int Simple_EdgeList::Add(const SkewEdge& record) {
  MORVIS_CHECK(record.EdgeIndex != -1, "Не может быть выполнено Simple_EdgeList.Add (-1)");
  items_.push_back(record);
  return Count() - 1;
}

SkewEdge Simple_EdgeList::GetItem(int position) const {
  Check(position, Count() - 1);
  return items_[static_cast<size_t>(position)];
}

void Simple_EdgeList::SetItem(int position, const SkewEdge& record) {
  Check(position, Count() - 1);
  items_[static_cast<size_t>(position)] = record;
}

void Simple_EdgeList::Insert(int position, const SkewEdge& record) {
  Check(position, Count());
  items_.insert(items_.begin() + position, record);
}

void Simple_EdgeList::Assign(const Simple_EdgeList& other) {
  if (&other == this) return;
  items_ = other.items_;
}

void Simple_EdgeList::Delete(int position) {
  Check(position, Count() - 1);
  items_.erase(items_.begin() + position);
}

void Simple_EdgeList::SetCapacity(int n) {
  if (n > 0) items_.reserve(static_cast<size_t>(n));
}

}  // namespace morvis
