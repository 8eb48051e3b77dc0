#pragma once
// EdgeEndsIndex: a look-up from an unordered pair of vertex indexes (one
// 64-bit key) to an edge number, for the edge list and the check of a mesh
// read from the mesher. An open-addressing table with linear probing, never
// more than half full: one 16-byte slot per entry and no heap record of its
// own, so that the half million edges of a 10^6-unknown mesh take a few
// megabytes and a look-up touches one or two cache lines.
#include <cstdint>
#include <vector>

namespace morvis {

class EdgeEndsIndex {
 public:
  /// The edge entered under key; -1 when none.
  int Find(std::uint64_t key) const {
    if (slots_.empty()) return -1;
    for (std::size_t s = Home(key);; s = (s + 1) & mask_) {
      if (slots_[s].edge < 0) return -1;
      if (slots_[s].key == key) return slots_[s].edge;
    }
  }

  /// Enters edge i under key and returns true; when key is taken already,
  /// keeps the smaller of the two indexes and returns false.
  bool Insert(std::uint64_t key, int i) {
    if (2 * (size_ + 1) > slots_.size()) Grow(2 * (size_ + 1));
    std::size_t s = Home(key);
    for (; slots_[s].edge >= 0; s = (s + 1) & mask_) {
      if (slots_[s].key != key) continue;
      if (i < slots_[s].edge) slots_[s].edge = i;
      return false;
    }
    slots_[s] = {key, i};
    ++size_;
    return true;
  }

  /// Removes key; nothing when it is not entered.
  void Erase(std::uint64_t key) {
    if (slots_.empty()) return;
    std::size_t hole = Home(key);
    for (;; hole = (hole + 1) & mask_) {
      if (slots_[hole].edge < 0) return;
      if (slots_[hole].key == key) break;
    }
    // Close the gap: move back every later entry of the run that the hole
    // would cut off from its home slot.
    for (std::size_t s = (hole + 1) & mask_; slots_[s].edge >= 0; s = (s + 1) & mask_) {
      const std::size_t home = Home(slots_[s].key);
      const bool reachable = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
      if (reachable) continue;
      slots_[hole] = slots_[s];
      hole = s;
    }
    slots_[hole].edge = -1;
    --size_;
  }

  /// Room for n entries without growing.
  void Reserve(std::size_t n) {
    if (2 * n > slots_.size()) Grow(2 * n);
  }
  void Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    mask_ = 0;
    size_ = 0;
  }
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::int32_t edge = -1;  // -1: empty
  };

  std::size_t Home(std::uint64_t key) const {
    // The finaliser of splitmix64: neighbouring pairs spread over the table.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ULL;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebULL;
    key ^= key >> 31;
    return static_cast<std::size_t>(key) & mask_;
  }

  void Grow(std::size_t at_least) {
    std::size_t capacity = 16;
    while (capacity < at_least) capacity *= 2;
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    size_ = 0;
    for (const Slot& slot : old)
      if (slot.edge >= 0) Insert(slot.key, slot.edge);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace morvis
