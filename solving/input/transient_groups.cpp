/*
 * Finds the electrode groups, punches and vertex-force entries of a model and writes a time
 * function for each. FindTransientGroups walks the mesh in the solver's order, so the position of
 * an item in its list is its number for the solver. WriteTransientGroupFunctions then sends three
 * lists through GroupCoefficientText, once per coefficient. Items without a time function travel
 * as kNeutral, which is replaced by fixed values when the text is made.
 */
#include "solving/input/transient_groups.h"

#include <set>

#include "kernel/document/project/object_2d.h"
#include "kernel/exchange/edge_markers.h"
#include "kernel/exchange/input_file.h"
#include "kernel/exchange/input_numbers.h"
#include "kernel/exchange/region_list.h"
#include "solving/input/condition_numbers.h"
#include "solving/input/time_function_files.h"

namespace morvis {
namespace {

using namespace input_numbers;

// A marker rather than a set of record numbers: GroupCoefficientText compares against it before
// looking anything up.
constexpr ConditionFunction kNeutral{-1, -1, -1, -1};
constexpr long double kNeutralValues[4] = {0, 1, 0, 0};  // A, B, W, F
constexpr int kPhi = 2, kSigmaN = 3;
constexpr int kElectrode = 2, kPunch = 2;  // PhiKind and SigmaNKind values

/// The region (a position among the non-hole areas) carries Ux.
bool HasUx(const std::vector<const SubAreaPoint*>& regions, int region) {
  return region >= 1 && region <= static_cast<int>(regions.size()) &&
         regions[static_cast<size_t>(region - 1)]->DofFlags[0] > 0;
}

/// The condition's own time function when it has one, else the neutral one.
ConditionFunction FunctionOf(const EdgeConditions& c, int condition) {
  if ((CurrentConditionMask(c) >> condition) & 1u) return c.Functions[static_cast<size_t>(condition)];
  return kNeutral;
}

}  // namespace

TransientGroups FindTransientGroups(const Object_2D& document) {
  TransientGroups groups;
  const std::vector<std::int32_t> markers = MeshEdgeMarkers(document);
  // Edges that share a ContactGroup form one electrode group, and the first one met supplies its
  // function. Punches are counted per geometry edge instead.
  std::set<std::int32_t> electrode_seen;  // by ContactGroup
  std::set<std::int32_t> punch_seen;      // by geometry edge
  const std::vector<const SubAreaPoint*> regions = RegionAreas(document);
  for (int t = 1; t < document.MeshElements.Count(); ++t) {
    const ElementData* element = document.MeshElements.GetItem(t);
    if (!element) continue;
    for (int e : {element->E1, element->E2, element->E3}) {
      if (e < 1 || e >= static_cast<int>(markers.size())) continue;
      const int m = markers[static_cast<size_t>(e)];
      const EdgeData* segment = m > 0 && m < document.Edges.Count() ? document.Edges.GetItem(m) : nullptr;
      if (!segment) continue;
      const EdgeConditions& c = segment->Conditions;
      // The insertion stands last in the condition, so an edge that fails the earlier test does
      // not use up its group.
      if (c.PhiKind == kElectrode && electrode_seen.insert(c.ContactGroup).second)
        groups.electrodes.push_back(FunctionOf(c, kPhi));
      // A punch ties the Ux of its nodes; on a segment whose normal
      // displacement is prescribed they are fixed first, so it makes no group.
      if (c.SigmaNKind == kPunch && !c.UnOn && HasUx(regions, element->Region) && punch_seen.insert(m).second)
        groups.punches.push_back(FunctionOf(c, kSigmaN));
    }
  }
  for (int k = 1; k < document.Vertices.Count(); ++k) {
    const VertexData* v = document.Vertices.GetItem(k);
    if (!v) continue;
    const VertexAttributes& a = v->Attributes;
    // Widened before adding, so the sum of the four kinds is not limited to the range of int.
    const bool listed = static_cast<long long>(a.UnxKind) + a.UtyKind + a.FnxKind + a.FtyKind > 0;
    // Two entries are counted even when just one of the two force kinds is set.
    if (listed && (a.FnxKind != 0 || a.FtyKind != 0)) groups.vertex_force_entries += 2;
  }
  return groups;
}

std::string GroupCoefficientText(const Object_2D& document, const std::vector<ConditionFunction>& items,
                                 int coefficient) {
  InputText out;
  for (int i = 0; i < document.TimeIntervalCount(); ++i)
    for (const ConditionFunction& f : items) {
      const int number = CoefficientNumber(f, coefficient);
      // The lookup runs only for items that are not neutral; the number -1 of a neutral item must
      // not reach it. A neutral item gives 1 in the B file and 0 in the other three.
      out.Line(R(f == kNeutral ? kNeutralValues[coefficient] : CoefficientValue(document, number, i)));
    }
  return out.text();
}

void WriteTransientGroupFunctions(const Object_2D& document) {
  const TransientGroups groups = FindTransientGroups(document);
  // Vertex forces have no functions of their own, so the list is simply the neutral one repeated;
  // 3 vertices with forces give 6 items.
  const std::vector<ConditionFunction> forces(static_cast<size_t>(groups.vertex_force_entries), kNeutral);
  struct Family {
    const char* suffix;
    const std::vector<ConditionFunction>* items;
  } families[] = {{"FF", &forces}, {"FQ", &groups.electrodes}, {"ST", &groups.punches}};
  const char letters[] = {'A', 'B', 'W', 'F'};
  // Gives AFF.TXT, BFF.TXT, WFF.TXT, FFF.TXT, then the FQ and ST names in the same way. A family
  // without items still gets its four files, with no lines.
  for (const Family& family : families)
    for (int coefficient = 0; coefficient < 4; ++coefficient) {
      const std::string name = std::string(1, letters[coefficient]) + family.suffix + ".TXT";
      WriteInputFile(name, "Error writing " + name,
                     [&] { return GroupCoefficientText(document, *family.items, coefficient); });
    }
}

}  // namespace morvis
