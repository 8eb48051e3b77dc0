#include "preprocessing/commands/result_probe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "kernel/document/project/object_2d.h"
#include "kernel/global/result_names.h"
#include "preprocessing/commands/mesh_point_locator.h"

namespace morvis {
namespace {

// MeshPointLocator leaves out only elements lying 5e-6 of their height or
// more outside a point; the tolerance must stay far below that.
static_assert(kProbeTolerance <= 1e-7L);

// The choice among the elements offered in list order: the first that holds
// the point exactly, else the one it lies least outside of within the
// tolerance (the later one of equals).
class ProbeChoice {
 public:
  ProbeChoice(const Object_2D& document, long double x, long double y)
      : nodes_(document.MeshVertices), elements_(document.MeshElements), x_(x), y_(y) {}

  /// Offers element e; true once it holds the point exactly (look no further).
  bool Offer(int e) {
    const ElementData* element = elements_.GetItem(e);
    const VertexData* n[3];
    if (element == nullptr || !MeshPointLocator::Corners(nodes_, *element, n)) return false;
    // Barycentric coordinates of (x, y) in the triangle.
    const long double d = MeshPointLocator::Determinant(n);
    if (d == 0) return false;
    const long double l1 = ((x_ - n[2]->X) * (n[1]->Y - n[2]->Y) - (y_ - n[2]->Y) * (n[1]->X - n[2]->X)) / d;
    const long double l2 = ((n[0]->X - n[2]->X) * (y_ - n[2]->Y) - (n[0]->Y - n[2]->Y) * (x_ - n[2]->X)) / d;
    const long double l[3] = {l1, l2, 1 - l1 - l2};
    const long double worst = std::min({l[0], l[1], l[2]});
    if (worst >= 0 && std::max({l[0], l[1], l[2]}) <= 1) {
      Keep(n, l);
      return true;
    }
    // A point on a side or a corner, rounded to the wrong side of it.
    if (worst >= near_worst_) {
      near_worst_ = worst;
      Keep(n, l);
    }
    return false;
  }

  long double Value(int slot, bool& found) const {
    found = chosen_[0] != nullptr;
    if (!found) return 0;
    const auto s = static_cast<std::size_t>(slot);
    return l_[0] * chosen_[0]->Results[s] + l_[1] * chosen_[1]->Results[s] + l_[2] * chosen_[2]->Results[s];
  }

 private:
  void Keep(const VertexData* const n[3], const long double l[3]) {
    std::copy(n, n + 3, chosen_);
    std::copy(l, l + 3, l_);
  }

  const Vertex_List& nodes_;
  const Element_List_Old& elements_;
  long double x_, y_;
  const VertexData* chosen_[3] = {nullptr, nullptr, nullptr};
  long double l_[3] = {0, 0, 0};
  long double near_worst_ = -kProbeTolerance;
};

// The locator of the mesh probed last, while its lists keep their stamps.
std::shared_ptr<const MeshPointLocator> LocatorFor(const Object_2D& document) {
  static std::mutex mutex;
  static std::shared_ptr<const MeshPointLocator> locator;
  static std::uint64_t node_revision = 0, element_revision = 0;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::uint64_t nodes = document.MeshVertices.Revision(), elements = document.MeshElements.Revision();
  if (!locator || nodes != node_revision || elements != element_revision) {
    locator.reset();  // the old grid's memory goes before the new one's is taken
    locator = std::make_shared<const MeshPointLocator>(document.MeshVertices, document.MeshElements);
    node_revision = nodes;
    element_revision = elements;
  }
  return locator;
}

}  // namespace

long double InterpolateResultAtPoint(const Object_2D& document, int slot, bool& found, long double x, long double y) {
  found = false;
  if (slot < 0 || slot >= kResultCount) return 0;
  const std::shared_ptr<const MeshPointLocator> locator = LocatorFor(document);
  ProbeChoice choice(document, x, y);
  locator->ForEachCandidate(x, y, [&](int e) { return choice.Offer(e); });
  return choice.Value(slot, found);
}

long double InterpolateResultByScan(const Object_2D& document, int slot, bool& found, long double x, long double y) {
  found = false;
  if (slot < 0 || slot >= kResultCount || !std::isfinite(x) || !std::isfinite(y)) return 0;
  ProbeChoice choice(document, x, y);
  for (int e = 1; e < document.MeshElements.Count() && !choice.Offer(e); ++e) {
  }
  return choice.Value(slot, found);
}

}  // namespace morvis
