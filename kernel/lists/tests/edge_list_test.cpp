// Edge lists: uniqueness, use counts, following the vertex list, the edge
// look-up against a plain scan, exact condition values, the condition mask,
// and the polygon edge list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/sets/geo_union.h"
#include "kernel/lists/containers/simple_edge_list.h"
#include "kernel/lists/tests/recording_endpoint.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/testing/recording_services.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Pairs;
using testing::RecordingEndpoint;

// Ten vertices, 0 to 9, and a placeholder edge at index 0, so the first edge a test adds gets
// index 1. The edges must be declared after the vertices: they take their address, and being
// destroyed first they unsubscribe before the vertices go, which avoids the lost-master warning.
class EdgeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i <= 9; ++i) vertices_.AddVertex(i, 0, 0);
    edges_.AddEdge(0, 0);  // the placeholder
  }
  std::pair<int, int> Ends(int i) const {
    const EdgeData* e = std::as_const(edges_).GetItem(i);
    return {e->V1, e->V2};
  }
  testing::ScopedRecordingServices services_;
  Vertex_List vertices_;
  Edge_List edges_{&vertices_};
};

TEST_F(EdgeListTest, AnEdgeJoinsTwoVerticesOnce) {
  const int e = edges_.AddEdge(3, 5);
  try {
    // The direction does not matter for uniqueness, but the message names the ends in the order of
    // the refused call, 5 then 3.
    edges_.AddEdge(5, 3);
    FAIL();
  } catch (const InternalError& error) {
    EXPECT_STREQ(error.what(), "Такое ребро уже существует V1:5 V2:3");
  }
  EXPECT_EQ(edges_.Count(), 2);
  EXPECT_EQ(edges_.FindEdge(5, 3, false), e);
  // FindEdge leaves the placeholder at index 0 out of its search, while EdgeExists includes it.
  EXPECT_EQ(edges_.FindEdge(0, 0, false), -1);
  EXPECT_TRUE(edges_.EdgeExists(0, 0));
  // With true as the last argument a missing edge is created with default conditions and its index
  // returned.
  EXPECT_EQ(edges_.FindEdge(4, 6, true), 2);
  EXPECT_EQ(Ends(2), std::make_pair(4, 6));
  EXPECT_EQ(std::as_const(edges_).GetItem(2)->Conditions.ApproxStep, 1);
  EXPECT_EQ(std::as_const(edges_).GetItem(2)->Conditions.Functions[3].W, -1);
}

// Vertex 4 takes edges 1 and 2 with it. Edge 3, from 6 to 7, moves to index 1 and its ends drop to
// 5 and 6, as both lay above the deleted vertex.
TEST_F(EdgeListTest, DeletingAVertexDropsItsEdgesAndRenumbersTheRest) {
  edges_.AddEdge(3, 4);
  edges_.AddEdge(4, 6);
  edges_.AddEdge(6, 7);
  TEdgeSelection selection(edges_, "sel");
  for (int e : {1, 2, 3}) selection.Add(e);
  RecordingEndpoint watcher(edges_.LinkSource());
  vertices_.Delete(4);
  ASSERT_EQ(edges_.Count(), 2);
  EXPECT_EQ(Ends(1), std::make_pair(5, 6));
  EXPECT_THAT(selection.Members(), ElementsAre(1));
  ASSERT_EQ(watcher.events.size(), 1u);  // both removals in one notice
  // The order of the pairs matters to receivers that apply them one by one. If (3, 1) came before
  // (1, -1), the surviving edge would be renumbered to 1 and then dropped.
  EXPECT_EQ(watcher.LastPairs(), Pairs({{1, -1}, {2, -1}, {3, 1}}));
}

TEST_F(EdgeListTest, AnEdgeInUseStillGoesWithItsVertex) {
  const int kept = edges_.AddEdge(7, 8);
  const int used = edges_.AddEdge(2, 3);
  // A use count normally makes Delete only count down, but the loss of an end vertex overrides it,
  // even at 3.
  edges_.GetItem(used)->UseCount = 3;
  vertices_.Delete(2);
  // It must not survive naming vertex 2, which is now the former vertex 3.
  EXPECT_EQ(edges_.Count(), 2);
  EXPECT_EQ(Ends(kept), std::make_pair(6, 7));
}

