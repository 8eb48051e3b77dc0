#pragma once
// MeshPointLocator: which mesh elements may hold a point, without a look at
// every element. A uniform grid over the mesh, built once per mesh, holds in
// each cell the elements whose box, widened by a margin, touches the cell, in
// list order. A point's candidates are its cell's elements plus the few that
// the grid cannot place safely (see below), merged in list order, so that a
// caller applying a first-in-list-order rule gets the answer a scan of every
// element gives.
//
// Why no element that holds a point, even within the probe tolerance, is ever
// left out: the margin is 1e-5 of the element's size, and a point that far
// outside an element has a barycentric coordinate below -5e-6, far beyond
// the tolerance (1e-9) and beyond what rounding changes in the coordinates'
// arithmetic, which grows with size² / (twice the area). Elements too flat
// for that (size² above 1e10 times twice the area), too small beside their
// distance from the origin (size below 1e-12 of it: the box's own rounding),
// with coordinates that are not finite or beyond 1e300 (the grid works in
// doubles), or spanning too many cells, are
// offered for every point instead. Elements that can hold no point (one
// missing, one naming a node that does not exist, zero area) are left out.
#include <cmath>
#include <cstdint>
#include <vector>

namespace morvis {

class Vertex_List;
class Element_List_Old;
struct ElementData;
struct VertexData;

class MeshPointLocator {
 public:
  /// Builds the grid over the elements 1..Count-1 of `elements`, whose
  /// corners are nodes of `nodes`. Neither list is kept.
  MeshPointLocator(const Vertex_List& nodes, const Element_List_Old& elements);

  /// Calls visit(e) for every element that may hold (x, y), in ascending
  /// order, until visit returns true. None for a point that is not finite.
  template <class Visit>
  void ForEachCandidate(long double x, long double y, Visit visit) const;

  /// The corner nodes of `element`; false when one of them does not exist.
  static bool Corners(const Vertex_List& nodes, const ElementData& element, const VertexData* corner[3]);
  /// (x1 − x3)(y2 − y3) − (y1 − y3)(x2 − x3): twice the signed area.
  static long double Determinant(const VertexData* const corner[3]);

  int Columns() const { return nx_; }
  int Rows() const { return ny_; }
  std::size_t Entries() const { return cell_elements_.size(); }
  std::size_t OfferedEverywhere() const { return everywhere_.size(); }

 private:
  int Column(double x) const;
  int Row(double y) const;

  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // the grid's box
  double cell_w_ = 1, cell_h_ = 1;
  int nx_ = 0, ny_ = 0;                          // 0: no grid (no element placed)
  std::vector<std::size_t> cell_start_;          // row-major; cell c holds [start[c], start[c + 1])
  std::vector<std::int32_t> cell_elements_;
  std::vector<std::int32_t> everywhere_;         // ascending; candidates of every point
};

template <class Visit>
void MeshPointLocator::ForEachCandidate(long double x, long double y, Visit visit) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const std::int32_t* a = everywhere_.data();
  const std::int32_t* const a_end = a + everywhere_.size();
  const std::int32_t* b = nullptr;
  const std::int32_t* b_end = nullptr;
  // In doubles, as the boxes were entered (rounding keeps their order).
  const double xd = static_cast<double>(x), yd = static_cast<double>(y);
  if (nx_ > 0 && xd >= x0_ && xd <= x1_ && yd >= y0_ && yd <= y1_) {
    const std::size_t cell = static_cast<std::size_t>(Row(yd)) * static_cast<std::size_t>(nx_) +
                             static_cast<std::size_t>(Column(xd));
    b = cell_elements_.data() + cell_start_[cell];
    b_end = cell_elements_.data() + cell_start_[cell + 1];
  }
  // Both lists ascend and share no element: merge them in list order.
  while (a != a_end || b != b_end) {
    const std::int32_t e = b == b_end || (a != a_end && *a < *b) ? *a++ : *b++;
    if (visit(static_cast<int>(e))) return;
  }
}

}  // namespace morvis
