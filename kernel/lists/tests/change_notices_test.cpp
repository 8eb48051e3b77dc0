// Change notices: the mapping list, the standard mappings, the fast look-up
// against the pair-by-pair rule, and broadcasting through containers and sinks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/ii_list.h"
#include "kernel/lists/notices/link_container.h"
#include "kernel/lists/notices/mapping_list.h"
#include "kernel/lists/tests/recording_endpoint.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using testing::Pairs;
using testing::RecordingEndpoint;

// Positions run from 0 to the count less one, so two pairs give the range 0..1 in the message.
// Both -1 and 2, the first position past the end, are refused. The text is compared exactly, so
// changing its wording fails here.
TEST(MappingListTest, GetPairOutsideNamesPositionAndRange) {
  tMappingList m;
  m.Add(0, 1);
  m.Add(1, 2);
  EXPECT_EQ(m.GetPair(1), (MappingPair{1, 2}));
  try {
    m.GetPair(-1);
    // FAIL returns from the test, so it is reached only when GetPair did not throw.
    FAIL() << "no error";
  } catch (const MappingIndexError& e) {
    EXPECT_STREQ(e.what(), "Индекс отображения = -1 вне диапахона 0..1");
  }
  EXPECT_THROW(m.GetPair(2), MappingIndexError);
}

// A found -1 and nullopt mean different things: -1 says the index was dropped, nullopt says no
// pair starts from it. Index 4 has two pairs, to 3 and to 9, and the earlier one wins.
TEST(MappingListTest, FindToAndFindFromReturnTheFirstMatch) {
  tMappingList m;
  m.Add(3, -1);
  m.Add(4, 3);
  m.Add(4, 9);
  EXPECT_EQ(m.FindTo(3), -1);
  EXPECT_EQ(m.FindTo(4), 3);
  EXPECT_EQ(m.FindTo(5), std::nullopt);
  EXPECT_EQ(m.FindFrom(3), 4);
  EXPECT_EQ(m.FindFrom(7), std::nullopt);
}