TEST_F(EdgeListTest, UseCountsOfEdges) {
  const int fresh = edges_.AddEdge(1, 2);
  EXPECT_EQ(std::as_const(edges_).GetItem(fresh)->UseCount, 0);
  const int shared = edges_.AddEdge(2, 3);
  edges_.GetItem(shared)->UseCount = 2;
  // An edge with a use count of 0 goes at once. That leaves the placeholder and the shared edge,
  // which moves from index 2 to 1.
  edges_.Delete(fresh);
  EXPECT_EQ(edges_.Count(), 2);
  edges_.Delete(1);  // the shared edge, now at 1: 2 -> 1, stays
  EXPECT_EQ(edges_.Count(), 2);
  EXPECT_EQ(std::as_const(edges_).GetItem(1)->UseCount, 1);
  edges_.Delete(1);  // 1 -> 0: goes
  EXPECT_EQ(edges_.Count(), 1);
  edges_.Delete(7);  // outside: ignored
  edges_.Delete(-1);
  EXPECT_EQ(edges_.Count(), 1);
}

TEST_F(EdgeListTest, ClearingTheVerticesEmptiesTheEdges) {
  edges_.AddEdge(1, 2);
  RecordingEndpoint watcher(edges_.LinkSource());
  vertices_.Clear();
  EXPECT_EQ(edges_.Count(), 0);
  // The placeholder goes too, so the clear notice covers both positions, 0 and 1.
  EXPECT_EQ(watcher.LastPairs(), Pairs({{0, -1}, {1, -1}}));
}

TEST_F(EdgeListTest, AssignMakesAnIndependentCopy) {
  auto source = std::make_unique<Edge_List>(&vertices_);
  source->AddEdge(1, 2);
  source->GetItem(0)->Conditions.PhiKind = 2;
  Edge_List copy(&vertices_);
  copy.Assign(*source);
  // Destroying the source before reading shows that the copy holds records of its own.
  source.reset();
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(std::as_const(copy).GetItem(0)->Conditions.PhiKind, 2);
  EXPECT_EQ(copy.FindEdge(2, 1, false), -1);  // index 0 is not searched
  EXPECT_TRUE(copy.EdgeExists(2, 1));
}

TEST_F(EdgeListTest, SetAttributesCopiesTheBlockAndNotifies) {
  const int e = edges_.AddEdge(1, 2);
  EdgeData source;
  // SetAttributes must take only the conditions. This end is set so that the check of the ends
  // below fails if V1 is copied as well.
  source.V1 = 8;
  source.Conditions.HardWall = 1;
  RecordingEndpoint watcher(edges_.LinkSource());
  edges_.SetAttributes(e, source);
  EXPECT_EQ(std::as_const(edges_).GetItem(e)->Conditions.HardWall, 1);
  EXPECT_EQ(Ends(e), std::make_pair(1, 2));
  EXPECT_EQ(watcher.events.at(0).kind, kChangedEvent);
  // A bad index throws here, unlike in Delete, which ignores one.
  EXPECT_THROW(edges_.SetAttributes(9, source), InternalError);
  try {
    std::as_const(edges_).GetItem(-3);
    FAIL();
  } catch (const InternalError& error) {
    EXPECT_THAT(error.what(), HasSubstr("\nEdge index=-3"));
  }
}

// The significant bytes of an extended real: ten for the x87 format.
constexpr size_t kSignificantBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
// Bytes are compared because == would miss differences: -0.0 equals 0.0, and a NaN never equals
// itself. An x87 value also has padding bytes after its ten significant ones, and these may differ
// between equal values, so they are left out.
std::array<unsigned char, kSignificantBytes> Bits(long double value) {
  std::array<unsigned char, kSignificantBytes> bits{};
  std::memcpy(bits.data(), &value, bits.size());
  return bits;
}

