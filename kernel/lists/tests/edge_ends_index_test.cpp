// The edge list's look-up table against a map: entries, twins keeping the
// smaller index, and removals inside runs of colliding keys (the moves that
// close a removed slot are where an open-addressing table goes wrong).
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "kernel/lists/containers/edge_ends_index.h"

namespace morvis {
namespace {

TEST(EdgeEndsIndex, AnswersAsAMapThroughInsertsTwinsAndRemovals) {
  EdgeEndsIndex index;
  std::map<std::uint64_t, int> expected;
  std::mt19937_64 random(47);
  // Few distinct keys, so that runs are long and keys come back after removal.
  std::uniform_int_distribution<std::uint64_t> key(0, 3000);
  for (int step = 0; step < 200000; ++step) {
    const std::uint64_t k = key(random) * 0x100000001ULL;  // pairs (n, n)
    if (random() % 3 == 0) {
      index.Erase(k);
      expected.erase(k);
    } else {
      const int edge = static_cast<int>(random() % 100000);
      const auto [entry, added] = expected.emplace(k, edge);
      if (!added) entry->second = std::min(entry->second, edge);
      EXPECT_EQ(index.Insert(k, edge), added);
    }
    if (step % 997 == 0) {
      ASSERT_EQ(index.Size(), expected.size());
      for (std::uint64_t probe = 0; probe <= 3000; ++probe) {
        const auto found = expected.find(probe * 0x100000001ULL);
        ASSERT_EQ(index.Find(probe * 0x100000001ULL), found == expected.end() ? -1 : found->second) << step;
      }
    }
  }
  index.Clear();
  EXPECT_EQ(index.Find(0), -1);
  EXPECT_TRUE(index.Insert(0, 7));
  EXPECT_EQ(index.Find(0), 7);
}

}  // namespace
}  // namespace morvis
