#pragma once
// EdgeGrid: a uniform grid over a drawing in which every edge is entered in
// the cells its segment passes through, so that the edges near a segment or
// a point are found without a scan of the whole edge list.
//
// Entries are never removed: an edge that shrank or moved is entered again
// at its new place, and the stale entries only add candidates that the
// caller's exact tests reject. Points outside the grid's box fall into its
// border cells, for entering and for looking up alike.
#include <vector>

#include "kernel/global/point3.h"

namespace morvis {

class EdgeGrid {
 public:
  /// A grid over the box (x0, y0)-(x1, y1) with about `edge_count` cells.
  EdgeGrid(long double x0, long double y0, long double x1, long double y1, int edge_count);

  /// Enters edge e in every cell the segment ab, widened by `pad`, touches.
  void Insert(int e, const Point3& a, const Point3& b, long double pad);
  /// The edges entered in the cells that segment ab, widened by `pad`,
  /// touches: each once, in ascending order.
  std::vector<int> Query(const Point3& a, const Point3& b, long double pad) const;

 private:
  template <class Visit>
  void ForEachCell(const Point3& a, const Point3& b, long double pad, Visit visit) const;
  int Column(long double x) const;
  int Row(long double y) const;

  long double x0_, y0_, cell_w_, cell_h_;
  int nx_, ny_;
  std::vector<std::vector<int>> cells_;  // row-major, nx_ * ny_
};

}  // namespace morvis
