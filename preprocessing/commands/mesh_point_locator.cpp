#include "preprocessing/commands/mesh_point_locator.h"

#include <algorithm>

#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/vertex_list.h"

namespace morvis {
namespace {

constexpr long double kMargin = 1e-5L;            // of the element's size
constexpr long double kMaxFlatness = 1e10L;       // size² over twice the area
constexpr long double kMinRelativeSize = 1e-12L;  // of the distance from the origin
constexpr long double kMaxCoordinate = 1e300L;    // the grid works in doubles
constexpr long kMaxCellsPerElement = 1024;
constexpr double kElementsPerCell = 2;

// An element's widened box, in doubles: rounding to double keeps order, so a
// point inside the box in extended precision is inside it in doubles too.
// Elements and nodes are records of their own on the heap: their first
// touch, not the arithmetic, is the cost of a pass over a large mesh. The
// records of elements a few steps ahead are fetched early.
constexpr int kFetchAhead = 8;

void FetchAhead(const Vertex_List& nodes, const Element_List_Old& elements, int e) {
  if (e + 2 * kFetchAhead < elements.Count())
    if (const ElementData* later = elements.GetItem(e + 2 * kFetchAhead)) __builtin_prefetch(later);
  if (e + kFetchAhead >= elements.Count()) return;
  const ElementData* next = elements.GetItem(e + kFetchAhead);
  if (next == nullptr) return;
  for (const std::int32_t n : {next->N1, next->N2, next->N3})
    if (n > 0 && n < nodes.Count())
      if (const VertexData* node = nodes.GetItem(n)) __builtin_prefetch(node);
}

struct PlacedBox {
  std::int32_t e;  // -1 once moved to the everywhere list
  double x0, y0, x1, y1;
};

}  // namespace

bool MeshPointLocator::Corners(const Vertex_List& nodes, const ElementData& element, const VertexData* corner[3]) {
  const std::int32_t index[3] = {element.N1, element.N2, element.N3};
  for (int k = 0; k < 3; ++k) {
    corner[k] = index[k] > 0 && index[k] < nodes.Count() ? nodes.GetItem(index[k]) : nullptr;
    if (corner[k] == nullptr) return false;
  }
  return true;
}

long double MeshPointLocator::Determinant(const VertexData* const n[3]) {
  return (n[0]->X - n[2]->X) * (n[1]->Y - n[2]->Y) - (n[0]->Y - n[2]->Y) * (n[1]->X - n[2]->X);
}

MeshPointLocator::MeshPointLocator(const Vertex_List& nodes, const Element_List_Old& elements) {
  std::vector<PlacedBox> boxes;
  boxes.reserve(static_cast<std::size_t>(std::max(elements.Count(), 0)));
  x0_ = y0_ = HUGE_VAL;
  x1_ = y1_ = -HUGE_VAL;
  for (int e = 1; e < elements.Count(); ++e) {
    FetchAhead(nodes, elements, e);
    const ElementData* element = elements.GetItem(e);
    const VertexData* n[3];
    if (element == nullptr || !Corners(nodes, *element, n)) continue;
    const long double d = Determinant(n);
    if (d == 0) continue;  // holds no point
    const long double x0 = std::min(std::min(n[0]->X, n[1]->X), n[2]->X);
    const long double x1 = std::max(std::max(n[0]->X, n[1]->X), n[2]->X);
    const long double y0 = std::min(std::min(n[0]->Y, n[1]->Y), n[2]->Y);
    const long double y1 = std::max(std::max(n[0]->Y, n[1]->Y), n[2]->Y);
    const long double size = std::max(x1 - x0, y1 - y0);
    const long double scale = std::max(std::max(-x0, x1), std::max(-y0, y1));
    // Written so that a NaN anywhere fails the test.
    const bool placeable = std::fabs(d) < HUGE_VALL && scale <= kMaxCoordinate &&
                           size * size <= kMaxFlatness * std::fabs(d) && size >= kMinRelativeSize * scale;
    if (!placeable) {
      everywhere_.push_back(e);
      continue;
    }
    const long double pad = kMargin * size;
    const PlacedBox box{e, static_cast<double>(x0 - pad), static_cast<double>(y0 - pad),
                        static_cast<double>(x1 + pad), static_cast<double>(y1 + pad)};
    x0_ = std::min(x0_, box.x0);
    y0_ = std::min(y0_, box.y0);
    x1_ = std::max(x1_, box.x1);
    y1_ = std::max(y1_, box.y1);
    boxes.push_back(box);
  }

  if (!boxes.empty()) {
    // About kElementsPerCell elements a cell, square cells where the box allows.
    const double count = static_cast<double>(boxes.size());
    const double w = x1_ - x0_, h = y1_ - y0_;
    const double cell = std::sqrt(kElementsPerCell * w * h / count);
    const auto cells_along = [&](double length) {
      return static_cast<int>(std::clamp(std::ceil(length / cell), 1.0, count));
    };
    nx_ = cells_along(w);
    ny_ = cells_along(h);
    cell_w_ = w / nx_;
    cell_h_ = h / ny_;
  }

  // Counts per cell, then the elements in list order (a counting sort).
  const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
  const auto cell_of = [&](int c, int r) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(c);
  };
  cell_start_.assign(cells + 1, 0);
  for (PlacedBox& box : boxes) {
    const int c0 = Column(box.x0), c1 = Column(box.x1), r0 = Row(box.y0), r1 = Row(box.y1);
    if (static_cast<long>(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerElement) {
      everywhere_.push_back(box.e);
      box.e = -1;
      continue;
    }
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++cell_start_[cell_of(c, r) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cell_start_[c + 1] += cell_start_[c];
  cell_elements_.resize(cell_start_[cells]);
  std::vector<std::size_t> next(cell_start_.begin(), cell_start_.begin() + static_cast<std::ptrdiff_t>(cells));
  for (const PlacedBox& box : boxes) {
    if (box.e < 0) continue;
    const int c0 = Column(box.x0), c1 = Column(box.x1), r0 = Row(box.y0), r1 = Row(box.y1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cell_elements_[next[cell_of(c, r)]++] = box.e;
  }
  std::sort(everywhere_.begin(), everywhere_.end());
}

// Rounding keeps these monotone, so a point inside an element's widened box
// falls in a cell that the box's corners' cells enclose.
int MeshPointLocator::Column(double x) const {
  const double t = (x - x0_) / cell_w_;
  if (!(t >= 0)) return 0;
  return t >= nx_ ? nx_ - 1 : static_cast<int>(t);
}

int MeshPointLocator::Row(double y) const {
  const double t = (y - y0_) / cell_h_;
  if (!(t >= 0)) return 0;
  return t >= ny_ ? ny_ - 1 : static_cast<int>(t);
}

}  // namespace morvis
