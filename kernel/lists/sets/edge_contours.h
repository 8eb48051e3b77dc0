#pragma once
// Edge contours: a list of edge selections over one edge list, and the
// chaining of an edge selection into contours.
#include <memory>
#include <vector>

#include "kernel/lists/sets/geo_union.h"

namespace morvis {

class Edge_List;

/// The contours of one edge list; the list owns its contours.
class TEdgeSelections {
 public:
  explicit TEdgeSelections(Edge_List& edges) : edges_(&edges) {}

  Edge_List& Edges() const { return *edges_; }
  int Count() const { return static_cast<int>(contours_.size()); }
  int Add(std::unique_ptr<TEdgeSelection> contour);
  TEdgeSelection* GetItem(int position) const;
  /// Replaces a contour; the old one goes back to the caller.
  std::unique_ptr<TEdgeSelection> SetItem(int position, std::unique_ptr<TEdgeSelection> contour);
  /// A new selection "Результат конверсии" holding the members of all contours
  /// in list order, each edge once.
  std::unique_ptr<TEdgeSelection> Merge() const;

 private:
  Edge_List* edges_;
  std::vector<std::unique_ptr<TEdgeSelection>> contours_;
};

/// Chains the edges of `selection` into contours named "Контур
/// ConvertEdgeSelectionToContours": each contour starts at the first unused
/// member and follows, at its current end vertex, the first unused member that
/// touches it. True when every contour closed (also for an empty selection).
/// A contour that cannot go on stays open; a lone degenerate edge (both ends
/// equal) is such an open contour.
bool ConvertEdgeSelectionToContours(Edge_List& edges, const TEdgeSelection& selection,
                                    std::unique_ptr<TEdgeSelections>& contours);

}  // namespace morvis