TEST_F(EdgeListTest, ConditionValuesKeepEveryBitOfAnExtendedReal) {
  using Limits = std::numeric_limits<long double>;
  // Values a double cannot hold, a signed zero, the ends of the range, and a
  // NaN with a payload.
  const long double values[] = {1 + Limits::epsilon(), -1.0L / 3,         -0.0L,
                                Limits::max(),         Limits::min(),     Limits::denorm_min(),
                                -Limits::infinity(),   std::nanl("0x5a5")};
  for (const long double value : values) {
    SCOPED_TRACE(static_cast<double>(value));
    // A new list for each value puts the edge at index 0, and the copy has it at the same index.
    Edge_List edges(&vertices_);
    EdgeConditions block = DefaultEdgeConditions();
    // Only three fields get the value, while their neighbours keep the default 0. The last checks
    // can then show a value that spilled into the next field.
    block.Un_s1 = value;
    block.Ctrl2Y = -value;
    block.Dn_s2Im = value;
    edges.AddEdgeWithAttributes(1, 2, block);
    Edge_List copy(&vertices_);
    copy.Assign(edges);
    EdgeData written;
    // Sends the block through a read and a second write, so the value must survive adding,
    // assigning, reading and setting alike.
    written.Conditions = std::as_const(copy).GetItem(0)->Conditions;
    copy.SetAttributes(0, written);

    const EdgeConditions& read = std::as_const(copy).GetItem(0)->Conditions;
    EXPECT_EQ(Bits(read.Un_s1), Bits(value));
    EXPECT_EQ(Bits(read.Ctrl2Y), Bits(-value));
    EXPECT_EQ(Bits(read.Dn_s2Im), Bits(value));
    // Each value has its own room.
    EXPECT_EQ(Bits(read.Un_s2), Bits(0.0L));
    EXPECT_EQ(Bits(read.Ctrl2X), Bits(0.0L));
    EXPECT_EQ(Bits(read.Dn_s1Im), Bits(0.0L));
    EXPECT_EQ(read.Functions[5].F, -1);
  }
}

TEST_F(EdgeListTest, LosingTheVerticesWarns) {
  // Uses a vertex list of its own, so the fixture's edges stay linked and just one message is
  // expected.
  auto vertices = std::make_unique<Vertex_List>();
  Edge_List edges(vertices.get());
  vertices.reset();
  EXPECT_EQ(edges.Vertices(), nullptr);
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0].text, "Внимание! Объект Vertexes был удален раньше чем Edges");
}

// The look-up of FindEdge against the literal scan, through every kind of
// change, including writes through a writable record and counted uses.
TEST_F(EdgeListTest, FindEdgeAgreesWithAPlainScanThroughChanges) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> vertex(1, 9);
  // States the rule being tested: start at 1 to pass over the placeholder, accept either
  // direction, and return the lowest index when several edges join the same pair.
  const auto scan = [&](int a, int b) {
    for (int i = 1; i < edges_.Count(); ++i) {
      const EdgeData* e = std::as_const(edges_).GetItem(i);
      if ((e->V1 == a && e->V2 == b) || (e->V1 == b && e->V2 == a)) return i;
    }
    return -1;
  };
  for (int step = 0; step < 400; ++step) {
    const int action = step % 8;
    const int a = vertex(random), b = vertex(random);
    // AddEdge throws for a pair that is already joined, so the scan is asked first.
    if (action <= 2 && scan(a, b) == -1) edges_.AddEdge(a, b);
    // Picks an index from 1 to the count less one, never the placeholder. With four edges at step
    // 11 this is 1 + 11 % 3 = 3.
    if (action == 3 && edges_.Count() > 1) edges_.Delete(1 + step % (edges_.Count() - 1));
    if (action == 4 && edges_.Count() > 1) {
      // The pointer from the writable overload lets V1 change without SetEnds, so the look-up
      // cannot rely on being told of every move.
      EdgeData* e = edges_.GetItem(1 + step % (edges_.Count() - 1));
      e->V1 = a;  // a write the list cannot see
    }
    if (action == 5 && edges_.Count() > 1) edges_.SetEnds(1 + step % (edges_.Count() - 1), a, b);
    if (action == 6 && vertices_.Count() > 8) {
      // The remainder keeps the choice within 1 to 9, so vertex 0, which the placeholder uses, is
      // never deleted. The vertex added next brings the count back to ten and keeps the drawn
      // numbers valid.
      vertices_.Delete(vertex(random) % (vertices_.Count() - 1) + 1);
      vertices_.AddVertex(0, 0, 0);
    }
    if (action == 7 && edges_.Count() > 1) edges_.CountUse(1 + step % (edges_.Count() - 1));
    // Every pair is asked after every step, in both directions and including vertex 0, so a stale
    // entry shows at the step that left it.
    for (int x = 0; x <= 9; ++x)
      for (int y = 0; y <= 9; ++y) ASSERT_EQ(edges_.FindEdge(x, y, false), scan(x, y)) << step;
  }
}

