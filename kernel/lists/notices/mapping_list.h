#pragma once
// The change notice of an index-addressed list: pairs (From, To) telling each
// dependant where an old index went. To = -1: the item was removed; From = -1:
// the item is new. A mapping is built by the sender for one broadcast and read
// by the receivers only during the call.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace morvis {

struct MappingPair {
  std::int32_t From = -1;
  std::int32_t To = -1;
  friend bool operator==(const MappingPair&, const MappingPair&) = default;
};

/// GetPair with a position outside the mapping.
class MappingIndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class tMappingList {
 public:
  /// Appends the pair (from, to) at the end.
  void Add(std::int32_t from, std::int32_t to) { pairs_.push_back({from, to}); }
  void Clear() { pairs_.clear(); }
  int Count() const { return static_cast<int>(pairs_.size()); }
  void Reserve(int n) { pairs_.reserve(static_cast<size_t>(n > 0 ? n : 0)); }

  /// The pair at a 0-based position; a bad position throws MappingIndexError
  /// "Индекс отображения = <position> вне диапахона 0..<Count-1>".
  MappingPair GetPair(int position) const;

  /// To of the first pair whose From equals `from`; nothing when none.
  std::optional<std::int32_t> FindTo(std::int32_t from) const;
  /// From of the first pair whose To equals `to`; nothing when none.
  std::optional<std::int32_t> FindFrom(std::int32_t to) const;

  const std::vector<MappingPair>& Pairs() const { return pairs_; }

 private:
  std::vector<MappingPair> pairs_;
};

/// The standard mappings every list sends with kind 0.
/// Item appended at `index`: (-1, index).
tMappingList AddedMapping(int index);
/// Item `index` deleted, `count_after` items left: (index, -1), then
/// (k, k-1) for k = index+1 .. count_after.
tMappingList DeletedMapping(int index, int count_after);
/// List of `count_before` items emptied: (k, -1) for k = 0 .. count_before-1.
tMappingList ClearedMapping(int count_before);

/// Answers, for a whole list of stored indexes, what a mapping does to each of
/// them, in O(log n) per index instead of a scan of all pairs.
///
/// Receivers apply the pairs one after another: a stored index equal to a
/// pair's From takes that pair's To, and later pairs see the new value. Resolve
/// gives exactly that result: it follows the first pair with From = v, then
/// the first later pair with From = its To, and so on. For the standard
/// mappings (From ascending, To <= From) that chain has length one.
class MappingLookup {
 public:
  /// Pairs first .. last-1 of the mapping (all when last < 0); a missing
  /// mapping is an empty one.
  explicit MappingLookup(const tMappingList* mapping, int first = 0, int last = -1);

  /// True when some pair moves or removes an existing index (From != -1).
  bool ChangesIndexes() const { return !entries_.empty(); }
  /// True when `value` is the From of some pair.
  bool Touches(std::int32_t value) const { return FirstEntry(value) != -1; }
  /// The index after the mapping: unchanged when no pair names it, -1 when
  /// removed.
  std::int32_t Resolve(std::int32_t value) const;

 private:
  struct Entry {
    std::int32_t from;
    std::int32_t position;
    std::int32_t to;
  };
  // Entry k (in pair order) is followed by next_[k], the next pair with the
  // same From. The first entry of a From is found in a dense table when the
  // From values are packed (every standard mapping), else by binary search.
  int FirstEntry(std::int32_t from) const;

  std::vector<Entry> entries_;             // pairs with From != -1, in pair order
  std::vector<std::int32_t> next_;         // next entry with the same From, -1 none
  std::int32_t base_ = 0;                  // dense table: first_[from - base_]
  std::vector<std::int32_t> first_;
  std::vector<std::pair<std::int32_t, std::int32_t>> sorted_;  // otherwise: (from, first entry), sorted
  bool dense_ = true;
};

/// Removes the items whose flag is set and returns the mapping that tells the
/// list's dependants about it: (p, -1) for each removed position and (p, new
/// position) for each kept item that moved. For a single removal this is
/// exactly the standard delete mapping. Nothing is sent when nothing is removed
/// (the returned mapping is then empty).
template <class Item>
tMappingList RemoveFlaggedItems(std::vector<Item>& items, const std::vector<char>& remove) {
  tMappingList mapping;
  size_t kept = 0;
  bool moved = false;
  for (size_t p = 0; p < items.size(); ++p) {
    if (p < remove.size() && remove[p]) {
      mapping.Add(static_cast<std::int32_t>(p), -1);
      moved = true;
      continue;
    }
    if (moved) mapping.Add(static_cast<std::int32_t>(p), static_cast<std::int32_t>(kept));
    if (kept != p) items[kept] = std::move(items[p]);
    ++kept;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
  return mapping;
}

}  // namespace morvis
