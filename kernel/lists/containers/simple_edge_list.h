#pragma once
// Simple_EdgeList: the edges of one area polygon as SkewEdge working records
// (owned copies).
#include <vector>

#include "kernel/lists/records/skew_edge.h"

namespace morvis {

class Simple_EdgeList {
 public:
  /// Appends a copy; an edge index of -1 raises the internal error
  /// "Не может быть выполнено Simple_EdgeList.Add (-1)".
  int Add(const SkewEdge& record);
  /// A bad position in these four raises the internal error carrying
  /// "List index out of bounds (<position>)".
  SkewEdge GetItem(int position) const;
  void SetItem(int position, const SkewEdge& record);
  void Insert(int position, const SkewEdge& record);
  void Assign(const Simple_EdgeList& other);
  void Delete(int position);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  void SetCapacity(int n);
  const std::vector<SkewEdge>& Items() const { return items_; }

 private:
  void Check(int position, int limit) const;
  std::vector<SkewEdge> items_;
};

}  // namespace morvis
