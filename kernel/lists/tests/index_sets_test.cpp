// Index sets: selections follow their master's notices and announce their own
// position changes; mixed unions drop members that are destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/sets/geo_mixed_union.h"
#include "kernel/lists/sets/geo_union.h"
#include "kernel/lists/tests/recording_endpoint.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Pairs;
using testing::RecordingEndpoint;

// Provides vertices 0 to 8. The recorder is declared before the list and therefore destroyed after
// it, so it is still there while the list is torn down.
class IndexSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i <= 8; ++i) vertices_.AddVertex(i, 0, 0);  // 0 is the placeholder
  }
  testing::ScopedRecordingServices services_;
  Vertex_List vertices_;
};

TEST_F(IndexSetTest, DeletingAVertexRenumbersOrDropsMembers) {
  struct Case {
    int deleted;
    std::vector<std::int32_t> expected;
    // These pairs hold positions within the selection, not vertex numbers. Deleting vertex 5 from
    // {2, 5, 7} removes position 1 and moves position 2 to 1, while vertex 7 becomes 6. Deleting
    // vertex 1 changes every member but no position, so there are no pairs.
    std::vector<MappingPair> own_notice;  // what the selection tells its dependants
  };
  const Case cases[] = {
      {5, {2, 6}, Pairs({{1, -1}, {2, 1}})},
      {1, {1, 4, 6}, {}},
      {8, {2, 5, 7}, {}},
  };
  for (const Case& c : cases) {
    // Each case needs its own list, since a deletion renumbers the vertices that follow.
    Vertex_List vertices;
    for (int i = 0; i <= 8; ++i) vertices.AddVertex(i, 0, 0);
    TVertexSelection selection(vertices, "S");
    for (int v : {2, 5, 7}) selection.Add(v);
    RecordingEndpoint watcher(selection.LinkSource());
    vertices.Delete(c.deleted);
    EXPECT_THAT(selection.Members(), ElementsAreArray(c.expected)) << c.deleted;
    // An empty result means either no notice at all or a last notice without pairs; this check
    // does not tell them apart.
    EXPECT_EQ(watcher.LastPairs(), c.own_notice) << c.deleted;
  }
}

TEST_F(IndexSetTest, AppendingLeavesMembersAndClearingEmpties) {
  TVertexSelection selection(vertices_, "S");
  for (int v : {2, 5}) selection.Add(v);
  // The new vertex gets index 9, after all existing ones, so no member has to change.
  vertices_.AddVertex(100, 0, 0);
  EXPECT_THAT(selection.Members(), ElementsAre(2, 5));
  vertices_.Clear();
  EXPECT_EQ(selection.Count(), 0);
  EXPECT_FALSE(selection.Contains(2));
}

TEST_F(IndexSetTest, AddIgnoresMinusOneAndDuplicates) {
  tGeoUnion set(&vertices_.LinkSource(), "set", kVertexUnion);
  RecordingEndpoint watcher(set.LinkSource());
  set.Add(5);
  set.Add(5);
  set.Add(-1);
  EXPECT_THAT(set.Members(), ElementsAre(5));
  // Only the first Add is announced; the duplicate and the -1 must leave dependants undisturbed.
  EXPECT_EQ(watcher.events.size(), 1u);
  EXPECT_FALSE(set.Contains(-1));
  EXPECT_EQ(set.IndexOf(5), 0);
  EXPECT_EQ(set.IndexOf(6), -1);
  // Lookup by value answers -1 for a missing member, but access by position throws when it is
  // outside 0 to Count() - 1.
  EXPECT_THROW(set.GetItem(1), std::out_of_range);
  EXPECT_THROW(set.Delete(-1), std::out_of_range);
}

TEST_F(IndexSetTest, CanAddFiltersMembers) {
  struct EvenOnly : tGeoUnion {
    using tGeoUnion::tGeoUnion;
    // Add asks this hook before it takes a member, so a subclass can restrict the set without
    // replacing Add.
    bool CanAdd(std::int32_t index) override { return index % 2 == 0; }
  };
  EvenOnly set(&vertices_.LinkSource(), "even", kVertexUnion);
  for (int v : {1, 2, 3, 4}) set.Add(v);
  EXPECT_THAT(set.Members(), ElementsAre(2, 4));
}

