#include "preprocessing/commands/result_probe.h"

#include <algorithm>

#include "kernel/document/object_2d.h"
#include "kernel/global/result_names.h"

namespace morvis {

long double InterpolateResultAtPoint(const Object_2D& document, int slot, bool& found, long double x, long double y) {
  found = false;
  if (slot < 0 || slot >= kResultCount) return 0;
  const Vertex_List& nodes = document.MeshVertices;
  const Element_List_Old& elements = document.MeshElements;
  auto node = [&](int i) { return i > 0 && i < nodes.Count() ? nodes.GetItem(i) : nullptr; };
  // The best element within the tolerance when no element holds the point
  // exactly: its nodes and its barycentric coordinates.
  const VertexData* near[3] = {nullptr, nullptr, nullptr};
  long double near_l[3] = {0, 0, 0};
  long double near_worst = -kProbeTolerance;
  for (int e = 1; e < elements.Count(); ++e) {
    const ElementData* element = elements.GetItem(e);
    if (element == nullptr) continue;
    const VertexData* n[3] = {node(element->N1), node(element->N2), node(element->N3)};
    if (n[0] == nullptr || n[1] == nullptr || n[2] == nullptr) continue;
    // Barycentric coordinates of (x, y) in the triangle.
    const long double d = (n[0]->X - n[2]->X) * (n[1]->Y - n[2]->Y) - (n[0]->Y - n[2]->Y) * (n[1]->X - n[2]->X);
    if (d == 0) continue;
    const long double l1 = ((x - n[2]->X) * (n[1]->Y - n[2]->Y) - (y - n[2]->Y) * (n[1]->X - n[2]->X)) / d;
    const long double l2 = ((n[0]->X - n[2]->X) * (y - n[2]->Y) - (n[0]->Y - n[2]->Y) * (x - n[2]->X)) / d;
    const long double l[3] = {l1, l2, 1 - l1 - l2};
    const long double worst = std::min({l[0], l[1], l[2]});
    if (worst >= 0 && std::max({l[0], l[1], l[2]}) <= 1) {
      found = true;
      return l[0] * n[0]->Results[slot] + l[1] * n[1]->Results[slot] + l[2] * n[2]->Results[slot];
    }
    // A point on a side or a corner, rounded to the wrong side of it.
    if (worst >= near_worst) {
      near_worst = worst;
      std::copy(n, n + 3, near);
      std::copy(l, l + 3, near_l);
    }
  }
  if (near[0] == nullptr) return 0;
  found = true;
  return near_l[0] * near[0]->Results[slot] + near_l[1] * near[1]->Results[slot] + near_l[2] * near[2]->Results[slot];
}

}  // namespace morvis