// Moving ends one edge at a time (as the 6-node conversion does for every
// edge) must leave FindEdge right, also when two edges join one pair.
TEST_F(EdgeListTest, FindEdgeFollowsMovedEndsAndTwinEdges) {
  const int first = edges_.AddEdge(1, 2);
  const int second = edges_.AddEdge(3, 4);
  edges_.SetEnds(first, 1, 5);
  EXPECT_EQ(edges_.FindEdge(2, 1, false), -1);
  EXPECT_EQ(edges_.FindEdge(5, 1, false), first);
  edges_.SetEnds(second, 5, 1);  // now two edges on one pair: the first counts
  EXPECT_EQ(edges_.FindEdge(1, 5, false), first);
  EXPECT_EQ(edges_.FindEdge(3, 4, false), -1);
  // When the first edge leaves the shared pair, the look-up must fall back to the second, which it
  // had hidden until now.
  edges_.SetEnds(first, 7, 8);
  EXPECT_EQ(edges_.FindEdge(1, 5, false), second);
  EXPECT_EQ(edges_.FindEdge(8, 7, false), first);
  auto twin = std::make_unique<EdgeData>();
  twin->V1 = 8;
  twin->V2 = 7;
  const int third = edges_.Add(std::move(twin));  // Add takes a record as it is
  // The reverse case: the later twin leaves, and the pair must still lead to the first edge.
  edges_.SetEnds(third, 2, 9);
  EXPECT_EQ(edges_.FindEdge(7, 8, false), first);
  EXPECT_EQ(edges_.FindEdge(9, 2, false), third);
  edges_.SetEnds(0, 2, 9);  // the placeholder is never an answer
  EXPECT_EQ(edges_.FindEdge(9, 2, false), third);
}

// Condition i sets bit i, and it counts as having a function when A of Functions[i] is not -1;
// index 0 is a valid function. SigmaN uses entry 3 and gives 8, while Phi and Dn use entries 2 and
// 5 and give 4 + 32 = 36.
TEST(EdgeConditionMaskTest, ABitNeedsTheConditionOnAndAFunction) {
  struct Case {
    const char* what;
    void (*set)(EdgeConditions&);
    std::uint8_t mask;
  };
  const Case cases[] = {
      {"nothing on", [](EdgeConditions&) {}, 0},
      {"Un on, no A", [](EdgeConditions& c) { c.UnOn = 1; c.Functions[0] = {-1, 2, 3, 4}; }, 0},
      {"Un on, A 0", [](EdgeConditions& c) { c.UnOn = 1; c.Functions[0].A = 0; }, 1},
      {"A without condition", [](EdgeConditions& c) { c.Functions[1].A = 5; }, 0},
      {"stamp", [](EdgeConditions& c) { c.SigmaNKind = 2; c.Functions[3].A = 1; }, 8},
      {"Phi and Dn", [](EdgeConditions& c) { c.PhiKind = 1; c.Functions[2].A = 1; c.DnOn = 1; c.Functions[5].A = 3; },
       4 | 32},
  };
  for (const Case& c : cases) {
    EdgeConditions block = DefaultEdgeConditions();
    // Starts with every bit set, so the test fails if the update only adds bits and does not clear
    // old ones.
    block.ConditionMask = 0xFF;
    c.set(block);
    EXPECT_EQ(UpdateEdgeConditionMask(block), c.mask) << c.what;
    EXPECT_EQ(block.ConditionMask, c.mask) << c.what;
  }
}

TEST(SimpleEdgeListTest, RefusesAMissingEdgeAndBadPositions) {
  Simple_EdgeList list;
  EXPECT_THROW(list.Add(MakeSkewEdge(-1, 1, 2)), InternalError);
  EXPECT_EQ(list.Add(MakeSkewEdge(4, 1, 2)), 0);
  // Inserting at 0 pushes edge 4 to position 1, where it is read back below.
  list.Insert(0, MakeSkewEdge(5, 2, 3));
  EXPECT_EQ(list.GetItem(0).EdgeIndex, 5);
  try {
    // With two items, position 2 equals the count; SetItem replaces an existing item and does not
    // append.
    list.SetItem(2, MakeSkewEdge(6, 0, 0));
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (2)");
  }
  SkewEdge reversed = list.GetItem(1);
  // Reversing swaps the two ends and keeps the edge index: edge 4 from 1 to 2 becomes edge 4 from
  // 2 to 1.
  ReverseSkewEdge(reversed);
  EXPECT_EQ(reversed, MakeSkewEdge(4, 2, 1));
  Simple_EdgeList copy;
  copy.Assign(list);
  EXPECT_EQ(copy.Items(), list.Items());
}

}  // namespace
}  // namespace morvis
