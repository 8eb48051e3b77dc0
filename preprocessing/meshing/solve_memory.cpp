/*
 * Estimates the memory a solver run on the document's mesh needs and words the refusal when that
 * exceeds a bound. Triangles pass the unknowns' flags of their region to their vertices and edges;
 * the set bits are then summed and multiplied by a cost per unknown that depends on the kind of
 * solve. The refusal ends with advice naming the area that holds the most triangles and the limit
 * on triangle size that applies there.
 */
#include "preprocessing/meshing/solve_memory.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/tasks/solvers_folder.h"
#include "kernel/tasks/task_file.h"
#include "platform/format_text.h"
#include "platform/machine_memory.h"
#include "platform/number_text.h"
#include "preprocessing/triangle/area_bound.h"
#include "preprocessing/triangle/tri_main_runner.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis {
namespace {

// The unknowns' flags of each area that is not a hole, by the regional
// attribute its triangles carry (1, 2, ... in list order, holes skipped).
std::vector<unsigned> RegionFlags(const Composite_List& areas) {
  // Slot 0 is a filler without flags, since regional attributes start at 1. With area 1 solid,
  // area 2 a hole and area 3 solid, the flags of area 3 land in slot 2.
  std::vector<unsigned> flags(1, 0);
  for (int a = 1; a < areas.Count(); ++a) {
    const SubAreaPoint& area = areas.GetItem(a);
    if (area.IsHole != 0) continue;
    unsigned mask = 0;
    // Bit k stands for DofFlags[k], so flags 1, 0, 2 give binary 101. Only the sign matters: a
    // zero or negative flag adds no unknown.
    for (size_t k = 0; k < area.DofFlags.size(); ++k)
      if (area.DofFlags[k] > 0) mask |= 1u << k;
    flags.push_back(mask);
  }
  return flags;
}

// The area-list index of the region'th area that is not a hole; 0: none.
int AreaOfRegion(const Composite_List& areas, int region) {
  // The short circuit advances r only at areas that are not holes, which keeps this numbering in
  // step with RegionFlags. For solid, hole, solid, region 2 gives area 3.
  for (int a = 1, r = 0; a < areas.Count(); ++a)
    if (areas.GetItem(a).IsHole == 0 && ++r == region) return a;
  return 0;
}

std::uint64_t BytesPerUnknown(SolveKind kind) {
  switch (kind) {
    case SolveKind::kStatic:
      return kStaticSolveBytesPerUnknown;
    case SolveKind::kModal:
      return kModalSolveBytesPerUnknown;
    case SolveKind::kHarmonic:
      return kHarmonicSolveBytesPerUnknown;
    case SolveKind::kTransient:
      return kTransientSolveBytesPerUnknown;
  }
  // A value that no case names is costed as a static solve.
  return kStaticSolveBytesPerUnknown;
}

}  // namespace

// The tests run in order and the first match wins; a task that none of them recognises counts as
// static.
SolveKind SolveKindOf(const std::string& task) {
  if (IsTaskMultiValue(task)) return SolveKind::kModal;
  if (IsTaskEGMultiValue(task)) return SolveKind::kHarmonic;
  if (IsTaskTMMultiValue(task)) return SolveKind::kTransient;
  return SolveKind::kStatic;
}

SolveMemoryEstimate EstimateSolveMemory(const Object_2D& document, SolveKind kind) {
  const std::vector<unsigned> region_flags = RegionFlags(document.Areas);
  // A node takes the unknowns of every region of its triangles.
  std::vector<unsigned> vertex(static_cast<size_t>(std::max(document.MeshVertices.Count(), 1)), 0);
  // An edge counts as a node of its own, like the mid-side node of a 6-node triangle. Both arrays
  // are indexed by list number, with slot 0 left unused.
  std::vector<unsigned> edge(static_cast<size_t>(std::max(document.MeshEdges.Count(), 1)), 0);
  SolveMemoryEstimate estimate;
  for (int e = 1; e < document.MeshElements.Count(); ++e) {
    const ElementData* element = document.MeshElements.GetItem(e);
    if (element == nullptr) continue;
    ++estimate.triangles;
    // A region outside the table adds no unknowns, though its triangle has already been counted.
    const unsigned flags = element->Region > 0 && static_cast<size_t>(element->Region) < region_flags.size()
                               ? region_flags[static_cast<size_t>(element->Region)]
                               : 0;
    // Flags are merged with OR, not added: a vertex shared by regions with masks 01 and 11 ends
    // with 11, two unknowns rather than three. Numbers outside the list are skipped, including the
    // -1 of a missing edge in the loop below.
    for (const std::int32_t n : {element->N1, element->N2, element->N3})
      if (n > 0 && static_cast<size_t>(n) < vertex.size()) vertex[static_cast<size_t>(n)] |= flags;
    for (const std::int32_t g : {element->E1, element->E2, element->E3})
      if (g > 0 && static_cast<size_t>(g) < edge.size()) edge[static_cast<size_t>(g)] |= flags;
  }
  // A single triangle in a region with two flags gives 3 vertices and 3 edges with 2 unknowns
  // each, 12 in all.
  for (const unsigned flags : vertex) estimate.unknowns += static_cast<std::uint64_t>(std::popcount(flags));
  for (const unsigned flags : edge) estimate.unknowns += static_cast<std::uint64_t>(std::popcount(flags));
  estimate.bytes = estimate.unknowns * BytesPerUnknown(kind);
  return estimate;
}

