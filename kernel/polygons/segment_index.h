#pragma once
// A tree of bounding boxes over plane segments, for the nearest-segment
// question of the area search (how far the probes beside the edges may go).
// Built once in O(n log n); a query descends only into boxes nearer than the
// best distance found so far, so a whole drawing is probed in O(n log n)
// instead of comparing every edge with every other one.
#include <cstddef>
#include <vector>

#include "kernel/global/point3.h"

namespace morvis {

class SegmentIndex {
 public:
  struct Segment {
    Point3 a, b;  // x and y are used
  };

  explicit SegmentIndex(std::vector<Segment> segments);

  size_t size() const { return segments_.size(); }
  const Segment& segment(size_t i) const { return segments_[i]; }

  /// The smallest distance (PointSegmentDistance2D) from `p` to a segment
  /// other than segment `skip` that is greater than `floor`, when it is below
  /// `bound`; otherwise `bound`.
  long double NearestBeyond(const Point3& p, size_t skip, long double floor, long double bound) const;

 private:
  struct Box {
    long double low_x, low_y, high_x, high_y;
  };
  struct Node {
    Box box;
    size_t first, last;       // segments order_[first, last) for a leaf
    int left = -1, right = -1;  // children; -1 for a leaf
  };

  int Build(size_t first, size_t last);
  static long double Distance(const Box& box, const Point3& p);

  std::vector<Segment> segments_;
  std::vector<size_t> order_;
  std::vector<Node> nodes_;
};

}  // namespace morvis
