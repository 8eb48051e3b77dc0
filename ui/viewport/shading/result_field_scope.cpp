/*
 * Decides where on a mesh a nodal result is painted, finds its range there and words the notes for
 * the scale. The slot table gives the unknown behind a result, which is compared with the DofFlags
 * of each element's region; painted elements mark their nodes. The range is taken in a second
 * walk, over the nodes, because it leaves out the unmarked ones. The notes need the same slot the
 * scope was found for.
 */
#include "ui/viewport/shading/result_field_scope.h"

#include <algorithm>
#include <cmath>

#include "kernel/exchange/region_list.h"
#include "kernel/global/result_names.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/number_text.h"
#include "ui/viewport/shading/colour_bands.h"

namespace morvis {
namespace {

constexpr int kUx = 0, kUy = 1, kPhi = 3, kXi = 4;

// Slots 0..8 (u, v, phi, psi, their imaginary parts, uvsum): the unknown
// each is a value of, and its kind (0 displacement, 1 phi, 2 psi), whose
// members' largest magnitude is the rounding reference.
struct SlotOfUnknown {
  int unknown;
  int kind;
};
constexpr SlotOfUnknown kSlots[9] = {{kUx, 0}, {kUy, 0},  {kPhi, 1}, {kXi, 2}, {kUx, 0},
                                     {kUy, 0}, {kPhi, 1}, {kXi, 2},  {-1, 0}};
// Padded with -1. A slot is measured against its whole kind, so a tiny u is compared with a large
// v; uvsum uses kind 0 without being a member itself.
constexpr int kKindMembers[3][4] = {{0, 1, 4, 5}, {2, 6, -1, -1}, {3, 7, -1, -1}};
constexpr const char* kKindNames[3] = {"макс. перемещения", "макс. phi", "макс. psi"};

bool HasKind(int slot) { return slot >= 0 && slot < 9; }

}  // namespace

int SlotUnknown(int slot) { return HasKind(slot) ? kSlots[slot].unknown : -1; }

ResultFieldScope FindResultFieldScope(const Vertex_List& nodes, const Element_List_Old& elements,
                                      const Composite_List& areas, int slot) {
  ResultFieldScope scope;
  const int unknown = SlotUnknown(slot);
  const std::vector<const SubAreaPoint*> regions = RegionAreas(areas);
  const auto has_unknown = [&](int region) {
    if (region < 1 || region > static_cast<int>(regions.size())) return true;
    const auto& flags = regions[static_cast<size_t>(region - 1)]->DofFlags;
    // Slot 8 has unknown -1, which the next line would accept for every area, so it is settled
    // first: flags {0, 1, 0, 0, 0, 0} are enough for it.
    if (slot == 8) return flags[kUx] > 0 || flags[kUy] > 0;
    return unknown < 0 || flags[static_cast<size_t>(unknown)] > 0;
  };
  // The nodes of painted elements carry the field.
  std::vector<char> carries(static_cast<size_t>(std::max(nodes.Count(), 0)), 0);
  scope.painted.assign(static_cast<size_t>(std::max(elements.Count(), 0)), false);
  // Index 0 is skipped in both lists, so a count of 1 means no elements; every node then takes
  // part in the range.
  const bool by_elements = elements.Count() > 1;
  for (int e = 1; e < elements.Count(); ++e) {
    const ElementData* element = elements.GetItem(e);
    if (element == nullptr) continue;
    const bool painted = has_unknown(element->Region);
    scope.painted[static_cast<size_t>(e)] = painted;
    (painted ? scope.any_painted : scope.any_neutral) = true;
    if (!painted) continue;
    for (int n : {element->N1, element->N2, element->N3, element->M1, element->M2, element->M3})
      if (n >= 1 && n < nodes.Count()) carries[static_cast<size_t>(n)] = 1;
  }
  long double low = 0, high = 0, reference = 0;
  bool found = false;
  for (int i = 1; i < nodes.Count(); ++i) {
    const VertexData* node = nodes.GetItem(i);
    if (node == nullptr || (by_elements && !carries[static_cast<size_t>(i)])) continue;
    const long double value = node->Results[static_cast<size_t>(slot)];
    // The first value sets both bounds whatever its sign, and strict comparisons keep the earliest
    // vertex: for 5, 7, 5 at vertices 1 to 3 the minimum stays at 1.
    if (!found || value < low) {
      low = value;
      scope.min_vertex = i;
    }
    if (!found || value > high) {
      high = value;
      scope.max_vertex = i;
    }
    found = true;
    if (HasKind(slot))
      for (int k : kKindMembers[kSlots[slot].kind])
        if (k >= 0) reference = std::max(reference, std::fabs(node->Results[static_cast<size_t>(k)]));
  }
  if (!by_elements) scope.any_painted = found;
  scope.min = low;
  scope.max = high;
  const long double size = std::max(std::fabs(low), std::fabs(high));
  // Slots outside 0..8 leave reference at 0 while high > low makes size positive, so they are not
  // flagged; ResultScopeNotes depends on this when it indexes kSlots.
  scope.round_off = found && high > low && size <= kUniformFieldSpread * reference;
  return scope;
}

std::vector<std::string> ResultScopeNotes(const ResultFieldScope& scope, int slot) {
  std::vector<std::string> notes;
  const std::string name = slot >= 0 && slot < kResultCount ? kResultNames[static_cast<size_t>(slot)] : "";
  if (scope.round_off)
    notes.push_back("ошибки округления: < " + FormatScientific(kUniformFieldSpread, 0, 1) + " " +
                    kKindNames[kSlots[slot].kind]);
  if (scope.any_neutral) notes.push_back("серым — области без неизвестной " + name);
  return notes;
}

}  // namespace morvis