// DeletedMapping takes the position and the count left after the removal, while ClearedMapping
// takes the count before it. Deleting position 0 of three is therefore DeletedMapping(0, 2): 0 is
// dropped, 1 becomes 0 and 2 becomes 1.
TEST(MappingListTest, StandardMappings) {
  struct Case {
    const char* what;
    tMappingList mapping;
    std::vector<MappingPair> expected;
  };
  const Case cases[] = {
      {"append to empty", AddedMapping(0), Pairs({{-1, 0}})},
      {"delete last of three", DeletedMapping(2, 2), Pairs({{2, -1}})},
      {"delete first of three", DeletedMapping(0, 2), Pairs({{0, -1}, {1, 0}, {2, 1}})},
      {"clear three", ClearedMapping(3), Pairs({{0, -1}, {1, -1}, {2, -1}})},
      {"clear empty", ClearedMapping(0), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.mapping.Pairs(), c.expected) << c.what;
}

// The rule every receiver follows: the pairs one after the other, a stored
// index equal to a pair's From takes its To.
std::int32_t ApplyPairByPair(const tMappingList& m, std::int32_t value) {
  // The value changes while the pairs are walked, so pairs can chain: (1, 2) followed by (2, 5)
  // takes 1 to 5.
  for (const MappingPair& p : m.Pairs()) {
    if (value == p.From) {
      value = p.To;
      // A dropped index must stop here. Otherwise a later added pair, whose From is -1, would
      // bring it back: with (3, -1) then (-1, 0), index 3 would end as 0.
      if (value == -1) return -1;
    }
  }
  return value;
}

// The plain walk above is the reference. The fixed seed makes a failing round repeatable, and the
// trace prints spread, round and value.
TEST(MappingLookupTest, ResolveAgreesWithPairByPairOnRandomMappings) {
  std::mt19937 random(7);
  // Packed indexes, and indexes scattered far apart (the look-up's two forms).
  for (const int spread : {1, 100000}) {
    std::uniform_int_distribution<int> index(-1, 12);
    const auto draw = [&] {
      const int i = index(random);
      // -1 is left unscaled so that it stays the marker for added and dropped at either spread.
      return i == -1 ? -1 : i * spread;
    };
    for (int round = 0; round < 300; ++round) {
      tMappingList m;
      // Gives 0 to 14 pairs, so the empty mapping is covered as well.
      const int pairs = round % 15;
      for (int k = 0; k < pairs; ++k) m.Add(draw(), draw());
      const MappingLookup lookup(&m);
      for (std::int32_t i = 0; i <= 12; ++i) {
        const std::int32_t v = i * spread;
        ASSERT_EQ(lookup.Resolve(v), ApplyPairByPair(m, v)) << spread << " " << round << " " << v;
        // Touches asks only whether a pair starts from v in the mapping as given; an index reached
        // through a chain does not count.
        ASSERT_EQ(lookup.Touches(v), m.FindTo(v).has_value());
      }
    }
  }
}

// Nine items with position 5 removed give the pairs (5, -1), (6, 5), (7, 6), (8, 7). Their
// ascending order is what moves an index only once: 7 becomes 6 after the pair (6, 5) has passed.
// In descending order it would slide on down and be dropped.
TEST(MappingLookupTest, StandardDeleteMovesEachLaterIndexOnce) {
  const tMappingList m = DeletedMapping(5, 8);
  const MappingLookup lookup(&m);
  EXPECT_EQ(lookup.Resolve(2), 2);
  EXPECT_EQ(lookup.Resolve(5), -1);
  EXPECT_EQ(lookup.Resolve(7), 6);
  EXPECT_EQ(lookup.Resolve(8), 7);
  EXPECT_FALSE(MappingLookup(nullptr).ChangesIndexes());
  const tMappingList added = AddedMapping(4);
  // The only pair of an added mapping starts from -1, which is no stored index, so receivers have
  // nothing to renumber.
  EXPECT_FALSE(MappingLookup(&added).ChangesIndexes());
}

// There is one flag per item, and a nonzero flag removes it. Survivors that move get a pair, while
// those that stay, such as index 0 in the first call, get none. That is why a single removal
// equals DeletedMapping(1, 3).
TEST(MappingLookupTest, RemoveFlaggedItemsSendsTheDeleteMappingForOneRemoval) {
  std::vector<int> items{10, 11, 12, 13};
  const tMappingList one = RemoveFlaggedItems(items, {0, 1, 0, 0});
  EXPECT_EQ(one.Pairs(), DeletedMapping(1, 3).Pairs());
  EXPECT_THAT(items, ElementsAre(10, 12, 13));
  const tMappingList two = RemoveFlaggedItems(items, {1, 0, 1});
  EXPECT_EQ(two.Pairs(), Pairs({{0, -1}, {1, 0}, {2, -1}}));
  EXPECT_THAT(items, ElementsAre(12));
}

class ContainerTest : public ::testing::Test {
 protected:
  // Declared before the master so that it is destroyed after it and can still record a message
  // sent while the master goes away.
  testing::ScopedRecordingServices services_;
  TLinkContainer master_{"MASTER"};
};

TEST_F(ContainerTest, TheMostRecentSubscriberHearsFirst) {
  std::vector<std::string> order;
  RecordingEndpoint a(master_, "A");
  RecordingEndpoint b(master_, "B");
  a.on_event = [&] { order.push_back("A"); };
  b.on_event = [&] { order.push_back("B"); };
  master_.NotifyAdded(0);
  EXPECT_THAT(order, ElementsAre("B", "A"));
  EXPECT_EQ(a.LastPairs(), Pairs({{-1, 0}}));
}

TEST_F(ContainerTest, AThrowingSubscriberGetsAWarningAndTheOthersStillHear) {
  RecordingEndpoint a(master_, "A");
  // Subscribed last and so called first, which means its exception comes before A has had its
  // turn.
  RecordingEndpoint bad(master_, "Bad");
  bad.on_event = [] { throw std::runtime_error("boom"); };
  master_.NotifyChanged();
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, " Невозможно сделать CallEvent к Bad");
  EXPECT_EQ(services_.messages[0].caption, "Предупреждение");
  ASSERT_EQ(a.events.size(), 1u);
  EXPECT_EQ(a.events[0].kind, kChangedEvent);
  EXPECT_FALSE(a.events[0].has_mapping);
}

