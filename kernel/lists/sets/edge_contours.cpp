/*
 * Keeps an owned list of edge selections and splits one selection into such a list by walking from
 * edge to edge over shared end vertices. The walk first indexes the member positions by vertex,
 * then starts a contour at the lowest unused position and extends it until it returns to its start
 * or finds no free edge. A single `used` array serves all walks, so each member position lands in
 * exactly one contour.
 */
#include "kernel/lists/sets/edge_contours.h"

#include <unordered_map>

#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/notices/list_index_error.h"

namespace morvis {

int TEdgeSelections::Add(std::unique_ptr<TEdgeSelection> contour) {
  contours_.push_back(std::move(contour));
  return Count() - 1;
}

TEdgeSelection* TEdgeSelections::GetItem(int position) const {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  return contours_[static_cast<size_t>(position)].get();
}

std::unique_ptr<TEdgeSelection> TEdgeSelections::SetItem(int position, std::unique_ptr<TEdgeSelection> contour) {
  if (position < 0 || position >= Count()) ThrowListIndexError(position);
  // After the swap the parameter holds the old contour, which the return hands to the caller.
  std::swap(contours_[static_cast<size_t>(position)], contour);
  return contour;
}

std::unique_ptr<TEdgeSelection> TEdgeSelections::Merge() const {
  auto merged = std::make_unique<TEdgeSelection>(*edges_, "Результат конверсии");
  // Empty slots are skipped, and an edge shared by several contours stays at its first place
  // because TEdgeSelection's Add ignores an index it already holds.
  for (const auto& contour : contours_)
    if (contour)
      for (std::int32_t edge : contour->Members()) merged->Add(edge);
  return merged;
}

bool ConvertEdgeSelectionToContours(Edge_List& edges, const TEdgeSelection& selection,
                                    std::unique_ptr<TEdgeSelections>& contours) {
  const Edge_List& list = edges;
  const std::vector<std::int32_t>& member = selection.Members();
  const int n = static_cast<int>(member.size());
  std::vector<std::int32_t> v1(member.size());
  std::vector<std::int32_t> v2(member.size());
  // Positions touching each vertex, ascending: the next edge of a walk is the
  // first unused position here (a scan from 0 would find the same one).
  std::unordered_map<std::int32_t, std::vector<int>> touching;
  for (int p = 0; p < n; ++p) {
    const EdgeData* e = list.GetItem(member[static_cast<size_t>(p)]);
    v1[static_cast<size_t>(p)] = e ? e->V1 : -1;
    v2[static_cast<size_t>(p)] = e ? e->V2 : -1;
    touching[v1[static_cast<size_t>(p)]].push_back(p);
    // A degenerate edge is entered once, not twice, under its single vertex.
    if (v2[static_cast<size_t>(p)] != v1[static_cast<size_t>(p)]) touching[v2[static_cast<size_t>(p)]].push_back(p);
  }
  std::vector<char> used(member.size(), 0);
  const auto next_edge = [&](std::int32_t cur) {
    const auto it = touching.find(cur);
    if (it == touching.end()) return -1;
    for (int j : it->second)
      if (!used[static_cast<size_t>(j)]) return j;
    return -1;
  };

  // This frees the set the caller's pointer held before, while `member` still refers into
  // `selection`, so the selection must not belong to that old set.
  contours = std::make_unique<TEdgeSelections>(edges);
  bool all_closed = true;
  int first_unused = 0;
  for (;;) {
    while (first_unused < n && used[static_cast<size_t>(first_unused)]) ++first_unused;
    if (first_unused >= n) break;
    int b = first_unused;
    auto contour = std::make_unique<TEdgeSelection>(edges, "Контур ConvertEdgeSelectionToContours");
    // A walk grows only from the V2 end of its first edge. Members (2,3), (1,2) therefore give two
    // open contours: the first stops at 3, and the second reaches 2, where the other edge is
    // already used.
    const std::int32_t start = v1[static_cast<size_t>(b)];
    std::int32_t cur = v2[static_cast<size_t>(b)];
    bool closed = false;
    for (;;) {
      contour->Add(member[static_cast<size_t>(b)]);
      used[static_cast<size_t>(b)] = 1;
      // Back at the start: a lone degenerate edge ends here with no edge found.
      const int j = next_edge(cur);
      if (j == -1) break;
      // Leaves the edge by its other end, whichever way it is stored. For (1,2), (3,2), (3,1) the
      // current vertex runs 2, 3, 1 and the contour closes.
      cur = v1[static_cast<size_t>(j)] == cur ? v2[static_cast<size_t>(j)] : v1[static_cast<size_t>(j)];
      b = j;
      if (cur == start) {
        // The closing edge is added here because the break skips the top of the loop, where the
        // other edges are added.
        contour->Add(member[static_cast<size_t>(b)]);
        used[static_cast<size_t>(b)] = 1;
        closed = true;
        break;
      }
    }
    if (!closed) all_closed = false;
    contours->Add(std::move(contour));
  }
  return all_closed;
}

}  // namespace morvis