TEST_F(IndexSetTest, SubtractAssignAndSelectAll) {
  TVertexSelection a(vertices_, "A");
  TVertexSelection b(vertices_, "B");
  for (int v : {1, 2, 3, 4}) a.Add(v);
  for (int v : {2, 3}) b.Add(v);
  a.Subtract(b);
  EXPECT_THAT(a.Members(), ElementsAre(1, 4));
  b.Assign(a);
  EXPECT_THAT(b.Members(), ElementsAre(1, 4));

  Vertex_List other;
  TVertexSelection foreign(other, "F");
  // Indices mean something only within their own master, so copying them across lists would select
  // unrelated vertices.
  b.Assign(foreign);  // another master: ignored
  EXPECT_THAT(b.Members(), ElementsAre(1, 4));

  Vertex_List small;
  for (int i = 0; i <= 3; ++i) small.AddVertex(i, 0, 0);
  TVertexSelection all(small, "all");
  all.SelectAll();
  // Index 0, the placeholder, is selected as well.
  EXPECT_THAT(all.Members(), ElementsAre(0, 1, 2, 3));
}

TEST_F(IndexSetTest, ApplyMappingForwardAndBackward) {
  Edge_List edges(&vertices_);
  TEdgeSelection s(edges, "S");
  // The members are accepted although no edge was added: Add does not check them against the
  // master's size.
  for (int e : {3, 4, 9}) s.Add(e);
  tMappingList m;
  m.Add(3, 7);
  m.Add(4, -1);
  auto forward = s.ApplyMapping(edges, m, true);
  EXPECT_EQ(forward->Name(), "AppliedMapping");
  // Forward, a member is looked up as the source of a pair: 3 becomes 7, and 4 is dropped because
  // it maps to -1. Member 9 has no pair and is dropped too, unlike in a deletion, where unlisted
  // positions simply stay.
  EXPECT_THAT(forward->Members(), ElementsAre(7));
  EXPECT_THAT(s.Members(), ElementsAre(3, 4, 9));
  tMappingList back;
  back.Add(11, 3);
  back.Add(12, 9);
  // Backward, a member is looked up as the target and replaced by the source: 3 gives 11, 9 gives
  // 12, and 4 has no pair and falls out.
  EXPECT_THAT(s.ApplyMapping(edges, back, false)->Members(), ElementsAre(11, 12));
}

TEST_F(IndexSetTest, ADestroyedUnionLeavesTheMixedUnion) {
  tGeoMixedUnion mixed;
  auto first = std::make_unique<tGeoUnion>(&vertices_.LinkSource(), "first", kVertexUnion);
  tGeoUnion second(&vertices_.LinkSource(), "second", kVertexUnion);
  // Linking and adding are separate steps; the link is what lets the mixed union hear of a
  // member's destruction.
  mixed.Sink().LinkTo(first->LinkSource());
  mixed.Sink().LinkTo(second.LinkSource());
  mixed.Add(*first);
  mixed.Add(second);
  RecordingEndpoint watcher(mixed.LinkSource());
  first.reset();
  ASSERT_EQ(mixed.Count(), 1);
  EXPECT_EQ(mixed.GetItem(0), &second);
  // The survivor moves from position 1 to 0, and dependants learn of the removal and the move in
  // one notice.
  EXPECT_EQ(watcher.LastPairs(), Pairs({{0, -1}, {1, 0}}));
  EXPECT_TRUE(mixed.Sink().IsLinkedTo(second.LinkSource()));
}

TEST_F(IndexSetTest, LosingTheMasterWarnsAndPassesItOn) {
  auto vertices = std::make_unique<Vertex_List>();
  for (int i = 0; i < 4; ++i) vertices->AddVertex(i, 0, 0);
  TVertexSelection selection(*vertices, "Выбор");
  selection.Add(2);
  RecordingEndpoint watcher(selection.LinkSource());
  vertices.reset();  // clears first (the member goes), then loses the link
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, "Внимание! Зависимый объект типа Vertex был удален раньше чем Выбор  GeoUnion");
  EXPECT_EQ(services_.messages[0].caption, "Баг");
  // The selection passes the loss on to its own dependants exactly once.
  EXPECT_EQ(watcher.lost_links, 1);
  EXPECT_EQ(selection.Count(), 0);
  EXPECT_EQ(selection.Master(), nullptr);
  selection.SelectAll();  // no master: nothing to select, no crash
  EXPECT_EQ(selection.Count(), 0);
}

TEST_F(IndexSetTest, AUnionThatLostABareMasterKeepsItsMembers) {
  // A bare container has no contents to clear, so the set hears only of the lost link, and that
  // alone must not empty it. The type word in the message follows the union's kind, not the
  // container's name "TRIANG".
  auto master = std::make_unique<TLinkContainer>("TRIANG");
  tGeoUnion set(master.get(), "plane", kTriangleUnion);
  set.Add(4);
  master.reset();
  EXPECT_THAT(set.Members(), ElementsAre(4));
  EXPECT_EQ(services_.messages.at(0).text, "Внимание! Зависимый объект типа Triangle был удален раньше чем plane  GeoUnion");
}

}  // namespace
}  // namespace morvis
