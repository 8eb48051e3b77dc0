/*
 * Describes index changes as ordered (From, To) pairs, where -1 as From marks an added item and -1
 * as To a removed one. Small builders make the pairs for the usual list changes. For repeated
 * queries, a lookup indexes a range of pairs by From, either in a direct table or in a sorted
 * list, and then carries an old index through the pairs in their order.
 */
#include "kernel/lists/notices/mapping_list.h"

#include <algorithm>

#include "platform/format_text.h"

namespace morvis {

MappingPair tMappingList::GetPair(int position) const {
  // An empty mapping rejects every position, and its message then shows the range 0..-1.
  if (position < 0 || position >= Count())
    throw MappingIndexError(
        FormatText("Индекс отображения = %d вне диапахона 0..%d", {position, Count() - 1}));
  return pairs_[static_cast<size_t>(position)];
}

std::optional<std::int32_t> tMappingList::FindTo(std::int32_t from) const {
  // A linear scan in which the first matching pair wins; later pairs are not followed, unlike in
  // Resolve.
  for (const auto& pair : pairs_)
    if (pair.From == from) return pair.To;
  return std::nullopt;
}

std::optional<std::int32_t> tMappingList::FindFrom(std::int32_t to) const {
  for (const auto& pair : pairs_)
    if (pair.To == to) return pair.From;
  return std::nullopt;
}

tMappingList AddedMapping(int index) {
  tMappingList mapping;
  mapping.Add(-1, index);
  return mapping;
}

tMappingList DeletedMapping(int index, int count_after) {
  tMappingList mapping;
  mapping.Reserve(count_after - index + 1);
  mapping.Add(index, -1);
  // Items behind the gap move down by one. Deleting index 1 of four items (count_after 3) gives
  // (1,-1), (2,1), (3,2); deleting the last item gives just its own pair.
  for (int k = index + 1; k <= count_after; ++k) mapping.Add(k, k - 1);
  return mapping;
}

tMappingList ClearedMapping(int count_before) {
  tMappingList mapping;
  mapping.Reserve(count_before);
  for (int k = 0; k < count_before; ++k) mapping.Add(k, -1);
  return mapping;
}

MappingLookup::MappingLookup(const tMappingList* mapping, int first, int last) {
  if (mapping == nullptr) return;
  const auto& pairs = mapping->Pairs();
  // The range is half-open: last itself is excluded, and a negative or too large last means the
  // end of the mapping.
  const int end = (last < 0 || last > mapping->Count()) ? mapping->Count() : last;
  std::int32_t low = 0;
  std::int32_t high = -1;
  for (int p = std::max(first, 0); p < end; ++p) {
    const MappingPair& pair = pairs[static_cast<size_t>(p)];
    // An added item has no old index, so nothing could look it up.
    if (pair.From == -1) continue;
    if (entries_.empty() || pair.From < low) low = pair.From;
    if (entries_.empty() || pair.From > high) high = pair.From;
    entries_.push_back({pair.From, p, pair.To});
  }
  if (entries_.empty()) return;
  next_.assign(entries_.size(), -1);

  const long long span = static_cast<long long>(high) - low + 1;
  // The direct table is used while it stays small relative to the pairs: 10 entries allow a span
  // of up to 84, whereas 3 entries spread over 100 values exceed 70 and are sorted instead.
  dense_ = span <= 2 * static_cast<long long>(entries_.size()) + 64;
  if (dense_) {
    base_ = low;
    first_.assign(static_cast<size_t>(span), -1);
    std::vector<std::int32_t> last_entry(static_cast<size_t>(span), -1);
    for (size_t k = 0; k < entries_.size(); ++k) {
      const size_t slot = static_cast<size_t>(entries_[k].from - base_);
      if (first_[slot] == -1)
        first_[slot] = static_cast<std::int32_t>(k);
      else
        next_[static_cast<size_t>(last_entry[slot])] = static_cast<std::int32_t>(k);
      // Remembering the tail of each slot appends duplicates in pair order, so a chain runs
      // through rising positions, as Resolve needs.
      last_entry[slot] = static_cast<std::int32_t>(k);
    }
    return;
  }
  // Scattered From values: sort the entries by (from, pair order).
  std::vector<std::int32_t> order(entries_.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::int32_t>(k);
  // Stability keeps equal From values in pair order, giving the same rising chains as the direct
  // table.
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return entries_[static_cast<size_t>(a)].from < entries_[static_cast<size_t>(b)].from;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    const std::int32_t k = order[i];
    const std::int32_t from = entries_[static_cast<size_t>(k)].from;
    if (i + 1 < order.size() && entries_[static_cast<size_t>(order[i + 1])].from == from)
      next_[static_cast<size_t>(k)] = order[i + 1];
    if (sorted_.empty() || sorted_.back().first != from) sorted_.push_back({from, k});
  }
}

int MappingLookup::FirstEntry(std::int32_t from) const {
  if (entries_.empty() || from == -1) return -1;
  if (dense_) {
    // Widened first, because the difference of two 32-bit values can overflow 32 bits.
    const long long slot = static_cast<long long>(from) - base_;
    if (slot < 0 || slot >= static_cast<long long>(first_.size())) return -1;
    return first_[static_cast<size_t>(slot)];
  }
  const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                                   [](const std::pair<std::int32_t, std::int32_t>& e, std::int32_t v) {
                                     return e.first < v;
                                   });
  return (it != sorted_.end() && it->first == from) ? it->second : -1;
}

std::int32_t MappingLookup::Resolve(std::int32_t value) const {
  std::int32_t after = -1;  // pairs at or before this position are already applied
  for (;;) {
    // The first pair with From = value lying after the last one applied.
    int k = FirstEntry(value);
    while (k != -1 && entries_[static_cast<size_t>(k)].position <= after) k = next_[static_cast<size_t>(k)];
    if (k == -1) return value;
    const Entry& entry = entries_[static_cast<size_t>(k)];
    if (entry.to == -1) return -1;
    value = entry.to;
    after = entry.position;
  }
}

}  // namespace morvis
