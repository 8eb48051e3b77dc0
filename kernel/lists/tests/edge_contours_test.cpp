// Chaining edge selections into contours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "kernel/lists/sets/edge_contours.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/vertex_list.h"

namespace morvis {
namespace {

using ::testing::ElementsAre;

// Expected edges are written with their ends as stored. An edge walked backwards therefore appears
// unswapped in its contour.
struct ChainCase {
  const char* what;
  std::vector<std::pair<int, int>> edges;  // selected in this order
  bool all_closed;
  std::vector<std::vector<std::pair<int, int>>> contours;  // edges of each contour, in order
};
// Test names show the case, not the bytes of the record.
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.what; }

class ContourTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ContourTest, ChainsAsExpected) {
  const ChainCase& c = GetParam();
  Vertex_List vertices;
  for (int i = 0; i <= 9; ++i) vertices.AddVertex(i, i * i, 0);
  Edge_List edges(&vertices);
  // Takes index 0 as the placeholder, so the edges under test start from index 1.
  edges.AddEdge(0, 0);
  TEdgeSelection selection(edges, "sel");
  for (const auto& [a, b] : c.edges) {
    const int e = edges.Add();
    edges.SetEnds(e, a, b);  // Add lets degenerate edges in, as a reader might
    selection.Add(e);
  }
  std::unique_ptr<TEdgeSelections> contours;
  // The result tells whether every contour closed; the contours themselves come back through the
  // last argument, even when some are open.
  EXPECT_EQ(ConvertEdgeSelectionToContours(edges, selection, contours), c.all_closed);
  ASSERT_NE(contours, nullptr);
  ASSERT_EQ(contours->Count(), static_cast<int>(c.contours.size()));
  for (int k = 0; k < contours->Count(); ++k) {
    std::vector<std::pair<int, int>> got;
    for (std::int32_t e : contours->GetItem(k)->Members()) {
      // The const overload is chosen because the test only reads, and the other one hands out a
      // writable record.
      const EdgeData* d = std::as_const(edges).GetItem(e);
      got.emplace_back(d->V1, d->V2);
    }
    EXPECT_EQ(got, c.contours[static_cast<size_t>(k)]) << c.what << " contour " << k;
    EXPECT_EQ(contours->GetItem(k)->Name(), "Контур ConvertEdgeSelectionToContours");
  }
}

// The chain starts at the first selected edge and looks for the next one at its free end. In the
// square, (1, 2) is followed by (2, 3), although that was selected third. With reversed edges, (2,
// 1) leads to 1, (1, 3) leads to 3, and (2, 3) is walked back to 2, closing the loop. A lone edge
// from a vertex to itself counts as open, while an empty selection gives no contours and still
// returns true.
INSTANTIATE_TEST_SUITE_P(
    Chains, ContourTest,
    ::testing::Values(
        ChainCase{"square out of order", {{1, 2}, {3, 4}, {2, 3}, {4, 1}}, true, {{{1, 2}, {2, 3}, {3, 4}, {4, 1}}}},
        ChainCase{"open chain", {{1, 2}, {2, 3}}, false, {{{1, 2}, {2, 3}}}},
        ChainCase{"reversed edges", {{2, 1}, {2, 3}, {1, 3}}, true, {{{2, 1}, {1, 3}, {2, 3}}}},
        ChainCase{"two triangles", {{1, 2}, {5, 6}, {2, 3}, {6, 7}, {3, 1}, {7, 5}},
                  true, {{{1, 2}, {2, 3}, {3, 1}}, {{5, 6}, {6, 7}, {7, 5}}}},
        ChainCase{"lone degenerate edge", {{4, 4}}, false, {{{4, 4}}}},
        ChainCase{"degenerate edge inside a loop", {{1, 2}, {2, 2}, {2, 3}, {3, 1}},
                  true, {{{1, 2}, {2, 2}, {2, 3}, {3, 1}}}},
        ChainCase{"empty", {}, true, {}}));

TEST(EdgeSelectionsTest, MergeKeepsOrderAndEachEdgeOnce) {
  Vertex_List vertices;
  for (int i = 0; i <= 6; ++i) vertices.AddVertex(i, 0, 0);
  Edge_List edges(&vertices);
  // Edge i joins vertices i and i + 1, so the members added below are plain edge indexes 0 to 5.
  for (int i = 0; i <= 5; ++i) edges.AddEdge(i, i + 1);
  TEdgeSelections contours(edges);
  auto a = std::make_unique<TEdgeSelection>(edges, "a");
  a->Add(1);
  a->Add(2);
  auto b = std::make_unique<TEdgeSelection>(edges, "b");
  b->Add(2);
  b->Add(5);
  // The set of contours takes ownership, so a and b are empty pointers after these two calls.
  contours.Add(std::move(a));
  contours.Add(std::move(b));
  auto merged = contours.Merge();
  EXPECT_EQ(merged->Name(), "Результат конверсии");
  // Edge 2 is in both contours and stays where it first appeared, giving 1, 2, 5 rather than 1, 2,
  // 2, 5.
  EXPECT_THAT(merged->Members(), ElementsAre(1, 2, 5));
  EXPECT_THROW(contours.GetItem(2), std::out_of_range);
}

}  // namespace
}  // namespace morvis