std::string AreaBoundAdvice(const Object_2D& document, std::uint64_t needed, std::uint64_t bound) {
  // The memory grows with the triangles, and the triangles as one over the
  // bound on their area: a bound so many times larger, and a tenth more.
  // Without a need (a run stopped on its way) no factor is given.
  const long double ratio =
      bound > 0 ? static_cast<long double>(needed) / static_cast<long double>(bound) * 1.1L : 0.0L;
  // The factor is rounded up to one decimal: a need of 2500 against a bound of 1000 gives 2.75,
  // shown as 2.8. The inner maximum keeps at least the extra tenth when the need is below the
  // bound.
  const std::string times =
      needed > 0 && bound > 0
          ? FormatText(" примерно в %s раза", {FloatToStr(std::ceil(std::max(ratio, 1.1L) * 10) / 10, 6)})
          : std::string();
  std::vector<std::uint64_t> per_region;
  for (int e = 1; e < document.MeshElements.Count(); ++e) {
    const ElementData* element = document.MeshElements.GetItem(e);
    if (element == nullptr || element->Region <= 0) continue;
    if (per_region.size() <= static_cast<size_t>(element->Region))
      per_region.resize(static_cast<size_t>(element->Region) + 1, 0);
    ++per_region[static_cast<size_t>(element->Region)];
  }
  // On a tie the lowest region wins. A mesh without usable triangles leaves the tally empty, and
  // the end iterator then maps to area 0.
  const auto most = std::max_element(per_region.begin(), per_region.end());
  const int area_index =
      most == per_region.end() ? 0 : AreaOfRegion(document.Areas, static_cast<int>(most - per_region.begin()));
  // With no area to name, the advice stays general.
  if (area_index <= 0) return FormatText("Увеличьте наибольшую площадь треугольника%s", {times});
  const SubAreaPoint& area = document.Areas.GetItem(area_index);
  const MesherSwitchSettings switches = LoadMesherSwitches(SolversFolderPath() / kTriangleIniName);
  const double own = static_cast<double>(area.MaxTriangleArea);
  // If the switches cannot be loaded, the area's own maximum is quoted as the limit.
  const AreaTriangleBound kept =
      switches.ok ? AreaBoundOf(switches.check, own) : AreaTriangleBound{AreaTriangleBound::Source::kOwn, own};
  const std::string bound_text =
      kept.source == AreaTriangleBound::Source::kNone
          ? std::string("площадь треугольников там не ограничена (в triangle.ini нет ключа a)")
          : FormatText("наибольшая площадь треугольника там %s (%s)",
                       {FloatToStr(kept.area, 6), kept.source == AreaTriangleBound::Source::kOverall
                                                      ? "общее ограничение MAXAREA (ключ a)"
                                                      : "собственное ограничение площади области"});
  // Dereferencing most is valid here, because an area index above 0 rules out the end iterator.
  return FormatText(
      "Увеличьте наибольшую площадь треугольника%s: больше всего треугольников (%s) в области %d (%s), %s",
      {times, std::to_string(*most), area_index, area.Name, bound_text});
}

std::string SolveMemoryRefusal(const Object_2D& document, const SolveMemoryEstimate& estimate, std::uint64_t bound,
                               const std::string& program) {
  // A need exactly equal to the bound still passes, and the empty text means no refusal.
  if (estimate.bytes <= bound) return {};
  return FormatText(
      "Решателю (%s) не хватит памяти: для сетки из %s треугольников (%s неизвестных) ему нужно не меньше %s, а "
      "процессу отведено не больше %s (половина памяти машины или контейнера, меньше при ограничениях процесса "
      "или %s). %s",
      {program, std::to_string(estimate.triangles), std::to_string(estimate.unknowns), MegabytesText(estimate.bytes),
       MegabytesText(bound), kMemoryBoundVariable, AreaBoundAdvice(document, estimate.bytes, bound)});
}

}  // namespace morvis
