#include "kernel/polygons/segment_index.h"

#include <algorithm>
#include <cmath>

#include "kernel/lists/geometry/lines_2d.h"

namespace morvis {
namespace {

constexpr size_t kLeafSize = 6;

}  // namespace

SegmentIndex::SegmentIndex(std::vector<Segment> segments) : segments_(std::move(segments)) {
  order_.resize(segments_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  if (!segments_.empty()) {
    nodes_.reserve(2 * segments_.size() / kLeafSize + 2);
    Build(0, segments_.size());
  }
}

// Node over order_[first, last): its box, and below it two halves split at
// the median of the segments' midpoints along the box's longer side.
int SegmentIndex::Build(size_t first, size_t last) {
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (size_t k = first; k < last; ++k) {
    const Segment& s = segments_[order_[k]];
    box.low_x = std::min({box.low_x, s.a.x, s.b.x});
    box.low_y = std::min({box.low_y, s.a.y, s.b.y});
    box.high_x = std::max({box.high_x, s.a.x, s.b.x});
    box.high_y = std::max({box.high_y, s.a.y, s.b.y});
  }
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back({box, first, last});
  if (last - first <= kLeafSize) return index;
  const bool along_x = box.high_x - box.low_x >= box.high_y - box.low_y;
  const size_t middle = first + (last - first) / 2;
  std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(first),
                   order_.begin() + static_cast<std::ptrdiff_t>(middle),
                   order_.begin() + static_cast<std::ptrdiff_t>(last), [&](size_t i, size_t j) {
                     const Segment& s = segments_[i];
                     const Segment& t = segments_[j];
                     return along_x ? s.a.x + s.b.x < t.a.x + t.b.x : s.a.y + s.b.y < t.a.y + t.b.y;
                   });
  const int left = Build(first, middle);
  const int right = Build(middle, last);
  nodes_[static_cast<size_t>(index)].left = left;
  nodes_[static_cast<size_t>(index)].right = right;
  return index;
}

long double SegmentIndex::Distance(const Box& box, const Point3& p) {
  const long double dx = std::max({box.low_x - p.x, 0.0L, p.x - box.high_x});
  const long double dy = std::max({box.low_y - p.y, 0.0L, p.y - box.high_y});
  return std::sqrt(dx * dx + dy * dy);
}

long double SegmentIndex::NearestBeyond(const Point3& p, size_t skip, long double floor, long double bound) const {
  if (nodes_.empty()) return bound;
  long double best = bound;
  // A box is passed over only when it is clearly farther than the best
  // distance: the segment distance is computed another way and may round
  // below the box distance by a few units in the last place.
  constexpr long double kMargin = 1 - 1e-12L;
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const Node& node = nodes_[static_cast<size_t>(stack.back())];
    stack.pop_back();
    if (Distance(node.box, p) * kMargin >= best) continue;
    if (node.left < 0) {
      for (size_t k = node.first; k < node.last; ++k) {
        const size_t i = order_[k];
        if (i == skip) continue;
        const long double d = PointSegmentDistance2D(p, segments_[i].a, segments_[i].b);
        if (d > floor && d < best) best = d;
      }
      continue;
    }
    // The nearer half first, so that the bound tightens early.
    const Node& l = nodes_[static_cast<size_t>(node.left)];
    const Node& r = nodes_[static_cast<size_t>(node.right)];
    if (Distance(l.box, p) <= Distance(r.box, p)) {
      stack.push_back(node.right);
      stack.push_back(node.left);
    } else {
      stack.push_back(node.left);
      stack.push_back(node.right);
    }
  }
  return best;
}

}  // namespace morvis
