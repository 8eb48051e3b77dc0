#include "preprocessing/commands/result_probe.h"

#include "kernel/document/object_2d.h"
#include "kernel/global/result_names.h"

namespace morvis {

long double InterpolateResultAtPoint(const Object_2D& document, int slot, bool& found, long double x, long double y) {
  found = false;
  if (slot < 0 || slot >= kResultCount) return 0;
  const Vertex_List& nodes = document.MeshVertices;
  const Element_List_Old& elements = document.MeshElements;
  auto node = [&](int i) { return i > 0 && i < nodes.Count() ? nodes.GetItem(i) : nullptr; };
  for (int e = 1; e < elements.Count(); ++e) {
    const ElementData* element = elements.GetItem(e);
    if (element == nullptr) continue;
    const VertexData* n1 = node(element->N1);
    const VertexData* n2 = node(element->N2);
    const VertexData* n3 = node(element->N3);
    if (n1 == nullptr || n2 == nullptr || n3 == nullptr) continue;
    // Barycentric coordinates of (x, y) in the triangle.
    const long double d = (n1->X - n3->X) * (n2->Y - n3->Y) - (n1->Y - n3->Y) * (n2->X - n3->X);
    if (d == 0) continue;
    const long double l1 = ((x - n3->X) * (n2->Y - n3->Y) - (y - n3->Y) * (n2->X - n3->X)) / d;
    const long double l2 = ((n1->X - n3->X) * (y - n3->Y) - (n1->Y - n3->Y) * (x - n3->X)) / d;
    const long double l3 = 1 - l1 - l2;
    if (!(0 <= l1 && l1 <= 1 && 0 <= l2 && l2 <= 1 && 0 <= l3 && l3 <= 1)) continue;
    found = true;
    return l1 * n1->Results[slot] + l2 * n2->Results[slot] + l3 * n3->Results[slot];
  }
  return 0;
}

}  // namespace morvis