TEST_F(ContainerTest, UnlinkingSomethingNeverLinkedChangesNothing) {
  RecordingEndpoint a(master_, "A");
  TLinkContainer other("OTHER");
  a.sink.Unlink(other);
  EXPECT_EQ(master_.SubscriberCount(), 1);
  a.sink.Unlink(master_);
  EXPECT_EQ(master_.SubscriberCount(), 0);
  master_.NotifyAdded(0);
  EXPECT_TRUE(a.events.empty());
}

// The killer hears first and frees the victim before its turn, so the broadcast must not call
// through the entry it still had ahead of it.
TEST_F(ContainerTest, ASubscriberDestroyedDuringABroadcastIsSkipped) {
  auto victim = std::make_unique<RecordingEndpoint>(master_, "victim");  // subscribed first, hears last
  RecordingEndpoint killer(master_, "killer");
  killer.on_event = [&] { victim.reset(); };
  master_.NotifyAdded(3);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(master_.SubscriberCount(), 1);
  master_.NotifyAdded(4);  // the swept entry is not called again
  EXPECT_EQ(killer.events.size(), 2u);
}

// The master's destructor must also remove itself from the subscriber's sink, since the sink
// outlives it and would otherwise unlink from a dead container.
TEST_F(ContainerTest, AMasterDestroyedFirstSendsLoseLinkAndForgetsItsSubscribers) {
  auto master = std::make_unique<TLinkContainer>("GONE");
  RecordingEndpoint a(*master, "A");
  master.reset();
  EXPECT_EQ(a.lost_links, 1);
  EXPECT_FALSE(a.sink.HasLinks());  // its later destruction touches nothing
}

// The container is freed inside its own NotifyChanged, so the broadcast may not touch its members
// once the callback returns. The first subscriber, still waiting, gets LoseLink from the
// destructor instead of the event.
TEST_F(ContainerTest, AMasterDestroyedByItsOwnSubscriberEndsTheBroadcast) {
  auto master = std::make_unique<TLinkContainer>("SHORT-LIVED");
  RecordingEndpoint first(*master, "first");
  RecordingEndpoint second(*master, "second");
  second.on_event = [&] { master.reset(); };
  master->NotifyChanged();
  EXPECT_EQ(second.events.size(), 1u);
  EXPECT_TRUE(first.events.empty());
  EXPECT_EQ(first.lost_links, 1);
}

// LoseLink is called while the master is being destroyed, where an escaping exception would end
// the program. It is caught and reported with the subscriber's name.
TEST_F(ContainerTest, AThrowingLoseLinkGetsTheBugBox) {
  struct Stubborn : RecordingEndpoint {
    using RecordingEndpoint::RecordingEndpoint;
    void LoseLink() override { throw std::runtime_error("no"); }
  };
  auto master = std::make_unique<TLinkContainer>("M");
  Stubborn s(*master, "Stubborn");
  master.reset();
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, "Невозможно сделать LoseLink для Stubborn");
  EXPECT_EQ(services_.messages[0].caption, "Баг");
}

struct Thing {
  int value;
};

// The list sits in the middle of a chain: it subscribes to the master and is itself the master of
// the watcher.
TEST_F(ContainerTest, IIListNoticesAndLostMaster) {
  auto master = std::make_unique<TLinkContainer>("M");
  TIIList<Thing> list(master.get(), "things");
  RecordingEndpoint watcher(list.LinkSource());
  list.Add(std::make_unique<Thing>(Thing{1}));
  list.Add(std::make_unique<Thing>(Thing{2}));
  list.Add(std::make_unique<Thing>(Thing{3}));
  list.Delete(0);
  EXPECT_EQ(watcher.LastPairs(), Pairs({{0, -1}, {1, 0}, {2, 1}}));
  EXPECT_EQ(list.GetItem(0)->value, 2);
  // The replaced record is handed back to the caller, who owns it from then on.
  auto old = list.SetItem(0, std::make_unique<Thing>(Thing{7}));
  EXPECT_EQ(old->value, 2);
  EXPECT_EQ(watcher.events.size(), 4u);  // SetItem sends nothing
  list.Clear();
  EXPECT_EQ(watcher.LastPairs(), Pairs({{0, -1}, {1, -1}}));
  EXPECT_THROW(list.GetItem(0), InternalError);
  // The list outlives its master here, so its LoseLink shows the warning with the list's name in
  // it.
  master.reset();
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, "Внимание! Зависимый объект  был удален раньше, чем  LinkSink Связь от things");
}

}  // namespace
}  // namespace morvis
