#include "preprocessing/commands/drawing/edge_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvis {
namespace {

constexpr int kMaxCellsPerAxis = 2048;

// Cells per axis for a box of the given sides holding about n edges: square
// cells, about one edge per cell.
void GridShape(long double w, long double h, int n, int& nx, int& ny) {
  const long double cells = std::max(1, n);
  if (w <= 0 && h <= 0) {
    nx = ny = 1;
    return;
  }
  if (w <= 0) w = h / cells;
  if (h <= 0) h = w / cells;
  const long double side = std::sqrt(w * h / cells);
  nx = static_cast<int>(std::clamp(std::ceil(w / side), 1.0L, static_cast<long double>(kMaxCellsPerAxis)));
  ny = static_cast<int>(std::clamp(std::ceil(h / side), 1.0L, static_cast<long double>(kMaxCellsPerAxis)));
}

}  // namespace

EdgeGrid::EdgeGrid(long double x0, long double y0, long double x1, long double y1, int edge_count) : x0_(x0), y0_(y0) {
  if (!std::isfinite(x0) || !std::isfinite(x1) || x1 < x0) x0_ = x0 = x1 = 0;
  if (!std::isfinite(y0) || !std::isfinite(y1) || y1 < y0) y0_ = y0 = y1 = 0;
  GridShape(x1 - x0, y1 - y0, edge_count, nx_, ny_);
  cell_w_ = nx_ > 1 ? (x1 - x0) / nx_ : 1;
  cell_h_ = ny_ > 1 ? (y1 - y0) / ny_ : 1;
  cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(ny_));
}

int EdgeGrid::Column(long double x) const {
  if (nx_ == 1 || !(x == x)) return 0;
  const long double c = std::floor((x - x0_) / cell_w_);
  return static_cast<int>(std::clamp(c, 0.0L, static_cast<long double>(nx_ - 1)));
}

int EdgeGrid::Row(long double y) const {
  if (ny_ == 1 || !(y == y)) return 0;
  const long double r = std::floor((y - y0_) / cell_h_);
  return static_cast<int>(std::clamp(r, 0.0L, static_cast<long double>(ny_ - 1)));
}

// Walks the columns the widened segment spans; in each, the rows between the
// lowest and highest y of the part of the segment within `pad` of the column,
// widened by `pad`. So every point within `pad` of the segment (in each
// coordinate) lies in a visited cell.
template <class Visit>
void EdgeGrid::ForEachCell(const Point3& a, const Point3& b, long double pad, Visit visit) const {
  const long double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x);
  const long double dx = b.x - a.x;
  const int first = Column(xmin - pad), last = Column(xmax + pad);
  for (int i = first; i <= last; ++i) {
    // The column's stretch of x, open-ended at the grid's borders.
    const long double col_lo = i == 0 ? -std::numeric_limits<long double>::infinity() : x0_ + i * cell_w_;
    const long double col_hi = i == nx_ - 1 ? std::numeric_limits<long double>::infinity() : x0_ + (i + 1) * cell_w_;
    // Every point of the segment within `pad` of the column, in x.
    long double lo = std::max(col_lo - pad, xmin), hi = std::min(col_hi + pad, xmax);
    if (lo > hi) lo = hi = col_hi < xmin ? xmin : xmax;  // clamped border column: the nearer end
    long double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
    if (dx != 0) {
      const long double y_lo = a.y + (lo - a.x) / dx * (b.y - a.y);
      const long double y_hi = a.y + (hi - a.x) / dx * (b.y - a.y);
      ylo = std::min(y_lo, y_hi);
      yhi = std::max(y_lo, y_hi);
    }
    const int r0 = Row(ylo - pad), r1 = Row(yhi + pad);
    for (int r = r0; r <= r1; ++r) visit(static_cast<size_t>(r) * static_cast<size_t>(nx_) + static_cast<size_t>(i));
  }
}

void EdgeGrid::Insert(int e, const Point3& a, const Point3& b, long double pad) {
  ForEachCell(a, b, pad, [&](size_t cell) { cells_[cell].push_back(e); });
}

std::vector<int> EdgeGrid::Query(const Point3& a, const Point3& b, long double pad) const {
  std::vector<int> found;
  ForEachCell(a, b, pad, [&](size_t cell) { found.insert(found.end(), cells_[cell].begin(), cells_[cell].end()); });
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace morvis
